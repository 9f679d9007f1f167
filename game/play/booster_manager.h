#pragma once
// The three booster buttons of the play screen: the letter hint, the first-piece mark and the
// shuffle. Each press takes a booster from the stock in the player record, or, when the stock is
// empty, buys one for coins and uses it at once. A booster that finds nothing to act on stays in
// the stock. Everything a press stores (the purchase with its price, the stock used with what the
// booster showed) is one commit. From a level's start until its board is built a press does
// nothing. It does not touch balls or tiles itself: the field and the board do what it asks.
// BuildBoosters (game/app) sets hintDatas (costs from game.json, the button texts), buttonShuffle
// and wires each button's press.
#include <optional>
#include <vector>

#include "engine/storage/preference_store.h"
#include "game/core/booster_type.h"
#include "game/core/hint_data.h"
#include "game/core/singleton_component.h"

namespace engine {
class Button;
}

namespace game {

class BoosterManager : public ScreenObjFrameWork::SingletonComponent<BoosterManager> {
 public:
  static constexpr float kShuffleCooldown = 3.f;

  // By position: 0 the letter hint, 1 the first-piece mark, 2 the shuffle.
  std::vector<HintData> hintDatas;
  engine::Button* buttonShuffle = nullptr;  // disabled for kShuffleCooldown after each shuffle
  BoosterType boosterType = BoosterType::NONE;

  void OnEventBoosterWordHintTile();
  void OnEventBoosterWordBallSelected();
  void OnEventBoosterShuffle();

  // Shows the stock ("X{n}") when there is one, else the price with its coin icon.
  void UpdateBoosterText(BoosterType type);
  // Adds `value` (negative takes away) to the stock, refreshes its display and saves the record.
  void AddBooster(BoosterType type, int value);

  // The stock in the player record (0 without a hub or for NONE).
  int GetStock(BoosterType type) const;
  // The entry of hintDatas for the booster, null when the scene gave none.
  const HintData* GetHintData(BoosterType type) const;

 protected:
  void OnFirstFrame() override;

 private:
  int* Stock(BoosterType type) const;
  // The hub's one commit for a press (none without a hub).
  static std::optional<engine::PreferenceStore::Transaction> OneCommit();
  // With an empty stock, buys one booster when the coins allow. False when nothing can be used,
  // as while a level's board is being built.
  bool BuyWhenNeeded(BoosterType type);
};

}  // namespace game

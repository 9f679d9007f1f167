#pragma once
// The daily gift ("gift"): a closed gift that, when opened, records today as the gift date, draws
// a coin amount and flies it to the coin counter as ten coins; a reward video pays it once more.
// The date and the drawn coins are saved together when the gift opens; the coins' flight only
// shows them on the counter, and closing the popup shows at once whatever has not flown.
#include <string>

#include "engine/scene/routine.h"
#include "game/presentation/popups/popup.h"

namespace engine {
class Button;
class SceneObject;
class Text;
class VisibilityGroup;
}  // namespace engine

namespace game {

class DailyGiftPopup : public Popup {
 public:
  static constexpr float kCoinGap = 0.05f;
  // After the gift is tapped: the amount fades in, takes input, and its coins start.
  static constexpr float kInfoFadeDelay = 0.2f;
  static constexpr float kInfoInputDelay = 0.35f;
  static constexpr float kCoinsDelay = 0.5f;

  engine::SceneObject* giftContainer = nullptr;
  engine::SceneObject* giftInfor = nullptr;
  engine::Button* btn_x2Reward = nullptr;
  engine::Button* btn_noTks = nullptr;
  engine::VisibilityGroup* giftContainerGroup = nullptr;
  engine::VisibilityGroup* giftInforGroup = nullptr;
  engine::Text* rewardText = nullptr;
  engine::SceneObject* CoinsFrom = nullptr;
  int goldEarn = 0;

  void OnShowing(const Data&) override {}
  void OnEventGiftClicked();
  void OnEarnx2Reward();
  void OnRewardAdClosed() {}
  void OnRewardAdGranted(const std::string& rewardId, double amount);
  void OnClose();
  void VisibleButtonDaily(bool visible);
  engine::Routine EarnRewardGold(int numberCoin, int valueOneCoin, engine::SceneObject* position);

 protected:
  // Paid coins that have not flown show on the counter at once.
  void OnDisable() override;

 private:
  // Pays ten coins of `goldEarn` / 10 into the balance (saved at once when `save`); they are
  // owed to the counter until they fly.
  void PayDraw(bool save);

  int coinsToShow_ = 0;  // paid, not launched yet
};

}  // namespace game

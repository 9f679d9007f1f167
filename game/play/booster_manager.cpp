/*
 * Turns a press into a change of the stock in the hub's player record. Each handler opens one
 * commit, lets BuyWhenNeeded make sure a booster is in stock, asks the board or the field to act,
 * and takes one away through AddBooster. The stock lives in the record, reached through Stock,
 * while hintDatas holds only prices and display objects. Without a hub nothing can be bought or
 * used.
 */
#include "game/play/booster_manager.h"

#include <string>

#include "engine/log/log.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/int_math.h"
#include "game/play/game_manager.h"
#include "game/core/timer.h"
#include "game/play/word_ball_manager.h"
#include "game/play/word_hint_tile_manager.h"
#include "game/presentation/sound/sound_manager.h"

namespace game {

namespace {

// Must match the order of hintDatas. NONE gives -1, which GetHintData turns into null.
int EntryIndex(BoosterType type) {
  switch (type) {
    case BoosterType::WORD_HINT_TILE: return 0;
    case BoosterType::WORD_BALL_SELECTED: return 1;
    case BoosterType::SHUFFLE: return 2;
    case BoosterType::NONE: break;
  }
  return -1;
}

void SetShown(engine::Text* text, bool shown) {
  if (text) text->Object().SetActive(shown);
}

}  // namespace

void BoosterManager::OnFirstFrame() {
  for (BoosterType type :
       {BoosterType::NONE, BoosterType::WORD_HINT_TILE, BoosterType::WORD_BALL_SELECTED, BoosterType::SHUFFLE})
    UpdateBoosterText(type);
}

// Points straight into the hub's record, so a write through it is live at once but stored only by
// the next SaveData.
int* BoosterManager::Stock(BoosterType type) const {
  GameManager* hub = GameManager::instance;
  if (!hub) return nullptr;
  DataInGame& record = hub->GetDataInGame();
  switch (type) {
    case BoosterType::WORD_HINT_TILE: return &record.boosterWordHintTile;
    case BoosterType::WORD_BALL_SELECTED: return &record.boosterSelectedWordBall;
    case BoosterType::SHUFFLE: return &record.boosterShuffle;
    case BoosterType::NONE: break;
  }
  return nullptr;
}

int BoosterManager::GetStock(BoosterType type) const {
  const int* stock = Stock(type);
  return stock ? *stock : 0;
}

const HintData* BoosterManager::GetHintData(BoosterType type) const {
  const int index = EntryIndex(type);
  if (index < 0 || index >= static_cast<int>(hintDatas.size())) return nullptr;
  return &hintDatas[static_cast<std::size_t>(index)];
}

void BoosterManager::UpdateBoosterText(BoosterType type) {
  const HintData* data = GetHintData(type);
  // Skips NONE, which OnFirstFrame also passes in, and leaves the display alone without a hub,
  // where GetStock's 0 would read as an empty stock.
  if (!data || !Stock(type)) return;
  const int stock = GetStock(type);
  // A stock of 3 shows "X3" and hides the coin; a stock of 0 at a cost of 50 shows "50" beside it.
  // A negative stock shows the price too.
  if (stock >= 1) {
    if (data->boosterTextCount) data->boosterTextCount->SetText("X" + std::to_string(stock));
    if (data->goldObj) data->goldObj->SetActive(false);
    SetShown(data->boosterTextCount, true);
    SetShown(data->boosterText, false);
  } else {
    if (data->boosterText) data->boosterText->SetText(std::to_string(data->cost));
    if (data->goldObj) data->goldObj->SetActive(true);
    SetShown(data->boosterTextCount, false);
    SetShown(data->boosterText, true);
  }
}

void BoosterManager::AddBooster(BoosterType type, int value) {
  if (int* stock = Stock(type)) {
    *stock = SaturatingAdd(*stock, value);
    UpdateBoosterText(type);
  }
  if (GameManager::instance) GameManager::instance->SaveData(false);
}

std::optional<engine::PreferenceStore::Transaction> BoosterManager::OneCommit() {
  // A purchase with its price, and a booster used with its stock (and what it shows, such as the
  // letter of a hint), in one commit.
  if (!GameManager::instance) return std::nullopt;
  return GameManager::instance->OneCommit();
}

// True means at least one booster is in stock, perhaps just bought. With stock 0, cost 50 and 120
// coins, it leaves stock 1 and 70 coins, and the handler then takes the booster. When coins are
// short, CanBuy also pulses the coin display.
bool BoosterManager::BuyWhenNeeded(BoosterType type) {
  GameManager* hub = GameManager::instance;
  // Nothing is bought or used for a board that is about to go.
  if (!hub || hub->IsBoardBuilding()) return false;
  const int stock = GetStock(type);
  if (stock >= 1) return true;
  const HintData* data = GetHintData(type);
  if (!data) {
    engine::Log::Error("BoosterManager: no price for booster " + std::to_string(static_cast<int>(type)));
    return false;
  }
  const int cost = data->cost;
  if (!hub->CanBuy(cost)) return false;
  // A stock below zero (only from a damaged record) is lifted to the one booster just paid for,
  // so the purchase is not swallowed by the debt.
  AddBooster(type, 1 - stock);
  hub->UpdateGold(-cost, false);
  return true;
}

void BoosterManager::OnEventBoosterWordHintTile() {
  // Opened before the purchase and held to the end of the handler, because AddBooster and
  // UpdateGold each save on their own.
  const auto commit = OneCommit();
  if (!BuyWhenNeeded(BoosterType::WORD_HINT_TILE)) return;
  WordHintTileManager* board = WordHintTileManager::Instance();
  // When the board finds nothing to show, a booster bought just above stays in stock for a later
  // press, where BuyWhenNeeded finds it and charges nothing.
  if (!board || !board->BoosterWordHintTile()) return;
  SoundManager::SoundPlayOneShot("hint_used");
  AddBooster(BoosterType::WORD_HINT_TILE, -1);
}

void BoosterManager::OnEventBoosterWordBallSelected() {
  const auto commit = OneCommit();
  if (!BuyWhenNeeded(BoosterType::WORD_BALL_SELECTED)) return;
  WordBallManager* field = WordBallManager::Instance();
  if (!field || !field->HintWordBallSelected()) return;
  SoundManager::SoundPlayOneShot("hint_used");
  AddBooster(BoosterType::WORD_BALL_SELECTED, -1);
}

void BoosterManager::OnEventBoosterShuffle() {
  const auto commit = OneCommit();
  if (!BuyWhenNeeded(BoosterType::SHUFFLE)) return;
  if (WordBallManager* field = WordBallManager::Instance()) field->ShuffleBalls();
  if (buttonShuffle) {
    buttonShuffle->SetInteractable(false);
    // The button may be gone when the cooldown ends, so the callback asks a handle rather than
    // keeping the raw pointer.
    engine::Handle<engine::Button> button(buttonShuffle);
    Timer::Schedule(this, kShuffleCooldown, [button] {
      if (engine::Button* b = button.Get()) b->SetInteractable(true);
    });
  }
  SoundManager::SoundPlayOneShot("hint_used");
  AddBooster(BoosterType::SHUFFLE, -1);
}

}  // namespace game

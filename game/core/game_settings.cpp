/*
 * Lays the values of scene/game.json over the struct's built-in defaults. The nested first-run
 * record is read first through DataInGame::ReadFields(), then the single tunables, and each
 * reader's errors are logged once its fields have been read.
 */
#include "game/core/game_settings.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "engine/storage/json.h"
#include "engine/storage/text_resources.h"

namespace game {

GameSettings GameSettings::Load(const engine::TextResources& data) {
  GameSettings s;
  const auto text = data.Load("scene/game.json");
  if (!text) return s;
  auto r = engine::JsonObjectReader::Parse(*text);
  if (!r.Ok()) {
    engine::Log::Error("scene/game.json cannot be read; using built-in settings");
    return s;
  }
  engine::JsonObjectReader record;
  if (r.Get("dataDefaultFirstPlayGame", record)) {
    // No fallback is passed, so a value of the wrong type leaves the field at its DataInGame
    // default. The nested reader gathers its own errors, which is why they are logged here and not
    // with the rest below.
    s.dataDefaultFirstPlayGame.ReadFields(record);
    for (const auto& e : record.Errors()) engine::Log::Error("scene/game.json: " + e);
  }
  // The hub turns lastLevel - 1 into a list index.
  s.dataDefaultFirstPlayGame.lastLevel = std::max(1, s.dataDefaultFirstPlayGame.lastLevel);
  r.Get("goldsRewardDailyGift", s.goldsRewardDailyGift);
  r.Get("COMPLETED_STAGES_EARN_GOLD", s.COMPLETED_STAGES_EARN_GOLD);
  r.Get("COMPLETED_STAGES_EARN_BACKGROUND", s.COMPLETED_STAGES_EARN_BACKGROUND);
  r.Get("MAX_EXTRA_WORD_FOUND_EARN_GOLD", s.MAX_EXTRA_WORD_FOUND_EARN_GOLD);
  r.Get("GOLD_REWARD_COMPLETED_WORD", s.GOLD_REWARD_COMPLETED_WORD);
  r.Get("GOLD_REWARD_DAILY", s.GOLD_REWARD_DAILY);
  r.Get("GOLD_REWARD_EXTRA_WORD", s.GOLD_REWARD_EXTRA_WORD);
  r.Get("GOLD_REWARD_FREE_COIN", s.GOLD_REWARD_FREE_COIN);
  r.Get("interstitialAdPeriod", s.interstitialAdPeriod);
  r.Get("iosAppID", s.iosAppID);
  r.Get("androidPackageID", s.androidPackageID);
  r.Get("showwords", s.showwords);
  r.Get("levelsIcon", s.levelsIcon);
  for (const auto& e : r.Errors()) engine::Log::Error("scene/game.json: " + e);
  return s;
}

}  // namespace game

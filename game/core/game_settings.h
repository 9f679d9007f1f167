#pragma once
// The hub's scene settings from scene/game.json: the first-run record and the tunables. A missing
// or broken value keeps the default below (and is logged), so the game always starts.
#include <string>
#include <vector>

#include "game/core/data_in_game.h"

namespace engine {
class TextResources;
}

namespace game {

struct GameSettings {
  DataInGame dataDefaultFirstPlayGame;
  std::vector<int> goldsRewardDailyGift;
  int COMPLETED_STAGES_EARN_GOLD = 20;
  int COMPLETED_STAGES_EARN_BACKGROUND = 10;
  int MAX_EXTRA_WORD_FOUND_EARN_GOLD = 10;
  int GOLD_REWARD_COMPLETED_WORD = 60;
  int GOLD_REWARD_DAILY = 50;
  int GOLD_REWARD_EXTRA_WORD = 30;
  int GOLD_REWARD_FREE_COIN = 30;
  int interstitialAdPeriod = 75;
  std::string iosAppID;
  std::string androidPackageID;
  bool showwords = true;
  std::vector<std::string> levelsIcon;  // current, completed, locked

  static GameSettings Load(const engine::TextResources& data);
};

}  // namespace game

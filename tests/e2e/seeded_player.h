#pragma once
// A player well past the first run, written straight into a data folder's store before the game
// starts: the gift taken today, levels 1 to lastLevel - 1 won. Also used by bench_felt_record.
#include <filesystem>
#include <string>

#include "engine/storage/preference_store.h"
#include "game/core/data_in_game.h"
#include "game/core/local_clock.h"

namespace e2eseed {

inline void SeedPlayer(const std::filesystem::path& dir, int lastLevel, int rewardProgress, int gold = 100,
                       int shuffles = 0) {
  engine::PreferenceStore prefs(dir / "prefs.sqlite");
  game::DataInGame record;
  record.gold = gold;
  record.boosterShuffle = shuffles;
  record.lastLevel = lastLevel;
  record.ProgressEarnReward = rewardProgress;
  record.IsNotiOn = record.IsVerbOn = true;
  const auto today = game::LocalToday();
  record.dayGift = static_cast<int>(static_cast<unsigned>(today.day()));
  record.monthGift = static_cast<int>(static_cast<unsigned>(today.month()));
  record.yearGift = static_cast<int>(today.year());
  prefs.SetString("Data", record.ToJson());
  for (int id = 1; id < lastLevel; ++id) prefs.SetInt("LevelCompleted_" + std::to_string(id), 1);
}

}  // namespace e2eseed

// Stores the record of a player far into the game in a data folder, for scripts/felt and
// scripts/idle-cpu: the last unlocked level is LEVEL (100 by default, whose pile holds 24 balls),
// levels before it won, coins and shuffles to spare, today's gift taken and today's daily puzzle
// played (its button counts down to tomorrow). Usage: bench_felt_record DATA_DIR [LEVEL]
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "game/play/daily_challenge.h"
#include "tests/e2e/seeded_player.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DATA_DIR [LEVEL]\n", argv[0]);
    return 2;
  }
  const int level = argc > 2 ? std::atoi(argv[2]) : 100;
  std::filesystem::create_directories(argv[1]);
  e2eseed::SeedPlayer(argv[1], level, 0, 100000, 1000);
  engine::PreferenceStore prefs(std::filesystem::path(argv[1]) / "prefs.sqlite");
  const double now = game::LocalNowSeconds();
  prefs.SetInt(game::DailyChallenge::kFirstLoginAppKey, 1);
  prefs.SetString(game::DailyChallenge::kTimeGetRewardKey, game::DailyChallenge::FormatDateText(now));
  prefs.SetString(game::DailyChallenge::kTimeNextDayKey, game::DailyChallenge::FormatDateText(now + 23 * 3600));
  return prefs.GetStatus() == engine::PreferenceStore::Status::Ok ? 0 : 1;
}

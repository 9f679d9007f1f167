/*
 * Loads GameSettings once from the shipped assets and once from a small table with bad values,
 * checking the resulting fields and the number of logged errors.
 */
#include <gtest/gtest.h>

#include "engine/storage/text_resources.h"
#include "game/core/game_settings.h"
#include "tests/support/log_capture.h"
#include "record_fixture.h"

namespace {

TEST(GameSettingsTest, ReadsTheShippedFirstRunRecordAndTunables) {
  qrvtest::LogCapture logs;
  // These expectations repeat values from the shipped data, so changing a tunable there means
  // changing it here too.
  const auto s = game::GameSettings::Load(engine::TextResources(QRV_TEST_ASSET_DIR));
  EXPECT_EQ(s.dataDefaultFirstPlayGame.gold, 200);
  EXPECT_EQ(s.dataDefaultFirstPlayGame.lastLevel, 1);
  EXPECT_EQ(s.dataDefaultFirstPlayGame.boosterShuffle, 2);
  EXPECT_EQ(s.goldsRewardDailyGift, (std::vector<int>{20, 30, 40, 50, 60, 100}));
  EXPECT_EQ(s.interstitialAdPeriod, 75);
  EXPECT_EQ(s.androidPackageID, "org.quorvane.game");
  EXPECT_EQ(s.levelsIcon.size(), 3u);
  // The shipped table must load without a single log line, not just without errors.
  EXPECT_TRUE(logs.Entries().empty());
}

TEST(GameSettingsTest, BadValuesKeepDefaultsAndTheFirstLevelStaysReachable) {
  qrvtest::LogCapture logs;
  coretest::DataFolder folder;
  coretest::WriteFile(folder.textRoot / "scene/game.json",
                      R"({"dataDefaultFirstPlayGame":{"gold":"many","lastLevel":0},"interstitialAdPeriod":"soon"})");
  const auto s = game::GameSettings::Load(folder.texts);
  EXPECT_EQ(s.dataDefaultFirstPlayGame.gold, 0);
  // The 0 in the table is a proper number but is raised to 1, because level IDs start at 1. The
  // two errors counted below belong to the texts given for gold and interstitialAdPeriod.
  EXPECT_EQ(s.dataDefaultFirstPlayGame.lastLevel, 1);
  EXPECT_EQ(s.interstitialAdPeriod, 75);
  EXPECT_EQ(logs.Count(engine::LogType::Error), 2);
}

}  // namespace

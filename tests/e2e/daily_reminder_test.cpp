// The daily reminder over several launches of the real binary: each launch with notifications on
// leaves exactly one reminder pending, a day after that launch; a launch with them off leaves none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/e2e/checked_game.h"
#include "tests/support/test_support.h"

namespace {

using e2echecked::Game;
using nlohmann::json;

// What the notification service keeps pending in the data folder.
json PendingReminders(const std::filesystem::path& data) {
  std::ifstream in(data / "local_notifications.json");
  if (!in) return json::array();
  const json file = json::parse(in, nullptr, false);
  return file.is_object() ? file.value("notifications", json::array()) : json("unreadable");
}

TEST(DailyReminderEndToEnd, OneReminderPendingAcrossLaunchesAndNoneOnceSwitchedOff) {
  qrvtest::TempDir data;
  const auto log = data.Path() / "stderr.log";
  double lastDue = 0;
  for (int launch = 1; launch <= 3; ++launch) {
    SCOPED_TRACE("launch " + std::to_string(launch));
    Game game(data.Path(), log);
    game.Advance(3.5);
    game.Quit();
    const json pending = PendingReminders(data.Path());
    ASSERT_EQ(pending.size(), 1u) << pending.dump();
    EXPECT_EQ(pending[0]["title"], "Quorvane");
    EXPECT_EQ(pending[0]["repeat"], "day");
    const double due = pending[0]["first_fire_time"].get<double>();
    EXPECT_GE(due, lastDue) << "each launch moves it to a day after itself";
    lastDue = due;
  }

  // Switched off in the settings: the reminder stays until the next launch, which removes it.
  {
    Game game(data.Path(), log);
    game.Advance(1.85);  // the menu's buttons are in, the daily gift not yet
    ASSERT_TRUE(game.Tap("SETTINGS"));
    game.Advance(0.5);
    ASSERT_TRUE(game.Tap("NotificationToggle"));
    game.Advance(0.1);
    EXPECT_EQ(game.State()["settings"]["notifications"], false);
    game.Advance(3.5);
    game.Quit();
    EXPECT_EQ(PendingReminders(data.Path()).size(), 1u);
  }
  for (int launch = 5; launch <= 6; ++launch) {
    SCOPED_TRACE("launch " + std::to_string(launch));
    Game game(data.Path(), log);
    game.Advance(0.1);
    EXPECT_EQ(PendingReminders(data.Path()).size(), 0u) << "cancelled at the first frame";
    game.Advance(3.5);
    game.Quit();
    EXPECT_EQ(PendingReminders(data.Path()).size(), 0u) << "nothing scheduled while off";
  }
}

}  // namespace

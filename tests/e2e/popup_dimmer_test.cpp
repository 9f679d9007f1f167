// A popup over a screen with safe-area insets, through the real binary: its dimmer covers the
// whole screen, so a tap in an inset reaches nothing below it, and its panel keeps inside the
// safe area.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/e2e/checked_game.h"
#include "tests/support/test_support.h"

namespace {

using e2echecked::Game;
using nlohmann::json;

bool Covers(const json& b, double x, double y) {
  return x >= b["x"].get<double>() && x <= b["x"].get<double>() + b["w"].get<double>() && y >= b["y"].get<double>() &&
         y <= b["y"].get<double>() + b["h"].get<double>();
}

TEST(PopupDimmerEndToEnd, TapsInTheSafeAreaInsetsUnderAnOpenPopupReachNothing) {
  qrvtest::TempDir data;
  // Safe area 120 to 1820 of a 1080 x 1920 screen: 120 pixels inset at the top, 100 at the bottom.
  Game game(data.Path(), data.Path() / "stderr.log", {"--safe-area", "0,120,1080,1700"});
  game.Advance(2.5);
  json state = game.State();
  ASSERT_EQ(state["popups"], json::array({"gift"})) << state.dump();

  bool settingsBelow = false;
  for (const json& b : state["buttons"]) {
    const std::string path = b["path"];
    if (path.find("GiftPopup") != std::string::npos) {
      EXPECT_GE(b["y"].get<double>(), 120.0) << path << " keeps inside the safe area";
      EXPECT_LE(b["y"].get<double>() + b["h"].get<double>(), 1820.0) << path;
    }
    if (b["label"] == "SETTINGS" && Covers(b, 540, 1880)) settingsBelow = true;
  }
  ASSERT_TRUE(settingsBelow) << "the menu's SETTINGS button lies under the bottom inset: " << state.dump();

  const struct {
    double x, y;
  } taps[] = {{540, 1880}, {540, 60}, {2, 1918}, {1078, 2}, {540, 1830}};
  for (const auto& t : taps) {
    SCOPED_TRACE(testing::Message() << "tap at " << t.x << ", " << t.y);
    EXPECT_EQ(game.Ask({{"cmd", "tap"}, {"x", t.x}, {"y", t.y}})["ok"], true);
    game.Advance(0.4);
    state = game.State();
    EXPECT_EQ(state["popups"], json::array({"gift"}));
    EXPECT_EQ(state["screen"], "menu");
  }
  game.Quit();
}

}  // namespace

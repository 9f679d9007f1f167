// The whole game around the field, driven through the real binary from a fresh start: the gift,
// Play, winning level 1, Next, the level chooser, the settings and what survives a restart.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/checked_game.h"
#include "tests/support/test_support.h"

namespace {

using e2echecked::Game;
using e2echecked::json;

TEST(ScreensFlow, FromAFreshStartThroughTwoLevelsTheChooserAndTheSettings) {
  qrvtest::TempDir data;
  {
    Game g(data.Path(), data.Path() / "stderr.log", e2echecked::NoAdverts());
    g.Advance(3);
    json s = g.State();
    EXPECT_EQ(s["screen"], "menu");
    ASSERT_EQ(s["popups"], json::array({"gift"})) << s.dump();
    EXPECT_TRUE(g.TakeDailyGift());
    s = g.State();
    EXPECT_EQ(s["popups"], json::array());
    EXPECT_GT(s["coins"].get<int>(), 200);

    ASSERT_TRUE(g.Tap("PLAY"));
    g.Advance(3.5);
    s = g.State();
    EXPECT_EQ(s["screen"], "game");
    EXPECT_EQ(s["level"]["id"], 1);
    ASSERT_TRUE(g.WinLevel());
    g.Advance(1);
    EXPECT_EQ(g.State()["lastLevel"], 2);
    EXPECT_TRUE(g.Tap("NEXT"));
    g.Advance(3);
    s = g.State();
    EXPECT_EQ(s["screen"], "game");
    EXPECT_EQ(s["level"]["id"], 2);
    EXPECT_EQ(s["popups"], json::array());

    g.Back();  // to the menu, where Play was pressed
    g.Advance(2);  // the menu's buttons pop in
    EXPECT_EQ(g.State()["screen"], "menu");
    EXPECT_TRUE(g.Tap("LEVELS"));
    g.Advance(0.5);
    EXPECT_EQ(g.State()["screen"], "levels");
    EXPECT_TRUE(g.TapPath("PackScroll/Content/list_item/PackItem/Header"));
    g.Advance(1);
    EXPECT_TRUE(g.Tap("1", "PackScroll"));
    g.Advance(0.5);
    s = g.State();
    EXPECT_EQ(s["screen"], "game");
    EXPECT_EQ(s["level"]["id"], 1);

    EXPECT_TRUE(g.Tap("Settings", "GameScreen"));
    g.Advance(0.5);
    ASSERT_TRUE(Game::Open(g.State(), "setting"));
    EXPECT_TRUE(g.Tap("Sound", "SettingPopup"));
    g.Advance(0.2);
    EXPECT_EQ(g.State()["settings"]["muteSound"], true);
    g.Quit();
  }
  Game again(data.Path(), data.Path() / "stderr.log", e2echecked::NoAdverts());
  again.Advance(0.5);
  json s = again.State();
  EXPECT_EQ(s["settings"]["muteSound"], true);
  EXPECT_EQ(s["lastLevel"], 2);
  EXPECT_EQ(s["screen"], "menu");
  again.Quit();
}

// The back key: back one screen at a time, and on the menu the game quits with "Quit Game".
TEST(ScreensFlow, BackKeyGoesBackThenQuitsOnTheMenu) {
  qrvtest::TempDir data;
  Game g(data.Path(), data.Path() / "stderr.log", e2echecked::NoAdverts());
  g.Advance(1.8);  // the menu's buttons pop in; the gift opens at 2 s
  EXPECT_TRUE(g.Tap("THEMES"));
  g.Advance(0.5);
  EXPECT_EQ(g.State()["screen"], "themes");
  g.Back();
  g.Advance(0.5);
  EXPECT_EQ(g.State()["screen"], "menu");
  g.Back();
  // The game quits by itself: the frames stop, the answer says so, and the process runs its quit
  // path and exits 0 without answering anything after it.
  const json advanced = g.Ask({{"cmd", "advance"}, {"seconds", 0.2}});
  EXPECT_EQ(advanced["ok"], true);
  EXPECT_EQ(advanced["quit"], true);
  EXPECT_LT(advanced["time"].get<double>(), 2.9) << "time stops at the quit";
  EXPECT_EQ(g.AskAfterExit({{"cmd", "state"}}), std::nullopt);
  EXPECT_EQ(g.Exit(), 0);
  std::ifstream in(data.Path() / "stderr.log");
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("Quit Game"), std::string::npos);
}

}  // namespace

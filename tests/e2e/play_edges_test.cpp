// The edges of play, through the real binary: the board that is about to go when a level starts,
// a popup's buttons while it fades out, the header after the level chooser.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/checked_game.h"
#include "tests/support/test_support.h"

namespace {

using e2echecked::Game;
using e2echecked::json;

// A fresh start with the gift taken and the help closed, in level `level` with its board built.
void InLevel(Game& g, int level) {
  g.Advance(3);
  ASSERT_TRUE(g.TakeDailyGift());
  EXPECT_EQ(g.Ask({{"cmd", "play"}, {"level", level}})["ok"], true);
  g.Advance(2.5);
  g.CloseHelp();
  ASSERT_EQ(g.State()["level"]["id"], level);
}

int Stock(const json& state, const std::string& type) {
  for (const json& b : state["boosters"])
    if (b["type"] == type) return b["stock"];
  return -1;
}

// Level 2 started over an unfinished level 3: for the 2.2 s until level 2's board is built, level
// 3's balls and the boosters do nothing; then level 2 plays as usual.
TEST(PlayEdgesEndToEnd, TheBoardAboutToGoTakesNoTapAndNoBooster) {
  qrvtest::TempDir data;
  Game g(data.Path(), data.Path() / "stderr.log", e2echecked::NoAdverts());
  InLevel(g, 3);
  const json before = g.State();
  ASSERT_FALSE(before["balls"].empty());

  EXPECT_EQ(g.Ask({{"cmd", "play"}, {"level", 2}})["ok"], true);
  g.Advance(0.1);
  for (const json& ball : before["balls"]) {
    g.TapAt(ball["x"].get<double>(), ball["y"].get<double>());
    g.Advance(0.05);
  }
  for (const char* booster : {"First piece", "Letter hint", "Shuffle"}) {
    EXPECT_TRUE(g.Tap(booster)) << booster;
    g.Advance(0.05);
  }
  json s = g.State();
  EXPECT_EQ(s["level"]["id"], 2);
  EXPECT_EQ(s["selectedWord"], "");
  for (const json& w : s["level"]["words"]) EXPECT_FALSE(w["found"].get<bool>()) << w.dump();
  for (const char* type : {"letter", "firstPiece", "shuffle"}) EXPECT_EQ(Stock(s, type), Stock(before, type)) << type;
  EXPECT_EQ(s["coins"], before["coins"]);
  for (const json& ball : s["balls"]) EXPECT_FALSE(ball["selected"].get<bool>()) << ball.dump();

  g.Advance(2.2);
  g.CloseHelp();  // the help opens again for a level's first board
  EXPECT_TRUE(g.Tap("Shuffle"));
  g.Advance(0.1);
  EXPECT_EQ(Stock(g.State(), "shuffle"), Stock(before, "shuffle") - 1) << "level 2's board takes the booster";
  g.Advance(3);  // the pile settles
  EXPECT_TRUE(g.SpellOneWord());
  g.Advance(0.5);
  s = g.State();
  int found = 0;
  for (const json& w : s["level"]["words"]) found += w["found"].get<bool>();
  EXPECT_EQ(found, 1);
  g.Quit();
}

// NEXT tapped again during the level-complete popup's fade: the button takes no tap then, and
// level 2 starts once.
TEST(PlayEdgesEndToEnd, ASecondNextDuringTheWinPopupsFadeDoesNothing) {
  qrvtest::TempDir data;
  Game g(data.Path(), data.Path() / "stderr.log", e2echecked::NoAdverts());
  InLevel(g, 1);
  ASSERT_TRUE(g.WinLevel());
  g.Advance(3);
  ASSERT_TRUE(g.Tap("NEXT"));
  g.Advance(0.1);
  json s = g.State();
  bool listed = false;
  for (const json& b : s["buttons"]) {
    if (b["label"] != "NEXT") continue;
    listed = true;
    EXPECT_FALSE(b["interactable"].get<bool>()) << "fading out";
  }
  EXPECT_TRUE(listed);
  ASSERT_TRUE(g.Tap("NEXT"));
  g.Advance(0.3);
  s = g.State();
  EXPECT_EQ(s["popups"], json::array());
  EXPECT_EQ(s["level"]["id"], 2);
  g.Advance(2.5);
  g.CloseHelp();
  EXPECT_TRUE(g.SpellOneWord()) << "level 2's board plays";
  g.Quit();
}

// In a level, Settings, LEVELS and back: the header is the level's own again.
TEST(PlayEdgesEndToEnd, TheLevelsHeaderIsBackAfterTheChooser) {
  qrvtest::TempDir data;
  Game g(data.Path(), data.Path() / "stderr.log", e2echecked::NoAdverts());
  InLevel(g, 3);
  const json level = g.State()["level"];
  EXPECT_EQ(level["title"], "Level 3");
  ASSERT_TRUE(g.Tap("Settings", "GameScreen"));
  g.Advance(0.5);
  ASSERT_TRUE(g.Tap("LEVELS"));
  g.Advance(1);
  json s = g.State();
  ASSERT_EQ(s["screen"], "levels");
  EXPECT_EQ(s["level"]["title"], "levels");
  g.Back();
  g.Advance(1);
  s = g.State();
  ASSERT_EQ(s["screen"], "game");
  EXPECT_EQ(s["level"]["title"], "Level 3");
  EXPECT_EQ(s["level"]["name"], level["name"]);
  g.Quit();
}

}  // namespace

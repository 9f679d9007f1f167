// The real binary from its start: the coin balance on show, the player record kept across runs,
// and the level reported once one is set up.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/e2e/checked_game.h"
#include "tests/support/test_support.h"

namespace {

using e2echecked::Game;
using nlohmann::json;

TEST(HubEndToEnd, FirstRunShowsTheBalanceAndARestartShowsItAgain) {
  qrvtest::TempDir data;
  {
    // The inner block ends the first game before the second one opens the same data folder, so
    // what the second shows can only come from the store.
    Game game(data.Path(), data.Path() / "stderr.log");
    json state = game.State();
    EXPECT_EQ(state["coins"], 200);
    // The counter's text, a string, is checked apart from the number: the balance held and the
    // balance drawn can differ.
    EXPECT_EQ(state["coinsShown"], "200");
    EXPECT_EQ(state["lastLevel"], 1);
    EXPECT_EQ(state["score"], 0);
    EXPECT_TRUE(state["level"].is_null());
    game.Quit();
  }
  Game again(data.Path(), data.Path() / "stderr.log");
  json state = again.State();
  EXPECT_EQ(state["coins"], 200);
  EXPECT_EQ(state["coinsShown"], "200");
  again.Quit();
}

TEST(HubEndToEnd, ALevelIsReportedOnceItIsSetUp) {
  qrvtest::TempDir data;
  Game game(data.Path(), data.Path() / "stderr.log");
  EXPECT_EQ(game.Ask({{"cmd", "play"}})["ok"], true);
  json level = game.State()["level"];
  // Stops here on a null level, since a subscript on a null json value would quietly turn it into
  // an object.
  ASSERT_TRUE(level.is_object()) << level.dump();
  EXPECT_EQ(level["id"], 1);
  EXPECT_EQ(level["title"], "Level 1");
  EXPECT_EQ(level["daily"], false);
  EXPECT_TRUE(level["name"].is_string());
  ASSERT_TRUE(level["words"].is_array());
  // An empty list would let the loop below pass without checking a word.
  ASSERT_FALSE(level["words"].empty());
  for (const json& word : level["words"]) {
    EXPECT_TRUE(word["word"].is_string());
    EXPECT_EQ(word["found"], false);
  }

  game.Advance(2.5);
  // Sent with level 1 still set up: the daily puzzle must take its place without a return to the
  // menu.
  EXPECT_EQ(game.Ask({{"cmd", "play"}, {"daily", true}})["ok"], true);
  level = game.State()["level"];
  EXPECT_EQ(level["title"], "daily challenge");
  EXPECT_EQ(level["daily"], true);

  json refused = game.Ask({{"cmd", "play"}, {"level", 100000}});
  EXPECT_EQ(refused["ok"], false);
  game.Quit();
}

TEST(HubEndToEnd, PlayOnTheMenuStartsTheLastUnlockedLevel) {
  qrvtest::TempDir data;
  Game game(data.Path(), data.Path() / "stderr.log");
  game.Advance(1.0);
  json play;
  const json menu = game.State();
  // With no match play stays null, which the assertion after the loop catches.
  for (const json& button : menu["buttons"])
    if (button["label"] == "PLAY") play = button;
  ASSERT_TRUE(play.is_object()) << "no PLAY button on the menu: " << menu.dump();
  // Half the size added to the corner gives the button's centre: x 100 and w 60 tap at 130.
  const double x = play["x"].get<double>() + play["w"].get<double>() / 2;
  const double y = play["y"].get<double>() + play["h"].get<double>() / 2;
  EXPECT_EQ(game.Ask({{"cmd", "tap"}, {"x", x}, {"y", y}})["ok"], true);
  game.Advance(0.1);
  json state = game.State();
  EXPECT_EQ(state["screen"], "game");
  ASSERT_TRUE(state["level"].is_object());
  // Ties the level started to the stored progress; the title then pins it to level 1 for an empty
  // data folder.
  EXPECT_EQ(state["level"]["id"], state["lastLevel"]);
  EXPECT_EQ(state["level"]["title"], "Level 1");
  game.Quit();
}

}  // namespace

// The real binary killed with SIGKILL at chosen moments: what it leaves in its store, and what a
// restart makes of it, never falls below what the game had shown (coins, the unlocked level, the
// score, the found words of the level in play), a reward used up is a reward paid, and the level
// can still be won.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/storage/preference_store.h"
#include "game/core/data_in_game.h"
#include "game/core/json_array.h"
#include "tests/e2e/checked_game.h"
#include "tests/e2e/seeded_player.h"
#include "tests/support/test_support.h"

namespace {

using e2echecked::Game;
using e2echecked::json;

constexpr int kFirstRunGold = 200;  // assets/scene/game.json
constexpr int kSmallestGift = 20;
constexpr int kDailyReward = 50;
constexpr int kMilestoneReward = 60;

// What the game showed just before it was killed.
struct Seen {
  int coins = 0;       // the balance it holds
  int coinsShown = 0;  // what its counter read
  int lastLevel = 0;
  int score = 0;
  int levelId = 0;  // 0: no level set up
  std::vector<std::string> found;
};

Seen Look(const json& state) {
  Seen seen;
  seen.coins = state.value("coins", 0);
  seen.coinsShown = std::stoi(state.value("coinsShown", std::string("0")));
  seen.lastLevel = state.value("lastLevel", 0);
  seen.score = state.value("score", 0);
  if (state["level"].is_object()) {
    seen.levelId = state["level"]["id"];
    for (const json& w : state["level"]["words"])
      if (w["found"].get<bool>()) seen.found.push_back(w["word"]);
  }
  return seen;
}

// What the killed game left in its store.
struct Left {
  game::DataInGame record;
  int score = 0;
  bool completed = false;  // the level in play
  std::vector<std::string> found;
};

Left Read(const std::filesystem::path& dir, int levelId) {
  engine::PreferenceStore prefs(dir / "prefs.sqlite");
  Left left;
  left.record = game::DataInGame::FromJson(prefs.GetString("Data")).value_or(game::DataInGame{});
  left.score = prefs.GetInt("GameScore");
  const std::string id = std::to_string(levelId);
  left.completed = prefs.GetInt("LevelCompleted_" + id) != 0;
  if (auto words = game::JsonArray::FromJson<game::WordData>(prefs.GetString("LevelData_" + id)))
    for (const game::WordData& w : *words)
      if (w.completed) left.found.push_back(w.word);
  return left;
}

bool Contains(const std::vector<std::string>& words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

using e2eseed::SeedPlayer;

// Finds every word of the board, stopping as the last is found.
bool FindAllWords(Game& g) {
  for (int round = 0; round < 40; ++round) {
    bool left = false;
    const json state = g.State();
    for (const json& w : state["level"]["words"]) left = left || !w["found"].get<bool>();
    if (!left) return true;
    if (g.CloseHelp()) continue;
    if (!g.SpellOneWord()) g.Advance(0.3);
    g.Advance(0.05);
  }
  return false;
}

void TakeGift(Game& g) {
  g.Advance(3);
  ASSERT_TRUE(g.TakeDailyGift());
}

struct Moment {
  const char* name;
  // Seeds the store (or leaves it empty for a first run) and drives the game to the moment.
  std::function<void(const std::filesystem::path&)> seed;
  std::function<void(Game&)> reach;
  // What the store must hold besides what was shown: a reward used up must be paid.
  std::function<void(const Left&)> paid;
};

const Moment kMoments[] = {
    {"GiftCoinsInFlight", nullptr,
     [](Game& g) {
       g.Advance(3);
       ASSERT_TRUE(Game::Open(g.State(), "gift"));
       EXPECT_TRUE(g.TapPath("GiftButton"));
       g.Advance(0.7);
     },
     [](const Left& left) { EXPECT_GE(left.record.gold, kFirstRunGold + kSmallestGift); }},
    {"GiftClosedInItsFirstInteractiveFrame", nullptr,
     [](Game& g) {
       g.Advance(3);
       EXPECT_TRUE(g.TapPath("GiftButton"));
       g.Advance(0.36);
       EXPECT_TRUE(g.Tap("THANKS"));
       g.Advance(0.02);
     },
     [](const Left& left) { EXPECT_GE(left.record.gold, kFirstRunGold + kSmallestGift); }},
    {"BetweenTheLastWordAndTheWinPopup", nullptr,
     [](Game& g) {
       TakeGift(g);
       g.PlayLevel(1);
       ASSERT_TRUE(FindAllWords(g));
       g.Advance(0.5);
       ASSERT_FALSE(Game::Open(g.State(), "win"));
     },
     [](const Left& left) {
       EXPECT_TRUE(left.completed);
       EXPECT_GE(left.record.lastLevel, 2);
     }},
    {"MilestoneCoinsInFlight", [](const std::filesystem::path& dir) { SeedPlayer(dir, 3, 19); },
     [](Game& g) {
       g.PlayLevel(3);
       ASSERT_TRUE(g.WinLevel());
       g.Advance(2.5);  // the bars have filled: the coins fly from the popup
       const json s = g.State();
       ASSERT_LT(std::stoi(s["coinsShown"].get<std::string>()), s["coins"].get<int>()) << "no coin in flight";
     },
     [](const Left& left) {
       EXPECT_EQ(left.record.ProgressEarnReward, 0);
       EXPECT_GE(left.record.gold, 100 + kMilestoneReward);
     }},
    {"RightAfterClaim", [](const std::filesystem::path& dir) { SeedPlayer(dir, 5, 0); },
     [](Game& g) {
       g.PlayLevel(-1);
       ASSERT_TRUE(g.WinLevel());
       g.Advance(2);  // Claim has popped in
       ASSERT_TRUE(g.Tap("CLAIM"));
       g.Advance(0.05);
     },
     [](const Left& left) { EXPECT_GE(left.record.gold, 100 + kDailyReward); }},
    {"DailyWinBeforeClaim", [](const std::filesystem::path& dir) { SeedPlayer(dir, 5, 0); },
     [](Game& g) {
       g.PlayLevel(-1);
       ASSERT_TRUE(g.WinLevel());
       g.Advance(0.5);  // the popup offers Claim and x2; neither is pressed
     },
     [](const Left& left) { EXPECT_EQ(left.record.gold, 100 + kDailyReward) << "the reward is the win's"; }},
    {"ALevelLeftWithEveryWordFoundIsWonAtItsBoard",
     [](const std::filesystem::path& dir) {
       SeedPlayer(dir, 1, 0);  // as an older build left it, killed before the win was stored
       engine::PreferenceStore prefs(dir / "prefs.sqlite");
       prefs.SetString("LevelData_1", game::JsonArray::ToJson(std::vector<game::WordData>{
                                          {"CAT", 0, true}, {"DOG", 0, true}, {"COW", 0, true}}));
     },
     [](Game& g) {
       g.Advance(0.5);
       EXPECT_EQ(g.Ask({{"cmd", "play"}, {"level", 1}})["ok"], true);
       g.Advance(2.5);  // its board is built, its popup not open yet
       const json s = g.State();
       ASSERT_TRUE(s["balls"].empty());
       ASSERT_FALSE(Game::Open(s, "win"));
     },
     [](const Left& left) {
       EXPECT_TRUE(left.completed);
       EXPECT_GE(left.record.lastLevel, 2);
     }},
    {"AfterPause", [](const std::filesystem::path& dir) { SeedPlayer(dir, 2, 0); },
     [](Game& g) {
       g.PlayLevel(2);
       ASSERT_TRUE(g.SpellOneWord());
       g.Advance(0.8);
       EXPECT_EQ(g.Ask({{"cmd", "pause"}, {"paused", true}})["ok"], true);
     },
     nullptr},
};

void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }

class KillTest : public ::testing::TestWithParam<Moment> {};

TEST_P(KillTest, NothingShownIsLostAndTheLevelCanStillBeWon) {
  const Moment& moment = GetParam();
  qrvtest::TempDir data;
  if (moment.seed) moment.seed(data.Path());
  Seen seen;
  {
    Game g(data.Path(), data.Path() / "stderr.log", e2echecked::NoAdverts());
    moment.reach(g);
    if (HasFatalFailure()) return;
    seen = Look(g.State());
    EXPECT_EQ(g.Kill(), 128 + SIGKILL);
  }

  const Left left = Read(data.Path(), seen.levelId);
  EXPECT_GE(left.record.gold, seen.coins);
  EXPECT_GE(left.record.gold, seen.coinsShown);
  EXPECT_GE(left.record.lastLevel, seen.lastLevel);
  EXPECT_GE(left.score, seen.score);
  for (const std::string& word : seen.found) EXPECT_TRUE(left.completed || Contains(left.found, word)) << word;
  if (moment.paid) moment.paid(left);

  Game g(data.Path(), data.Path() / "stderr.log", e2echecked::NoAdverts());
  g.Advance(3);
  json s = g.State();
  EXPECT_EQ(s["coins"], left.record.gold);
  EXPECT_EQ(s["coinsShown"], std::to_string(left.record.gold));
  EXPECT_EQ(s["lastLevel"], left.record.lastLevel);
  EXPECT_EQ(s["score"], left.score);
  if (Game::Open(s, "gift")) {
    TakeGift(g);
  }
  // The level in play comes back with its words; a level already won gives way to the next.
  g.PlayLevel(seen.levelId > 0 && !left.completed ? seen.levelId : 0);
  s = g.State();
  ASSERT_TRUE(s["level"].is_object()) << s.dump();
  if (seen.levelId > 0 && !left.completed) {
    for (const std::string& word : seen.found) {
      bool found = false;
      for (const json& w : s["level"]["words"]) found = found || (w["word"] == word && w["found"].get<bool>());
      EXPECT_TRUE(found) << word;
    }
  }
  EXPECT_TRUE(g.WinLevel()) << s.dump();
  g.Quit();
}

INSTANTIATE_TEST_SUITE_P(Moments, KillTest, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& info) { return info.param.name; });

}  // namespace

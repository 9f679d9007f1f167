// The real binary killed with SIGKILL at every disk flush of a step of play (a win, the tenth
// extra word, a purchase, a letter hint, the daily puzzle's claim): a library preloaded into it
// counts its flushes and kills it at the chosen one. A first run records the session, the flushes
// each command made and the store after each command of the step; then the session is replayed
// once for every flush of the step, killed there. After each kill the store must be one the game
// held between two commands (so never half a step), and a restart must show it, with the extra
// words still to find that the game had at that point.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/storage/preference_store.h"
#include "game/core/data_in_game.h"
#include "game/core/player_record_store.h"
#include "game/play/daily_challenge.h"
#include "tests/e2e/checked_game.h"
#include "tests/e2e/seeded_player.h"
#include "tests/support/test_support.h"

namespace {

using e2echecked::Game;
using e2echecked::json;
namespace fs = std::filesystem;

// Every key of the store with its kind and value (a long value by its size and hash).
using Snapshot = std::map<std::string, std::string>;

Snapshot Read(const fs::path& dir) {
  Snapshot snapshot;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((dir / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &rows, nullptr) == SQLITE_OK) {
      while (sqlite3_step(rows) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
        std::string text = value ? value : "NULL";
        if (text.size() > 4096) text = std::to_string(text.size()) + " bytes #" + std::to_string(std::hash<std::string>{}(text));
        snapshot[key ? key : ""] = std::to_string(sqlite3_column_int(rows, 1)) + ":" + text;
      }
    }
    sqlite3_finalize(rows);
  }
  sqlite3_close(db);
  return snapshot;
}

std::string Describe(const Snapshot& left, const Snapshot& near) {
  std::string out;
  for (const auto& [key, value] : left)
    if (!near.contains(key) || near.at(key) != value) out += "  " + key + " = " + value.substr(0, 200) + "\n";
  for (const auto& [key, value] : near)
    if (!left.contains(key)) out += "  " + key + " missing\n";
  return out;
}

// A player past the first run, the gift and the first launch's dates already taken, so nothing
// at start-up depends on the clock.
struct Seeded {
  int lastLevel;
  int gold;
  int letterHints;
  int shuffles;
  std::vector<std::string> extraWordsFound;
};

void Seed(const fs::path& dir, const Seeded& seeded) {
  e2eseed::SeedPlayer(dir, seeded.lastLevel, 0, seeded.gold);
  engine::PreferenceStore prefs(dir / "prefs.sqlite");
  game::DataInGame record = game::DataInGame::FromJson(prefs.GetString("Data")).value();
  record.boosterWordHintTile = seeded.letterHints;
  record.boosterShuffle = seeded.shuffles;
  record.boosterSelectedWordBall = 2;
  record.extraWordFound = seeded.extraWordsFound;
  record.Save();
  prefs.SetString("Data", record.ToJson());
  prefs.SetInt(game::DailyChallenge::kFirstLoginAppKey, 1);
  prefs.SetString(game::DailyChallenge::kTimeGetRewardKey, "01/01/2026 00:00:00");
  prefs.SetString(game::DailyChallenge::kTimeNextDayKey, "01/01/2026 00:00:00");
}


// Taps the balls of these pieces in turn, each followed by three frames one by one, so that the
// store is looked at after the frame that takes the tap and after each one that follows it (the
// remaining extra words are stored in the frame after the one that asks for it).
void TapPieces(Game& g, const std::vector<std::string>& pieces) {
  for (const std::string& piece : pieces) {
    ASSERT_TRUE(g.Tap(piece)) << piece;
    for (int frame = 0; frame < 3; ++frame) g.Advance(1.0 / 60);
  }
}

// Lets the step's frames run in small slices, so that the store is looked at between them.
void Settle(Game& g, double seconds) {
  for (double t = 0; t < seconds; t += 0.1) g.Advance(0.1);
}

// Nine extra words found before: the next one earns the reward. None is on level 2's board.
const std::vector<std::string> kNineExtraWords = {"AARDVARK", "ABACUS", "ABBEY", "ABIDE", "ABLE",
                                                  "ABOUT",    "ABOVE",  "ACORN", "ACRE"};

struct StepCase {
  const char* name;
  Seeded seeded;
  std::function<void(Game&)> reach;  // up to the step
  std::function<void(Game&)> step;   // the step, whose every flush is a kill
  // The step's record is stored before the remaining extra words: some kill must fall between.
  bool wordsStoredAfter = false;
};

// Level 2's board is RED, BL, UE, PI, NK (words RED, BLUE, PINK); PI is an extra word.
const StepCase kSteps[] = {
    {"Win", {2, 1000, 2, 2, {}}, [](Game& g) {
       g.PlayLevel(2);
       TapPieces(g, {"RED"});
       g.Advance(0.8);
       TapPieces(g, {"BL", "UE"});
       g.Advance(0.8);
     },
     [](Game& g) {
       TapPieces(g, {"PI", "NK"});  // an extra word on the way, then the last word
       Settle(g, 2.5);
     },
     true},
    {"TenthExtraWord", {2, 1000, 2, 2, kNineExtraWords}, [](Game& g) { g.PlayLevel(2); },
     [](Game& g) {
       TapPieces(g, {"PI"});
       Settle(g, 1);
     },
     true},
    {"Purchase", {2, 1000, 2, 0, {}}, [](Game& g) { g.PlayLevel(2); },
     [](Game& g) {
       ASSERT_TRUE(g.Tap("Shuffle"));
       Settle(g, 1);
     }},
    {"LetterHint", {2, 1000, 1, 2, {}}, [](Game& g) { g.PlayLevel(2); },
     [](Game& g) {
       ASSERT_TRUE(g.Tap("Letter hint"));
       Settle(g, 1);
       ASSERT_TRUE(g.Tap("Letter hint"));  // the stock is empty now: bought and used
       Settle(g, 1);
     }},
    {"DailyClaim", {6, 1000, 2, 2, {}}, [](Game& g) {
       g.PlayLevel(-1);  // level 1: CAT, DOG, COW
       TapPieces(g, {"CAT"});
       g.Advance(0.8);
       TapPieces(g, {"DOG"});
       g.Advance(0.8);
     },
     [](Game& g) {
       TapPieces(g, {"COW"});
       Settle(g, 4);  // the win popup, Claim popped in
       ASSERT_TRUE(g.Tap("CLAIM"));
       Settle(g, 1.5);
     }},
};

void PrintTo(const StepCase& step, std::ostream* out) { *out << step.name; }

long FlushesSoFar(const fs::path& countFile) {
  std::ifstream in(countFile);
  long n = 0;
  in >> n;
  return n;
}

std::map<std::string, std::string> ShimEnvironment(const std::map<std::string, std::string>& more) {
  std::map<std::string, std::string> env = more;
  env["LD_PRELOAD"] = QRV_FLUSH_KILL_SHIM;
  // A sanitizer's runtime would otherwise refuse to come after the preloaded library.
  const char* asan = std::getenv("ASAN_OPTIONS");
  env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "verify_asan_link_order=0";
  return env;
}

class FlushKillTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FlushKillTest, EveryFlushOfAStepLeavesAStoreTheGameHeldBetweenCommands) {
  const StepCase& c = GetParam();

  // The recorded run: the session's lines, the flushes before the step and after each of its
  // lines, and the store before the step and after each of its lines.
  qrvtest::TempDir recorded;
  Seed(recorded.Path(), c.seeded);
  const fs::path countFile = recorded.Path() / "flushes";
  std::vector<std::string> lines;
  std::vector<long> flushesAfter;  // per line
  size_t firstStepLine = 0, lastStepLine = 0;
  std::vector<Snapshot> whole;
  json wordsBefore, wordsAfter;  // the extra words found and left, at the step's start and end
  {
    e2echecked::Setup setup = e2echecked::NoAdverts();
    setup.env = ShimEnvironment({{"QRV_FLUSH_COUNT_FILE", countFile.string()}});
    Game g(recorded.Path(), recorded.Path() / "game.log", setup);
    bool inStep = false;
    g.answered = [&](const std::string& line, const std::string&) {
      lines.push_back(line);
      flushesAfter.push_back(FlushesSoFar(countFile));
      if (inStep) whole.push_back(Read(recorded.Path()));
    };
    c.reach(g);
    if (HasFatalFailure()) return;
    wordsBefore = g.State()["extraWords"];
    firstStepLine = lines.size();
    whole.push_back(Read(recorded.Path()));
    inStep = true;
    c.step(g);
    if (HasFatalFailure()) return;
    inStep = false;
    lastStepLine = lines.size();
    wordsAfter = g.State()["extraWords"];
    g.Quit();
  }
  lines.resize(lastStepLine);
  const long before = firstStepLine == 0 ? 0 : flushesAfter[firstStepLine - 1];
  const long after = flushesAfter[lastStepLine - 1];
  if (after == 0) GTEST_SKIP() << "the preloaded library sees no flush in this build";
  ASSERT_GT(after, before) << "the step made no flush";
  EXPECT_NE(whole.front(), whole.back()) << "the step stored nothing";

  const auto value = [](const Snapshot& snapshot, const std::string& key) {
    return snapshot.contains(key) ? snapshot.at(key) : std::string("missing");
  };
  bool killedBetween = false;  // with the step's record but not its remaining extra words
  for (long kill = before + 1; kill <= after; ++kill) {
    SCOPED_TRACE("killed at flush " + std::to_string(kill));
    qrvtest::TempDir data;
    Seed(data.Path(), c.seeded);
    {
      auto game = qrvtest::ChildProcess::Spawn(
          {QRV_BINARY, "--headless", "--automation", "--data-dir", data.Str(), "--seed", "3", "--ad-fill-seconds",
           "10000000"},
          ShimEnvironment({{"QRV_FLUSH_KILL_AT", std::to_string(kill)}}),
          (data.Path() / "game.log").string());
      for (const std::string& line : lines) {
        if (!game->WriteLine(line) || !game->ReadLine(std::chrono::seconds(10))) break;
      }
      ASSERT_EQ(game->Wait(), 128 + SIGKILL) << "the replay did not reach the flush";
    }
    const Snapshot left = Read(data.Path());
    bool matches = false, atStart = left == whole.front();
    for (const Snapshot& held : whole) matches = matches || held == left;
    killedBetween = killedBetween || (value(left, "Data") == value(whole.back(), "Data") &&
                                      value(left, "ExtraWordList") != value(whole.back(), "ExtraWordList"));
    EXPECT_TRUE(matches) << "the store holds what the game never held between commands; against the step's start:\n"
                         << Describe(left, whole.front()) << "against its end:\n"
                         << Describe(left, whole.back());

    // The restart shows what is stored.
    const auto record = game::DataInGame::FromJson(left.contains("Data") ? left.at("Data").substr(2) : "{}");
    ASSERT_TRUE(record.has_value());
    Game g(data.Path(), data.Path() / "restart.log", e2echecked::NoAdverts());
    g.Advance(0.5);
    const json s = g.State();
    EXPECT_EQ(s["coins"], record->gold);
    EXPECT_EQ(s["lastLevel"], record->lastLevel);
    // Every step finds its extra word first: a store from any later moment has it found.
    EXPECT_EQ(s["extraWords"], atStart ? wordsBefore : wordsAfter);
    g.Quit();
  }
  if (c.wordsStoredAfter) {
    EXPECT_TRUE(killedBetween) << "no kill fell between the record and the extra words";
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, FlushKillTest, ::testing::ValuesIn(kSteps),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

}  // namespace

namespace {

// A game quit in the frame after the tenth extra word, before its writer had an Advance to store
// the remaining set, stores it on the way out: nothing is left for the next start to work out.
TEST(ExtraWordsAtQuit, AQuitRightAfterTheTenthExtraWordStoresTheRemainingSet) {
  qrvtest::TempDir data;
  Seed(data.Path(), {2, 1000, 2, 2, kNineExtraWords});
  json words;
  {
    Game g(data.Path(), data.Path() / "game.log", e2echecked::NoAdverts());
    g.PlayLevel(2);
    ASSERT_TRUE(g.Tap("PI"));
    g.Advance(1.0 / 60);
    words = g.State()["extraWords"];
    ASSERT_EQ(words["found"], json::array());
    EXPECT_EQ(Read(data.Path()).count("ExtraWordList"), 0u) << "stored in the frame itself";
    g.Quit();
  }
  const Snapshot stored = Read(data.Path());
  EXPECT_EQ(stored.count("ExtraWordList"), 1u);
  EXPECT_EQ(stored.count(game::PlayerRecordStore::kWordsTakenKey), 0u);
  Game g(data.Path(), data.Path() / "restart.log", e2echecked::NoAdverts());
  g.Advance(0.5);
  EXPECT_EQ(g.State()["extraWords"], words);
  g.Quit();
}

}  // namespace

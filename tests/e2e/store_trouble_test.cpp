// The real binary with its store in trouble: a second game on the same data folder, a damaged
// store, and a store that cannot be used at all. Each case checks what is kept, what the player
// is told and that the game still plays.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/storage/preference_store.h"
#include "game/core/data_in_game.h"
#include "game/presentation/popups/store_notice.h"
#include "tests/e2e/checked_game.h"
#include "tests/e2e/seeded_player.h"
#include "tests/support/process.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using e2echecked::Game;
using nlohmann::json;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The game plays: PLAY on the menu starts the first level.
void ExpectItPlays(Game& game) {
  EXPECT_TRUE(game.Tap("PLAY"));
  game.Advance(3);
  const json state = game.State();
  EXPECT_EQ(state["screen"], "game");
  EXPECT_FALSE(state["balls"].empty());
}

TEST(StoreEndToEnd, ASecondGameOnTheSameDataFolderSaysSoAndExitsLeavingTheFirstAlone) {
  qrvtest::TempDir data, outside;
  // The lock file an older game kept, a link out of the folder: nothing is made where it points,
  // and deleting it while the first game runs lets no second one in.
  fs::create_symlink(outside.Path() / "missing", data.Path() / "quorvane.lock");
  Game first(data.Path(), outside.Path() / "first.log");
  first.Advance(0.5);
  EXPECT_FALSE(fs::exists(outside.Path() / "missing"));
  fs::remove(data.Path() / "quorvane.lock");

  const qrvtest::RunResult second =
      qrvtest::Run({QRV_BINARY, "--headless", "--automation", "--data-dir", data.Str()}, {}, {}, "{\"cmd\":\"quit\"}\n");
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.err.find("already running with the data folder " + data.Str()), std::string::npos) << second.err;
  EXPECT_EQ(second.out, "");  // it answered nothing: it never started

  // The first game goes on, saves, and its progress is what the next start finds.
  EXPECT_EQ(first.State()["store"]["status"], "ok");
  ExpectItPlays(first);
  first.Quit();
  Game next(data.Path(), outside.Path() / "next.log");
  EXPECT_EQ(next.State()["store"]["status"], "ok");
  EXPECT_EQ(next.State()["coins"], 200);
  next.Quit();
}

// The one entry in the folder whose name starts with `prefix`, or an empty path.
fs::path OnlyEntryStartingWith(const fs::path& folder, const std::string& prefix) {
  fs::path found;
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found = entry.path(), ++count;
  return count == 1 ? found : fs::path();
}

// A damaged store is a new game; a damaged save file leaves the progress in the store as it was.
// The notice says which.
TEST(StoreEndToEnd, ADamagedStoreIsMovedAsideAndThePlayerIsToldOnce) {
  struct Case {
    const char* name;
    const char* file;  // the store (prefs.sqlite) or the save file (qrv.json)
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"garbage", "prefs.sqlite", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << std::string(3000, '\x01'); }},
      {"an empty file", "prefs.sqlite", [](const fs::path& p) { std::ofstream(p, std::ios::binary).flush(); }},
      {"a folder", "prefs.sqlite", [](const fs::path& p) { fs::create_directories(p / "x"); }},
      {"a link to nothing", "prefs.sqlite", [](const fs::path& p) { fs::create_symlink("/nonexistent/prefs.sqlite", p); }},
      {"another program's tables", "prefs.sqlite",
       [](const fs::path& p) {
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE contacts(name, phone); INSERT INTO contacts VALUES('a','1')", nullptr, nullptr,
                      nullptr);
         sqlite3_close(db);
       }},
      {"a damaged save file", "qrv.json", [](const fs::path& p) { std::ofstream(p) << "{\"mobile_ads_manager\":{\"ads"; }},
      {"a folder for the save file", "qrv.json", [](const fs::path& p) { fs::create_directories(p / "x"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qrvtest::TempDir data;
    const std::string damaged = c.file;
    const bool store = damaged == "prefs.sqlite";
    if (!store) e2eseed::SeedPlayer(data.Path(), 9, 0, 220);
    c.make(data.Path() / damaged);
    {
      Game game(data.Path(), data.Path() / "game.log");
      game.Advance(0.5);
      const json state = game.State();
      EXPECT_EQ(state["store"]["status"], "ok");
      const fs::path aside = store ? fs::path(state["store"]["movedAside"].get<std::string>())
                                   : OnlyEntryStartingWith(data.Path(), damaged + ".corrupt-");
      EXPECT_EQ(aside.filename().string().rfind(damaged + ".corrupt-", 0), 0u) << aside;
      EXPECT_TRUE(fs::exists(fs::symlink_status(aside)));
      EXPECT_EQ(state["toast"]["message"],
                store ? game::StoreNotice::kMovedAside : game::StoreNotice::kSaveFileMovedAside);
      EXPECT_EQ(state["coins"], store ? 200 : 220);  // a first run, or the stored progress
      EXPECT_EQ(state["lastLevel"], store ? 1 : 9);
      ExpectItPlays(game);
      game.Quit();
    }
    EXPECT_TRUE(fs::is_regular_file(data.Path() / damaged));
    // The new store holds this run's progress, and the next start has nothing to tell.
    Game again(data.Path(), data.Path() / "again.log");
    again.Advance(0.5);
    const json state = again.State();
    EXPECT_EQ(state["store"]["movedAside"], "");
    EXPECT_EQ(state["toast"]["message"], "");
    again.Quit();
  }
}

// What sits beside a healthy store (links where SQLite keeps its journals, a log left damaged)
// never makes the game move the store aside or write outside the folder.
TEST(StoreEndToEnd, WhatLiesBesideAHealthyStoreLeavesItsProgressAlone) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& store, const fs::path& outside)> make;
  };
  const auto link = [](const char* suffix) {
    return [suffix](const fs::path& store, const fs::path& outside) {
      fs::create_symlink(outside / "missing", store.string() + suffix);
    };
  };
  const auto garbage = [](const fs::path& path) { std::ofstream(path, std::ios::binary) << std::string(4000, '\x5a'); };
  const Case cases[] = {
      {"a -wal link to nothing", link("-wal")},
      {"a -shm link to nothing", link("-shm")},
      {"a -journal link to nothing", link("-journal")},
      {"a damaged -wal and -shm",
       [&](const fs::path& store, const fs::path&) {
         garbage(store.string() + "-wal");
         garbage(store.string() + "-shm");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qrvtest::TempDir data, outside;
    e2eseed::SeedPlayer(data.Path(), 9, 0, 220);
    c.make(data.Path() / "prefs.sqlite", outside.Path());
    Game game(data.Path(), outside.Path() / "game.log");
    game.Advance(0.5);
    const json state = game.State();
    EXPECT_EQ(state["store"]["status"], "ok");
    EXPECT_EQ(state["store"]["movedAside"], "");
    EXPECT_EQ(state["coins"], 220);
    EXPECT_EQ(state["lastLevel"], 9);
    EXPECT_EQ(state["toast"]["message"], "");
    game.Quit();
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside.Path() / "missing")));
  }
}

// Stored values out of their range take the nearest consistent ones, and the record as it was
// is kept: the last unlocked level comes down to the one after the highest completed, a theme
// that is not there gives way to the first-run one.
TEST(StoreEndToEnd, AStoredRecordOutOfRangeTakesTheNearestConsistentValues) {
  qrvtest::TempDir data, logs;
  e2eseed::SeedPlayer(data.Path(), 9, 0, 220);
  const fs::path file = data.Path() / "prefs.sqlite";
  std::string stored;
  {
    engine::PreferenceStore prefs(file);
    game::DataInGame record = game::DataInGame::FromJson(prefs.GetString("Data")).value();
    record.lastLevel = 1000000000;
    record.currentTheme = 77;
    stored = record.ToJson();
    prefs.SetString("Data", stored);
  }
  {
    Game game(data.Path(), logs.Path() / "game.log");
    game.Advance(0.5);
    const json state = game.State();
    EXPECT_EQ(state["lastLevel"], 9);
    EXPECT_EQ(state["coins"], 220);
    game.Quit();
  }
  engine::PreferenceStore prefs(file);
  const game::DataInGame saved = game::DataInGame::FromJson(prefs.GetString("Data")).value();
  EXPECT_EQ(saved.lastLevel, 9);
  EXPECT_EQ(saved.currentTheme, 0);
  EXPECT_EQ(prefs.GetString("Data.corrupt"), stored);
}

// A store that can only be read shows the progress it holds and says it can't be saved.
TEST(StoreEndToEnd, AStoreThatCanOnlyBeReadShowsItsProgress) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run the game as another user";
  qrvtest::TempDir data, logs;
  e2eseed::SeedPlayer(data.Path(), 9, 0, 220);
  fs::permissions(data.Path() / "prefs.sqlite", fs::perms(0444));
  fs::permissions(data.Path(), fs::perms(0555));
  fs::permissions(logs.Path(), fs::perms::all);
  {
    e2echecked::Setup unprivileged;
    unprivileged.launch = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--", QRV_BINARY};
    Game game(data.Path(), logs.Path() / "game.log", unprivileged);
    game.Advance(0.5);
    const json state = game.State();
    EXPECT_EQ(state["store"]["status"], "writesFailing");
    EXPECT_EQ(state["store"]["movedAside"], "");
    EXPECT_EQ(state["coins"], 220);
    EXPECT_EQ(state["lastLevel"], 9);
    EXPECT_EQ(state["toast"]["message"], game::StoreNotice::kWritesFailing);
    game.Quit();
  }
  fs::permissions(data.Path(), fs::perms::all);
}

TEST(StoreEndToEnd, WhenNothingCanBeSavedTheGameSaysSoAndStillPlays) {
  // The store locked by another program from before the start: it is read by no one and left as it was.
  qrvtest::TempDir data;
  const fs::path file = data.Path() / "prefs.sqlite";
  {
    Game game(data.Path(), data.Path() / "first.log");
    game.Quit();
  }
  const std::string before = Bytes(file);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);

  // A data folder that cannot be made: its parent is a file.
  qrvtest::TempDir other_data;
  std::ofstream(other_data.Path() / "file") << "x";

  struct Case {
    const char* name;
    fs::path folder, log;
  } cases[] = {
      {"locked at start", data.Path(), data.Path() / "locked.log"},
      {"no data folder", other_data.Path() / "file" / "quorvane", other_data.Path() / "game.log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game(c.folder, c.log);
    game.Advance(0.5);
    const json state = game.State();
    EXPECT_EQ(state["store"]["status"], "unavailable");
    EXPECT_EQ(state["store"]["movedAside"], "");
    EXPECT_EQ(state["toast"]["message"], game::StoreNotice::kUnavailable);
    EXPECT_EQ(state["coins"], 200);
    ExpectItPlays(game);
    game.Quit();
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(Bytes(file) == before);
}

TEST(StoreEndToEnd, SavesToALockedStoreAreKeptToldOnceAndStoredWhenItFrees) {
  qrvtest::TempDir data;
  const fs::path file = data.Path() / "prefs.sqlite";
  Game game(data.Path(), data.Path() / "game.log");
  game.Advance(0.5);
  // Another program takes the write lock while the game runs.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  ExpectItPlays(game);  // the board build saves the record
  json state = game.State();
  EXPECT_EQ(state["store"]["status"], "writesFailing");
  EXPECT_EQ(state["store"]["pendingWrites"], true);
  EXPECT_EQ(state["toast"]["message"], game::StoreNotice::kWritesFailing);
  // The daily gift pays coins: a change the next start must find. More failed saves tell nothing more.
  EXPECT_TRUE(game.Tap("GOT IT"));
  game.Advance(0.5);
  EXPECT_TRUE(game.Tap("GiftButton"));
  game.Advance(6);
  state = game.State();
  const int coins = state["coins"];
  EXPECT_GT(coins, 200);
  EXPECT_EQ(state["store"]["status"], "writesFailing");
  EXPECT_EQ(state["toast"]["showing"], false);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The store retries on its own, once a second of game time.
  for (int second = 0; second < 5 && state["store"]["pendingWrites"] == true; ++second) {
    game.Advance(1.1);
    state = game.State();
  }
  EXPECT_EQ(state["store"]["status"], "ok");
  EXPECT_EQ(state["store"]["pendingWrites"], false);
  game.Quit();
  Game again(data.Path(), data.Path() / "again.log");
  EXPECT_EQ(again.State()["coins"], coins);
  again.Quit();
}

}  // namespace

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>

#include <string>
#include <tuple>
#include <vector>

#include "engine/time/time_source.h"
#include "game/core/json_array.h"
#include "game/core/player_record_store.h"
#include "tests/support/log_capture.h"
#include "record_fixture.h"

using game::DataInGame;
using game::PlayerRecordStore;

namespace {

struct PlayerRecordStoreTest : ::testing::Test {
  coretest::DataFolder folder;
  qrvtest::LogCapture logs;
  std::chrono::year_month_day today = coretest::Date(2025, 3, 10);
  DataInGame defaults = [] {
    DataInGame d;
    d.gold = 200;
    d.lastLevel = 1;
    d.boosterShuffle = 2;
    d.newLevelDailyChallenge = true;  // must be cleared for a first run
    return d;
  }();
  bool daily = false;

  void SetUp() override { folder.Dictionary("CAT\nDOG\nCAT\nEMU\n"); }

  PlayerRecordStore Store() {
    PlayerRecordStore store(folder.prefs, folder.texts);
    store.today = [this] { return today; };
    store.dailyChallengeMode = [this] { return daily; };
    return store;
  }

  // A stored record from an earlier run.
  void Stored(const DataInGame& record) { folder.prefs.SetString("Data", record.ToJson()); }
  DataInGame Yesterday() {
    DataInGame d = defaults;
    d.dayGift = 9;
    d.monthGift = 3;
    d.yearGift = 2025;
    return d;
  }
  // Yesterday's record with these extra words found since the last reward.
  void StoredWithFound(std::vector<std::string> found) {
    DataInGame d = Yesterday();
    d.extraWordFound = std::move(found);
    d.Save();
    Stored(d);
  }
  std::string Backup(const std::string& key) { return folder.prefs.GetString(key + ".corrupt"); }
};

TEST_F(PlayerRecordStoreTest, FirstRunMakesTheDefaultRecordWithTodaysGiftAndTheWholeDictionary) {
  for (const char* stored : {static_cast<const char*>(nullptr), ""}) {
    if (stored) folder.prefs.SetString("Data", stored);
    auto store = Store();
    const auto result = store.LoadData(defaults, 20);
    EXPECT_TRUE(result.firstRun);
    EXPECT_TRUE(result.giftDue);
    EXPECT_EQ(store.dataInGame.gold, 200);
    EXPECT_EQ(std::make_tuple(store.dataInGame.dayGift, store.dataInGame.monthGift, store.dataInGame.yearGift),
              std::make_tuple(10, 3, 2025));
    EXPECT_TRUE(store.dataInGame.IsNotiOn);
    EXPECT_TRUE(store.dataInGame.IsVerbOn);
    EXPECT_FALSE(store.dataInGame.newLevelDailyChallenge);
    // Repeats collapse and the final line feed adds no empty word.
    EXPECT_EQ(store.extraWords, (std::unordered_set<std::string>{"CAT", "DOG", "EMU"}));
  }
  EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(PlayerRecordStoreTest, SaveWritesRecordAndScoreExceptInDailyMode) {
  auto store = Store();
  store.LoadData(defaults, 20);
  store.GameScore = 42;
  store.dataInGame.extraWordFound = {"CAT", "EMU"};
  store.SaveData(true);
  EXPECT_EQ(folder.prefs.GetString("Data"), store.dataInGame.ToJson());
  EXPECT_EQ(store.dataInGame.extraWordData, R"({"private_ad":["CAT","EMU"]})");
  EXPECT_EQ(folder.prefs.GetInt("GameScore"), 42);

  daily = true;
  store.GameScore = 99;
  store.dataInGame.gold = 1;
  store.SaveData(true);
  EXPECT_EQ(folder.prefs.GetInt("GameScore"), 42);
  EXPECT_NE(folder.prefs.GetString("Data").find("\"gold\":200"), std::string::npos);

  // After a restart the found list comes back as last packed, in order.
  daily = false;
  store.SaveData(false);
  auto next = Store();
  next.ReadGameScore();
  EXPECT_FALSE(next.LoadData(defaults, 20).firstRun);
  EXPECT_EQ(next.GameScore, 99);
  EXPECT_EQ(next.dataInGame.extraWordFound, (std::vector<std::string>{"CAT", "EMU"}));
  EXPECT_EQ(next.dataInGame.gold, 1);
}

TEST_F(PlayerRecordStoreTest, GiftIsDueOnALaterCalendarDayOnly) {
  // {gift date, today, due}: calendar days, so a day of 23 hours (daylight saving) still counts.
  const std::vector<std::tuple<std::chrono::year_month_day, std::chrono::year_month_day, bool>> cases = {
      {coretest::Date(2025, 3, 9), coretest::Date(2025, 3, 10), true},
      {coretest::Date(2025, 3, 10), coretest::Date(2025, 3, 10), false},
      {coretest::Date(2025, 3, 29), coretest::Date(2025, 3, 30), true},
      {coretest::Date(2024, 12, 31), coretest::Date(2025, 1, 1), true},
      {coretest::Date(2025, 3, 11), coretest::Date(2025, 3, 10), false},
  };
  for (const auto& [gift, now, due] : cases) {
    DataInGame d = defaults;
    d.yearGift = static_cast<int>(gift.year());
    d.monthGift = static_cast<int>(static_cast<unsigned>(gift.month()));
    d.dayGift = static_cast<int>(static_cast<unsigned>(gift.day()));
    Stored(d);
    today = now;
    auto store = Store();
    EXPECT_EQ(store.LoadData(defaults, 20).giftDue, due) << d.yearGift << "-" << d.monthGift << "-" << d.dayGift;
  }
}

TEST_F(PlayerRecordStoreTest, RewardMilestoneIsClampedOnceAtStartUp) {
  // {stored, after}: the theme counter is never clamped.
  for (const auto& [stored, after] : std::vector<std::pair<int, int>>{{25, 5}, {20, 20}, {45, 25}, {0, 0}}) {
    DataInGame d = Yesterday();
    d.ProgressEarnReward = stored;
    d.ProgressEarnTheme = 45;
    Stored(d);
    auto store = Store();
    store.LoadData(defaults, 20);
    EXPECT_EQ(store.dataInGame.ProgressEarnReward, after) << stored;
    EXPECT_EQ(store.dataInGame.ProgressEarnTheme, 45);
  }
}

TEST_F(PlayerRecordStoreTest, RemainingExtraWordsComeFromTheStoredListWhenThereIsOne) {
  StoredWithFound({"DOG"});
  {
    // None stored: the whole dictionary, less the words found since the last reward, which have
    // earned already (a restart must not pay for them again).
    auto store = Store();
    store.LoadData(defaults, 20);
    EXPECT_EQ(store.extraWords, (std::unordered_set<std::string>{"CAT", "EMU"}));
  }
  folder.prefs.SetString("ExtraWordList", game::JsonArray::ToJson(std::vector<std::string>{"DOG", "YAK"}));
  auto store = Store();
  store.LoadData(defaults, 20);
  EXPECT_EQ(store.extraWords, (std::unordered_set<std::string>{"YAK"}));
}

// The text stored under "ExtraWordList" is made with the set and only cut as words are used: it
// always reads back as the set, whether the set came from a stored list or the dictionary, read
// ahead or in place.
TEST_F(PlayerRecordStoreTest, TheRemainingWordsTextReadsBackAsTheSetAsWordsAreUsed) {
  folder.Dictionary("CAT\nDOG\nEMU\nYAK\nSAY \"HI\"\nGNU\n");
  DataInGame d = Yesterday();
  d.extraWordFound = {"DOG"};
  d.Save();
  for (const bool storedList : {false, true}) {
    for (const bool ahead : {false, true}) {
      SCOPED_TRACE(std::string(storedList ? "a stored list" : "the dictionary") + (ahead ? ", read ahead" : ""));
      folder.prefs.DeleteAll();
      Stored(d);
      if (storedList)
        folder.prefs.SetString("ExtraWordList", game::JsonArray::ToJson(std::vector<std::string>{
                                                    "YAK", "DOG", "SAY \"HI\"", "GNU", "EMU", "CAT"}));
      auto store = Store();
      store.loadWordsAhead = ahead;
      store.LoadData(defaults, 20);
      const auto readBack = [&] {
        const auto words = game::JsonArray::FromJson<std::string>(store.RemainingExtraWordsText());
        EXPECT_TRUE(words.has_value());
        return std::unordered_set<std::string>(words->begin(), words->end());
      };
      EXPECT_EQ(readBack(), store.ExtraWords());
      for (const char* used : {"GNU", "SAY \"HI\"", "ZEBRA", "GNU"}) store.UseExtraWord(used);
      EXPECT_EQ(readBack(), (std::unordered_set<std::string>{"CAT", "EMU", "YAK"}));
      store.UseExtraWord("CAT");
      store.UseExtraWord("YAK");
      EXPECT_EQ(readBack(), (std::unordered_set<std::string>{"EMU"}));
      store.UseExtraWord("EMU");
      EXPECT_EQ(readBack(), std::unordered_set<std::string>{});
    }
  }
}

// A reward stores the record with the words taken since the set was stored, in its own commit; the
// set itself lands after it (here: in the next Advance). A game killed at either moment, or at a
// found word in between, loads the same set as the one that goes on.
TEST_F(PlayerRecordStoreTest, AStoreKilledBeforeOrAfterTheRemainingSetLandsLoadsTheSameSet) {
  engine::TimeSource::Driver clock;
  folder.Dictionary("CAT\nDOG\nEMU\nYAK\nGNU\nOWL\n");
  StoredWithFound({"DOG"});
  auto store = Store();
  store.LoadData(defaults, 20);
  // What a game started now from the file would have.
  const auto restarted = [&] {
    engine::PreferenceStore file(folder.dir.Path() / "prefs.db");
    PlayerRecordStore again(file, folder.texts);
    again.today = [this] { return today; };
    again.LoadData(defaults, 20);
    return std::make_pair(again.ExtraWords(), again.dataInGame.extraWordFound);
  };
  const auto found = [&](const std::string& word, bool reward) {
    engine::PreferenceStore::Transaction commit(folder.prefs);
    store.UseExtraWord(word);
    store.dataInGame.extraWordFound.push_back(word);
    if (reward) store.dataInGame.extraWordFound.clear();
    store.SaveData(true);
    if (reward) store.StoreRemainingExtraWords();
  };
  const auto same = [&] { return std::make_pair(store.ExtraWords(), store.dataInGame.extraWordFound); };

  found("EMU", true);
  EXPECT_EQ(folder.prefs.GetString("ExtraWordList"), store.RemainingExtraWordsText());
  EXPECT_EQ(restarted(), same()) << "killed before the set lands";
  clock.Advance(1.0 / 60);
  EXPECT_FALSE(folder.prefs.HasKey(PlayerRecordStore::kWordsTakenKey));
  EXPECT_EQ(restarted(), same()) << "once it has landed";
  found("CAT", false);
  EXPECT_EQ(restarted(), same()) << "a word found after it";
  found("YAK", true);
  EXPECT_EQ(restarted(), same()) << "the next reward, before its set lands";
  clock.Advance(1.0 / 60);
  EXPECT_EQ(restarted(), same()) << "the next reward";
  EXPECT_EQ(store.ExtraWords(), (std::unordered_set<std::string>{"GNU", "OWL"}));

  // Nothing at all in daily mode.
  daily = true;
  auto dailyStore = Store();
  dailyStore.LoadData(defaults, 20);
  dailyStore.UseExtraWord("GNU");
  const std::uint64_t writes = folder.prefs.Writes();
  dailyStore.StoreRemainingExtraWords();
  EXPECT_EQ(folder.prefs.Writes(), writes);
}

TEST_F(PlayerRecordStoreTest, UnreadableStoredTextIsBackedUpAndReplacedByDefaults) {
  const std::string broken = R"({"gold":12,"lastLevel":)";
  folder.prefs.SetString("Data", broken);
  {
    auto store = Store();
    EXPECT_TRUE(store.LoadData(defaults, 20).firstRun);
    EXPECT_EQ(store.dataInGame.gold, 200);
    EXPECT_EQ(Backup("Data"), broken);
    EXPECT_EQ(logs.Count(engine::LogType::Error), 1);
  }

  // Readable, but a field of the wrong type: the rest is kept, the original is backed up first.
  logs.Clear();
  DataInGame d = Yesterday();
  d.gold = 77;
  std::string text = d.ToJson();
  text.replace(text.find("\"lastLevel\":1"), 13, "\"lastLevel\":\"one\"");
  folder.prefs.SetString("Data", text);
  {
    auto store = Store();
    EXPECT_FALSE(store.LoadData(defaults, 20).firstRun);
    EXPECT_EQ(store.dataInGame.gold, 77);
    EXPECT_EQ(store.dataInGame.lastLevel, defaults.lastLevel);  // the first-run value
    EXPECT_EQ(Backup("Data"), text);
  }

  // Broken packed extra words and remaining list: both logged, backed up, lists from defaults.
  logs.Clear();
  d.extraWordData = "[not json";
  Stored(d);
  folder.prefs.SetString("ExtraWordList", "{\"private_ad\":7}");
  {
    auto store = Store();
    store.LoadData(defaults, 20);
    EXPECT_TRUE(store.dataInGame.extraWordFound.empty());
    EXPECT_EQ(store.extraWords.size(), 3u);
    EXPECT_EQ(Backup("Data"), d.ToJson());
    EXPECT_EQ(Backup("ExtraWordList"), "{\"private_ad\":7}");
    EXPECT_FALSE(folder.prefs.HasKey("ExtraWordList"));
    EXPECT_EQ(logs.Count(engine::LogType::Error), 2);
  }

  // A gift date that is no calendar date: backed up, and the gift counts as due.
  logs.Clear();
  d = Yesterday();
  d.monthGift = 2;
  d.dayGift = 30;
  Stored(d);
  auto store = Store();
  EXPECT_TRUE(store.LoadData(defaults, 20).giftDue);
  EXPECT_EQ(Backup("Data"), d.ToJson());
  EXPECT_EQ(logs.Count(engine::LogType::Error), 1);
}

// Writes a value the way another program (or a damaged disk) might: any kind, any SQL value.
void RawRow(const std::filesystem::path& file, const std::string& key, int kind, const std::string& sqlValue) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const std::string sql = "INSERT OR REPLACE INTO prefs VALUES('" + key + "'," + std::to_string(kind) + "," + sqlValue + ")";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST_F(PlayerRecordStoreTest, BadFieldsTakeTheirFirstRunValuesOneByOneAndTheRecordIsKept) {
  // {name, field as stored, what the player gets: lastLevel, gold, ProgressEarnTheme, currentTheme}
  struct Case {
    const char* name;
    std::string from, to;
    int lastLevel, gold, theme, currentTheme;
  };
  // Levels 1 and 2 are completed; themes 0 and 1 are open, 2 is locked.
  const Case cases[] = {
      {"lastLevel 0", "\"lastLevel\":3", "\"lastLevel\":0", 3, 77, 4, 1},
      {"lastLevel -1", "\"lastLevel\":3", "\"lastLevel\":-1", 3, 77, 4, 1},
      {"lastLevel as text", "\"lastLevel\":3", "\"lastLevel\":\"3\"", 3, 77, 4, 1},
      {"lastLevel past the last level", "\"lastLevel\":3", "\"lastLevel\":2147483647", 3, 77, 4, 1},
      {"lastLevel past the completed levels", "\"lastLevel\":3", "\"lastLevel\":1000000000", 3, 77, 4, 1},
      {"lastLevel too big for an int", "\"lastLevel\":3", "\"lastLevel\":1099511627776", 3, 77, 4, 1},
      {"negative coins", "\"gold\":77", "\"gold\":-5", 3, 200, 4, 1},
      {"theme counter at the int range", "\"ProgressEarnTheme\":4", "\"ProgressEarnTheme\":2147483647", 3, 77, 0, 1},
      {"a theme that is none", "\"currentTheme\":1", "\"currentTheme\":77", 3, 77, 4, 0},
      {"a negative theme", "\"currentTheme\":1", "\"currentTheme\":-1", 3, 77, 4, 0},
      {"a locked theme", "\"currentTheme\":1", "\"currentTheme\":2", 3, 77, 4, 0},
  };
  folder.prefs.SetInt("LevelCompleted_1", 1);
  folder.prefs.SetInt("LevelCompleted_2", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataInGame d = Yesterday();
    d.lastLevel = 3;
    d.gold = 77;
    d.ProgressEarnTheme = 4;
    d.currentTheme = 1;
    std::string text = d.ToJson();
    ASSERT_NE(text.find(c.from), std::string::npos);
    text.replace(text.find(c.from), c.from.size(), c.to);
    folder.prefs.SetString("Data", text);
    qrvtest::LogCapture log;
    auto store = Store();
    store.levelCount = 10;
    store.themeSelectable = [](int position) { return position == 0 || position == 1; };
    EXPECT_FALSE(store.LoadData(defaults, 20).firstRun);
    EXPECT_EQ(store.dataInGame.lastLevel, c.lastLevel);
    EXPECT_EQ(store.dataInGame.gold, c.gold);
    EXPECT_EQ(store.dataInGame.ProgressEarnTheme, c.theme);
    EXPECT_EQ(store.dataInGame.currentTheme, c.currentTheme);
    EXPECT_EQ(store.dataInGame.boosterShuffle, d.boosterShuffle);  // the rest is read as stored
    EXPECT_EQ(Backup("Data"), text);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  }
}

TEST_F(PlayerRecordStoreTest, OneBadByteInOneExtraWordDropsOnlyThatWord) {
  DataInGame d = Yesterday();
  d.gold = 321;
  d.extraWordFound = {"CAT", "D\xFFG", "EMU"};
  d.Save();
  const std::string text = "{\"gold\":321,\"lastLevel\":4,\"extraWordData\":\"{\\\"private_ad\\\":[\\\"CAT\\\",\\\"D\xFFG\\\",\\\"EMU\\\"]}\",\"dayGift\":9,\"monthGift\":3,\"yearGift\":2025}";
  folder.prefs.SetString("Data", text);
  folder.prefs.SetString("ExtraWordList", "{\"private_ad\":[\"YAK\",\"\xC0\x80OX\",\"GNU\"]}");
  qrvtest::LogCapture log;
  auto store = Store();
  EXPECT_FALSE(store.LoadData(defaults, 20).firstRun);
  EXPECT_EQ(store.dataInGame.gold, 321);
  EXPECT_EQ(store.dataInGame.lastLevel, 4);
  EXPECT_EQ(store.dataInGame.extraWordFound, (std::vector<std::string>{"CAT", "EMU"}));
  EXPECT_EQ(store.extraWords, (std::unordered_set<std::string>{"YAK", "GNU"}));
  EXPECT_EQ(Backup("Data"), text);
  EXPECT_EQ(Backup("ExtraWordList"), "{\"private_ad\":[\"YAK\",\"\xC0\x80OX\",\"GNU\"]}");
  EXPECT_EQ(log.Count(engine::LogType::Error), 2);
}

TEST_F(PlayerRecordStoreTest, ARecordStoredAsAnotherKindIsKeptAndAFirstRunStarts) {
  // {stored kind, SQL value, copy kept}
  const std::vector<std::tuple<int, std::string, std::string>> cases = {
      {2, "NULL", "NULL"}, {0, "12", "12"}, {1, "2.5", "2.500000"}, {7, "'{\"gold\":5}'", "{\"gold\":5}"}};
  for (const auto& [kind, value, copy] : cases) {
    SCOPED_TRACE(value);
    RawRow(folder.dir.Path() / "prefs.db", "Data", kind, value);
    qrvtest::LogCapture log;
    auto store = Store();
    EXPECT_TRUE(store.LoadData(defaults, 20).firstRun);
    EXPECT_EQ(store.dataInGame.gold, 200);
    EXPECT_EQ(Backup("Data"), copy);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  }
}

TEST_F(PlayerRecordStoreTest, TheScoreIsReadWhateverWayItWasStoredAndAnOddOneIsKept) {
  // {kind, SQL value, score, copy kept (empty: none)}
  const std::vector<std::tuple<int, std::string, int, std::string>> cases = {
      {0, "57", 57, ""},
      {0, "1099511627776", INT_MAX, "1099511627776"},  // 2^40 stops at the int range
      {0, "-5", 0, "-5"},
      {2, "'123'", 123, "123"},
      {2, "'lots'", 0, "lots"},
      {2, "'99999999999999999999'", INT_MAX, "99999999999999999999"},
      {1, "12.75", 12, "12.750000"},
      {0, "NULL", 0, "NULL"},
  };
  for (const auto& [kind, value, score, copy] : cases) {
    SCOPED_TRACE(value);
    RawRow(folder.dir.Path() / "prefs.db", "GameScore", kind, value);
    folder.prefs.DeleteKey("GameScore.corrupt");
    qrvtest::LogCapture log;
    auto store = Store();
    store.ReadGameScore();
    EXPECT_EQ(store.GameScore, score);
    EXPECT_EQ(folder.prefs.HasKey("GameScore.corrupt"), !copy.empty());
    EXPECT_EQ(Backup("GameScore"), copy);
    EXPECT_EQ(log.Count(engine::LogType::Error), copy.empty() ? 0 : 1);
    // Saved back as a plain score.
    store.SaveData(false);
    EXPECT_EQ(folder.prefs.GetInt("GameScore", -1), score);
  }
}

// Levels are won in order, each win storing its completion: the last unlocked level is the one
// after the highest completed, whichever side of it the stored record is. A record lowered to it
// is kept first.
TEST_F(PlayerRecordStoreTest, TheLastLevelIsOnePastTheHighestCompletedLevel) {
  // {stored lastLevel, completed levels, after}
  const std::vector<std::tuple<int, std::vector<int>, int>> cases = {
      {3, {1, 2}, 3},
      {2, {1, 2, 3, 4}, 5},
      {1, {7}, 8},
      {4, {1, 2}, 3},  // a win stored without its completion
      {1000000000, {1, 2, 3, 4, 5, 6, 7, 8}, 9},
      {5, {}, 1},
      {6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11},
  };
  for (const auto& [stored, completed, after] : cases) {
    SCOPED_TRACE(stored);
    for (int id = 1; id <= 10; ++id) folder.prefs.DeleteKey("LevelCompleted_" + std::to_string(id));
    folder.prefs.DeleteKey("Data.corrupt");
    for (int id : completed) folder.prefs.SetInt("LevelCompleted_" + std::to_string(id), 1);
    DataInGame d = Yesterday();
    d.lastLevel = stored;
    Stored(d);
    auto store = Store();
    store.levelCount = 10;
    store.LoadData(defaults, 20);
    EXPECT_EQ(store.dataInGame.lastLevel, after);
    EXPECT_EQ(Backup("Data"), stored > after ? d.ToJson() : "");
  }
  // Also when the record itself was lost: the flags still show how far the player got.
  folder.prefs.SetString("Data", "{broken");
  auto store = Store();
  store.levelCount = 10;
  EXPECT_TRUE(store.LoadData(defaults, 20).firstRun);
  EXPECT_EQ(store.dataInGame.lastLevel, 11);
  // Only flags of levels that exist count, each under its own key, and only when set.
  for (int id = 1; id <= 10; ++id) folder.prefs.DeleteKey("LevelCompleted_" + std::to_string(id));
  for (const char* key : {"LevelCompleted_3", "LevelCompleted_05", "LevelCompleted_11", "LevelCompleted_6x"})
    folder.prefs.SetInt(key, 1);
  folder.prefs.SetInt("LevelCompleted_7", 0);
  {
    DataInGame d = Yesterday();
    d.lastLevel = 2;
    Stored(d);
    auto again = Store();
    again.levelCount = 10;
    again.LoadData(defaults, 20);
    EXPECT_EQ(again.dataInGame.lastLevel, 4);
  }
}

TEST_F(PlayerRecordStoreTest, AStoreWrittenByThisVersionOpensUnchanged) {
  // Exactly what a store of ours holds after some play: its table and the game's keys.
  const std::filesystem::path file = folder.dir.Path() / "kept.sqlite";
  DataInGame d = Yesterday();
  d.gold = 480;
  d.lastLevel = 7;
  d.extraWordFound = {"EMU"};
  d.Save();
  const std::string record = d.ToJson();
  const std::string progress = R"({"private_ad":[{"word":"CAT","hintShow":1,"completed":true}]})";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string sql =
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
        "INSERT INTO prefs VALUES('Data',2,'" + record + "'),('GameScore',0,77),('LevelData_7',2,'" + progress +
        "'),('LevelCompleted_6',0,1),('Theme_1',0,1),('volume',1,0.5)";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  qrvtest::LogCapture log;
  {
    engine::PreferenceStore prefs(file);
    EXPECT_TRUE(prefs.MovedAsideTo().empty());
    EXPECT_EQ(prefs.GetStatus(), engine::PreferenceStore::Status::Ok);
    PlayerRecordStore store(prefs, folder.texts);
    store.today = [this] { return today; };
    store.levelCount = 10;
    store.ReadGameScore();
    EXPECT_FALSE(store.LoadData(defaults, 20).firstRun);
    EXPECT_EQ(store.dataInGame, [&] { DataInGame l = d; l.Load(); return l; }());
    EXPECT_EQ(store.GameScore, 77);
    store.SaveData(false);
    EXPECT_EQ(prefs.GetString("Data"), record);  // written back byte for byte
    EXPECT_EQ(prefs.GetFloat("volume"), 0.5f);
    EXPECT_FALSE(prefs.HasKey("Data.corrupt"));
    EXPECT_FALSE(prefs.HasKey("GameScore.corrupt"));
    EXPECT_EQ(prefs.GetString("LevelData_7"), progress);
  }
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

}  // namespace

namespace {

TEST_F(PlayerRecordStoreTest, TheRecordIsHandedOnBeforeTheDictionaryLoads) {
  // Stored (with its own theme), unreadable (first-run values) and absent: the hook sees the record
  // LoadData settles on, once, while the extra-word set is still empty.
  DataInGame themed = Yesterday();
  themed.currentTheme = 3;
  struct Case {
    const char* name;
    std::string stored;
    int theme;
  };
  const Case cases[] = {{"stored", themed.ToJson(), 3}, {"unreadable", "{not json", 0}, {"absent", "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.prefs.SetString("Data", c.stored);
    auto store = Store();
    int calls = 0, theme = -1;
    std::size_t wordsThen = 99;
    store.recordRead = [&](const DataInGame& record) {
      ++calls;
      theme = record.currentTheme;
      wordsThen = store.extraWords.size();
    };
    store.LoadData(defaults, 20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(theme, c.theme);
    EXPECT_EQ(wordsThen, 0u);
    EXPECT_EQ(store.extraWords.size(), 3u);
  }
}

}  // namespace

namespace {

TEST_F(PlayerRecordStoreTest, WordsReadAheadAreTheWordsReadInPlace) {
  // Read on a thread of their own while start-up goes on, the extra words, the copies kept of a
  // spoilt stored list and the errors logged are what reading them in place gives.
  struct Case {
    const char* name;
    const char* storedList;  // null: none stored
    bool dictionary;
  };
  const Case cases[] = {
      {"no list stored", nullptr, true},
      {"a stored list", "{\"private_ad\":[\"YAK\",\"DOG\",\"GNU\"]}", true},
      {"a list with a bad byte", "{\"private_ad\":[\"YAK\",\"\xC0\x80OX\",\"GNU\"]}", true},
      {"an unreadable list", "{\"private_ad\":[\"YAK\"", true},
      {"no dictionary", nullptr, false},
  };
  DataInGame d = Yesterday();
  d.extraWordFound = {"DOG", "GNU"};
  d.Save();
  struct Outcome {
    std::unordered_set<std::string> words;
    std::string kept;
    bool listLeft = false;
    int errors = 0;
    bool operator==(const Outcome&) const = default;
  };
  for (const Case& c : cases) {
    Outcome outcomes[2];
    for (const bool ahead : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (ahead ? ", read ahead" : ", read in place"));
      folder.prefs.DeleteAll();
      Stored(d);
      if (c.storedList) folder.prefs.SetString("ExtraWordList", c.storedList);
      folder.Dictionary(c.dictionary ? "CAT\nDOG\nEMU\n" : "");
      if (!c.dictionary) std::filesystem::remove(folder.textRoot / "qrvfileslevels" / "extra");
      qrvtest::LogCapture log;
      auto store = Store();
      store.loadWordsAhead = ahead;
      store.LoadData(defaults, 20);
      Outcome& o = outcomes[ahead];
      o.words = store.ExtraWords();
      o.kept = Backup("ExtraWordList");
      o.listLeft = folder.prefs.HasKey("ExtraWordList");
      o.errors = log.Count(engine::LogType::Error);
    }
    EXPECT_TRUE(outcomes[0] == outcomes[1]) << c.name;
    EXPECT_EQ(outcomes[0].words.count("DOG"), 0u) << c.name;  // found since the last reward
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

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
  DataInGame d = Yesterday();
  d.extraWordFound = {"DOG"};
  d.Save();
  Stored(d);
  {
    // None stored: the whole dictionary, and found words can be found again.
    auto store = Store();
    store.LoadData(defaults, 20);
    EXPECT_EQ(store.extraWords, (std::unordered_set<std::string>{"CAT", "DOG", "EMU"}));
  }
  folder.prefs.SetString("ExtraWordList", game::JsonArray::ToJson(std::vector<std::string>{"DOG", "YAK"}));
  auto store = Store();
  store.LoadData(defaults, 20);
  EXPECT_EQ(store.extraWords, (std::unordered_set<std::string>{"YAK"}));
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

}  // namespace

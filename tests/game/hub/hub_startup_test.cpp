// Start-up of the hub: the first-run record, a stored record's clamp, theme and gift day, and
// unreadable stored text.
#include <gtest/gtest.h>

#include <optional>

#include "tests/support/log_capture.h"
#include "tests/game/hub/hub_fixture.h"

namespace {

using hubtest::HubScene;

// The fixture's popup manager is given no popups, so a request for one is observed through the log
// text. The capture has to exist before the moment the request is made.
bool GiftAsked(const qrvtest::LogCapture& log) { return log.Contains("Popup with id gift"); }

TEST(HubStartUp, FirstRunSavesAtOnceAndAsksForTheGiftTwoSecondsLater) {
  HubScene s;
  qrvtest::LogCapture log;
  // Nothing is stored under "Data" here, so start-up takes the first-run path and fills the record
  // from DefaultRecord.
  s.Start();
  // Written during creation, before any frame ran.
  EXPECT_TRUE(s.prefs->HasKey("Data"));
  EXPECT_TRUE(s.prefs->HasKey("GameScore"));
  const game::DataInGame stored = s.Stored();
  EXPECT_EQ(stored.gold, 200);
  // The gift date comes from the fixture's fixed today, 14 March 2026, so the real clock has no
  // influence.
  EXPECT_EQ(stored.yearGift, 2026);
  EXPECT_EQ(stored.monthGift, 3);
  EXPECT_EQ(stored.dayGift, 14);
  EXPECT_TRUE(stored.IsNotiOn);
  EXPECT_TRUE(stored.IsVerbOn);
  EXPECT_EQ(s.hub->goldText->GetText(), "200");

  // The two steps bracket the delay: 1.9 s is just short of two seconds, 1.9 + 0.2 = 2.1 s is just
  // past it.
  s.Advance(1.9);
  EXPECT_FALSE(GiftAsked(log));
  s.Advance(0.2);
  EXPECT_TRUE(GiftAsked(log));
}

TEST(HubStartUp, StoredRecordPaths) {
  struct Case {
    const char* name;
    int progressIn, progressOut;
    int themeIn, themeOut;
    int giftDaysAgo;
    bool giftDue;
  };
  // The goal is 20 and only a value above it is reduced, once: 25 - 20 = 5, 20 stays, 45 - 20 = 25
  // although that is still past the goal. With three themes the last index is 2, so 9 becomes 2. A
  // gift is due for any earlier date, and 40 days back also crosses into another month.
  const Case cases[] = {
      {"clamped once past the goal", 25, 5, 2, 2, 1, true},
      {"at the goal stays", 20, 20, 1, 1, 0, false},
      {"one subtraction only", 45, 25, 0, 0, 40, true},
      {"a stored theme past the list uses the last", 0, 0, 9, 2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HubScene s;
    game::DataInGame record = hubtest::StoredRecord(c.giftDaysAgo);
    record.ProgressEarnReward = c.progressIn;
    record.currentTheme = c.themeIn;
    // Differs from the first-run 200, so the counter check below proves the stored record was
    // used.
    record.gold = 75;
    s.StoreRecord(record);
    qrvtest::LogCapture log;
    s.Start();

    const game::DataInGame& live = s.hub->GetDataInGame();
    EXPECT_EQ(live.ProgressEarnReward, c.progressOut);
    EXPECT_EQ(live.currentTheme, c.themeOut);
    EXPECT_EQ(s.hub->backGround->Picture(), s.hub->themesSprite[c.themeOut]);
    EXPECT_EQ(s.hub->backGroundWin->Picture(), s.hub->themesSprite[c.themeOut]);
    EXPECT_EQ(s.hub->goldText->GetText(), "75");
    // The reduced progress is already written back before any frame runs.
    EXPECT_EQ(s.Stored().ProgressEarnReward, c.progressOut);
    s.Advance(2.1);
    EXPECT_EQ(GiftAsked(log), c.giftDue);
  }
}

// A stored theme the player has not unlocked is not selected: the first-run theme is, and the
// record as stored is kept.
TEST(HubStartUp, ALockedStoredThemeGivesWayToTheFirstRunTheme) {
  // {stored theme, theme used}: theme 0 needs no unlocking, 1 is unlocked, 2 is locked.
  for (auto [stored, used] : {std::pair{1, 1}, std::pair{2, 0}}) {
    SCOPED_TRACE(stored);
    HubScene s;
    game::DataInGame record = hubtest::StoredRecord(0);
    record.currentTheme = stored;
    s.StoreRecord(record);
    // Theme 2 gets no such key, which is what makes it locked.
    s.prefs->SetInt("Theme_1", 1);
    qrvtest::LogCapture log;
    // The list must be filled in the configure step, since start-up runs as soon as the scene is
    // built.
    s.Start([](game::GameManager& hub) { hub.themeDatas = {{"bg_a", 0, 0}, {"bg_b", 10, 1}, {"bg_c", 20, 2}}; });
    EXPECT_EQ(s.hub->GetDataInGame().currentTheme, used);
    EXPECT_EQ(s.hub->backGround->Picture(), s.hub->themesSprite[used]);
    EXPECT_EQ(s.prefs->HasKey("Data.corrupt"), stored != used);
  }
}

TEST(HubStartUp, UnreadableRecordIsKeptAsideAndTheFirstRunRecordTakesOver) {
  HubScene s;
  // The text breaks off after the comma, so it cannot parse, and its 12 coins must not reach the
  // live record.
  s.prefs->SetString("Data", "{\"gold\":12,");
  qrvtest::LogCapture quiet;
  s.Start();
  EXPECT_EQ(s.prefs->GetString("Data.corrupt"), "{\"gold\":12,");
  EXPECT_EQ(s.hub->GetDataInGame().gold, 200);
  EXPECT_EQ(s.Stored().gold, 200);
}

TEST(HubStartUp, DailyClaimCaptionNamesTheDailyReward) {
  HubScene s;
  engine::Text* caption = nullptr;
  // The caption object is created inside the build, so the hub already holds it when start-up
  // writes the text.
  s.Start([&](game::GameManager& hub) {
    hub.GOLD_REWARD_DAILY = 70;
    caption = s.scene->CreateObject("Claim").AddComponent<engine::Text>();
    hub.dailyClaimGoldText = caption;
  });
  EXPECT_EQ(caption->GetText(), "Claim :70");
}

}  // namespace

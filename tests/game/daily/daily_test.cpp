// The daily-puzzle button: first-launch keys, the unlock at level 5, the countdown caption and
// its edges, the press without a loaded video, the granted reward, and the stored date text.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/app/extras_builder.h"
#include "game/app/toast_builder.h"
#include "game/play/daily_challenge.h"
#include "game/presentation/popups/toast.h"
#include "game/services/ads/mobile_ads_manager.h"
#include "tests/support/log_capture.h"
#include "tests/game/field/hub_field_fixture.h"

namespace {

using game::DailyChallenge;

// Spans are in seconds, the unit of the parsed dates and of the scene's clock, so they can be
// added to either directly.
constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;

// Turns date text into seconds. Text that does not parse fails the running test but does not stop
// it; 0 is returned in its place.
double At(const char* text) {
  const std::optional<double> t = DailyChallenge::ParseDateText(text);
  EXPECT_TRUE(t.has_value()) << text;
  return t.value_or(0);
}

// A live hub with the last unlocked level chosen, the toast, the advert manager (never a video
// loaded) and the daily button on a clock of our own.
struct DailyScene : fieldtest::HubField {
  // storeBefore fills the preferences before the daily button is attached, which is how a test
  // plays a later launch with keys already stored.
  explicit DailyScene(int lastLevel, double start = At("03/14/2026 10:00:00"),
                      const std::function<void(engine::PreferenceStore&)>& storeBefore = nullptr)
      : HubField("T\nCAT\nDOG", "", lastLevel), now(start) {
    if (storeBefore) storeBefore(*prefs);
    scene.Build([&] {
      auto& extras = scene.CreateObject("DailyScene");
      extras.AddComponent<game::MobileAdsManager>();
      toast = game::BuildToast(extras.CreateChild("Overlay"));
      auto& button = extras.CreateChild("DailyButton");
      button.AddComponent<engine::Button>();
      button.CreateChild("Label").AddComponent<engine::Text>();
      daily = game::AttachDailyChallenge(button, prefs.get());
      // Set while the scene is being built, so the keys written at first launch carry the test's
      // time and not the real one. The lambda holds this, so a DailyScene must stay where it was
      // constructed.
      daily->now = [this] { return now; };
      press = button.GetComponent<engine::Button>();
    });
    // One step, so that the caption and canPlay are up to date before a test reads them.
    Run(kFrame);
  }

  std::string Caption() const { return daily->txtRemainTime->GetText(); }
  std::string NextDay() const { return prefs->GetString(DailyChallenge::kTimeNextDayKey); }
  // Moves the clock and lets one physics step see it.
  void Tick(double seconds) {
    now += seconds;
    Run(kFrame);
  }

  double now;
  game::Toast* toast = nullptr;
  DailyChallenge* daily = nullptr;
  engine::Button* press = nullptr;
};

// On first launch both dates are stamped with the current time, so the next opening has already
// come and the puzzle can be played at once.
TEST(Daily, FirstLaunchOpensThePuzzleAtOnceAndLaterLaunchesKeepTheKeys) {
  DailyScene first(5);
  EXPECT_EQ(first.prefs->GetInt(DailyChallenge::kFirstLoginAppKey), 1);
  EXPECT_EQ(first.prefs->GetString(DailyChallenge::kTimeGetRewardKey), "03/14/2026 10:00:00");
  EXPECT_EQ(first.NextDay(), "03/14/2026 10:00:00");
  EXPECT_EQ(first.daily->firstOpenApp, 0);
  EXPECT_TRUE(first.daily->canPlay);
  EXPECT_EQ(first.Caption(), "Daily Puzzle");

  // A later launch reads 1 and writes nothing.
  DailyScene later(5, At("03/20/2026 08:00:00"), [](engine::PreferenceStore& store) {
    // The flag alone marks the later launch; the two dates must then survive unchanged. From 08:00
    // on the 20th to 07:00 on the 21st is 23 hours, which is the caption expected below.
    store.SetInt(DailyChallenge::kFirstLoginAppKey, 1);
    store.SetString(DailyChallenge::kTimeGetRewardKey, "03/01/2026 09:00:00");
    store.SetString(DailyChallenge::kTimeNextDayKey, "03/21/2026 07:00:00");
  });
  EXPECT_EQ(later.daily->firstOpenApp, 1);
  EXPECT_EQ(later.prefs->GetString(DailyChallenge::kTimeGetRewardKey), "03/01/2026 09:00:00");
  EXPECT_EQ(later.NextDay(), "03/21/2026 07:00:00");
  EXPECT_EQ(later.Caption(), "23:00:00 ");
  EXPECT_FALSE(later.daily->canPlay);
}

// The unlock is tested on both sides of its edge, 4 and 5. The caption is the same either way, so
// only canPlay and the toast show the difference.
TEST(Daily, OfferedFromLevelFiveOnOtherwiseThePressShowsTheUnlockToast) {
  struct Case {
    int lastLevel;
    bool canPlay;
    const char* toast;
  };
  for (const Case& c : {Case{1, false, "Daily Challenge unlock at level 5"},
                        Case{4, false, "Daily Challenge unlock at level 5"},
                        Case{5, true, "There is no ad loaded to show, please wait a moment."},
                        Case{12, true, "There is no ad loaded to show, please wait a moment."}}) {
    SCOPED_TRACE(c.lastLevel);
    DailyScene s(c.lastLevel);
    const std::string nextDay = s.NextDay();
    EXPECT_EQ(s.Caption(), "Daily Puzzle");
    EXPECT_EQ(s.daily->canPlay, c.canPlay);
    ASSERT_TRUE(s.press->Click());
    EXPECT_EQ(s.toast->CurrentMessage(), c.toast);
    EXPECT_EQ(s.NextDay(), nextDay) << "no video asked for: the puzzle stays open";
    // Waits until the toast has gone, to show that its message is cleared as well.
    s.Run(1.5 + game::Toast::kHideSeconds + 0.1);
    EXPECT_EQ(s.toast->CurrentMessage(), "");
  }
}

TEST(Daily, TheCountdownShowsHoursMinutesAndSecondsLeftWithoutDays) {
  struct Case {
    double left;  // seconds to the stored opening
    const char* caption;
    bool canPlay;
  };
  const Case cases[] = {
      {9 * kHour + 5 * 60 + 7, "09:05:07 ", false},
      {kDay - 1, "23:59:59 ", false},
      {2 * kHour, "02:00:00 ", false},
      {1, "00:00:01 ", false},
      {7.6, "00:00:07 ", false},  // the clock's fraction is dropped
      {2 * kDay + 23 * kHour + 10 * 60, "23:10:00 ", false},  // the clock set back two days
      {0, "Daily Puzzle", true},
      {-30, "Daily Puzzle", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    DailyScene s(5);
    // The key is rewritten after the button has started and one step is enough to show it, so the
    // stored date is not read just once at launch.
    s.prefs->SetString(DailyChallenge::kTimeNextDayKey, "03/14/2026 10:00:00");
    s.now = At("03/14/2026 10:00:00") - c.left;
    s.Run(fieldtest::HubField::kFrame);
    EXPECT_EQ(s.Caption(), c.caption);
    EXPECT_EQ(s.daily->canPlay, c.canPlay);
    // The remaining time is the clock minus the opening: negative while waiting, zero or positive
    // once open. Two hours before the opening it is -7200 seconds, and 30 seconds after it is +30.
    EXPECT_NEAR(s.daily->GetRemainTime().count(), -c.left, 1e-3);
  }
}

// Below level 5 the countdown is not shown even with an opening a day ahead, and canPlay is not
// written at all.
TEST(Daily, BelowLevelFiveTheCaptionStaysOpenAndCanPlayKeepsItsValue) {
  DailyScene s(4);
  s.prefs->SetString(DailyChallenge::kTimeNextDayKey, "03/15/2026 10:00:00");
  s.Tick(1);
  EXPECT_EQ(s.Caption(), "Daily Puzzle");
  EXPECT_FALSE(s.daily->canPlay);

  s.hub->GetDataInGame().lastLevel = 5;
  s.Tick(1);
  // Two ticks of one second have passed since 10:00:00, which leaves 24 hours less 2 seconds.
  EXPECT_EQ(s.Caption(), "23:59:58 ");
  s.hub->GetDataInGame().lastLevel = 4;
  // Set by hand against the running countdown, which would turn it false on the next step if the
  // level were 5.
  s.daily->canPlay = true;
  s.Tick(1);
  EXPECT_TRUE(s.daily->canPlay) << "untouched while locked";
}

// The caption drops fractions, so it reads zero while half a second is still left and the puzzle
// is closed. Only canPlay tells whether it is open, and it turns true when the remaining time
// reaches exactly zero.
TEST(Daily, AClosedPuzzleIgnoresThePressAndOpensAtTheStoredMoment) {
  DailyScene s(5);
  s.prefs->SetString(DailyChallenge::kTimeNextDayKey, "03/14/2026 10:00:02");
  s.Tick(0);
  EXPECT_EQ(s.Caption(), "00:00:02 ");
  s.press->Click();
  EXPECT_EQ(s.toast->CurrentMessage(), "") << "a closed puzzle does nothing";
  s.Tick(1.5);
  EXPECT_EQ(s.Caption(), "00:00:00 ") << "half a second left";
  EXPECT_FALSE(s.daily->canPlay);
  s.Tick(0.5);
  EXPECT_EQ(s.Caption(), "Daily Puzzle");
  EXPECT_TRUE(s.daily->canPlay);
}

// Bad text counts as an opening that has already come, so a damaged key cannot lock the player
// out. Three steps read the same text, but only one warning may appear.
TEST(Daily, AnUnreadableStoredDateOpensThePuzzleAndIsReportedOnce) {
  qrvtest::LogCapture log;
  DailyScene s(5);
  s.prefs->SetString(DailyChallenge::kTimeNextDayKey, "next tuesday");
  s.Tick(0.1);
  s.Tick(0.1);
  s.Tick(0.1);
  EXPECT_TRUE(s.daily->canPlay);
  EXPECT_EQ(s.Caption(), "Daily Puzzle");
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  EXPECT_TRUE(log.Contains("next tuesday"));
}

// Closing the video alone starts nothing; the daily level begins with the grant.
TEST(Daily, TheGrantedRewardStartsTheDailyPuzzle) {
  DailyScene s(5);
  s.daily->OnRewardAdClosed();
  EXPECT_FALSE(s.hub->IsCurrentLevelDaily());
  s.daily->OnRewardAdGranted("coins", 10);
  EXPECT_TRUE(s.hub->IsCurrentLevelDaily());
}

TEST(Daily, DateTextRoundTripsToTheSecondAndRefusesWhatIsNotADate) {
  for (const char* text : {"01/01/1970 00:00:00", "02/29/2028 23:59:59", "12/31/2099 12:30:05"})
    EXPECT_EQ(DailyChallenge::FormatDateText(At(text)), text);
  // The fraction is cut, not rounded: 0.999 seconds more still gives the same text.
  EXPECT_EQ(DailyChallenge::FormatDateText(At("03/14/2026 10:00:00") + 0.999), "03/14/2026 10:00:00");
  // 23:00 on the 14th plus 25 hours crosses two midnights and lands on 00:00 of the 16th.
  EXPECT_EQ(DailyChallenge::FormatDateText(At("03/14/2026 23:00:00") + kDay + kHour), "03/16/2026 00:00:00");
  // Besides plain garbage these are a month, day, hour or minute out of range, text after a valid
  // date, and a date without its time. 02/30 has to be refused and not carried over into March.
  for (const char* bad : {"", "garbage", "13/01/2026 00:00:00", "02/30/2026 10:00:00", "03/14/2026 24:00:00",
                          "03/14/2026 10:60:00", "03/14/2026 10:00:00 extra", "03/14/2026"})
    EXPECT_FALSE(DailyChallenge::ParseDateText(bad).has_value()) << bad;
}

}  // namespace

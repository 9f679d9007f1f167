/*
 * Drives the static CUtils functions for action cooldowns, number text, rating and random picks.
 * SetUp installs a set of services whose clock, preferences, address opener and package id all
 * come from the fixture, and the functions under test reach the outside through them. Tests move
 * time by assigning now, then look at the preferences or the recorded launches for the effect. The
 * services are shared static state, so TearDown has to put empty ones back after a test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/app_rating.h"
#include "engine/platform/open_url.h"
#include "game/core/c_utils.h"
#include "tests/support/log_capture.h"
#include "record_fixture.h"

using game::CUtils;

namespace {

struct CUtilsTest : ::testing::Test {
  coretest::DataFolder folder;
  // In seconds. The clock service reads this member at the moment of the call, so assigning it
  // moves time for the code under test at once.
  double now = 5000.0;
  // One entry per launch, holding the whole argument list: the program at index 0, the address at
  // index 1.
  std::vector<std::vector<std::string>> launches;
  // Built without in-app rating support, which sends rating requests to the store page.
  engine::AppRating noRating{false};

  void SetUp() override {
    CUtils::Services s;
    s.prefs = &folder.prefs;
    s.now = [this] { return now; };
    s.rating = &noRating;
    // The real opener with a recording launcher: the address reaches the program as one argument.
    s.openUrl = [this](std::string_view url) {
      // The launcher returns true to report a started program, and the result of Open becomes the
      // result of the service.
      return engine::UrlOpener([this](const std::vector<std::string>& argv) {
               launches.push_back(argv);
               return true;
             }).Open(url);
    };
    s.androidPackageID = [] { return std::string("org.quorvane.game"); };
    CUtils::SetServices(std::move(s));
  }
  // The installed services hold pointers to fixture members and lambdas that capture this, so they
  // are replaced before the fixture is destroyed.
  void TearDown() override { CUtils::SetServices({}); }
};

TEST_F(CUtilsTest, FirstAskDependsOnAvailableFirstTime) {
  EXPECT_TRUE(CUtils::IsActionAvailable("show_interstitial", 75, true));
  EXPECT_FALSE(folder.prefs.HasKey("show_interstitial_time")) << "a first ask that answers yes stores nothing";

  // The yes above stored nothing, so this still counts as a first ask. Answering no is what writes
  // the current time.
  EXPECT_FALSE(CUtils::IsActionAvailable("show_interstitial", 75, false));
  EXPECT_EQ(folder.prefs.GetString("show_interstitial_time"), "5000") << "the cooldown starts at the first ask";

  // From then on the stored time decides, whatever the flag.
  now += 75;
  // 5075 - 5000 is exactly 75, so the period is inclusive.
  EXPECT_TRUE(CUtils::IsActionAvailable("show_interstitial", 75, false));
}

TEST_F(CUtilsTest, ElapsedTimeIsTruncatedToWholeSeconds) {
  CUtils::SetActionTime("show_interstitial", 1000.0);
  EXPECT_EQ(folder.prefs.GetString("show_interstitial_time"), "1000");
  // {now, available}; a clock set back before the stored time keeps the action unavailable.
  const std::vector<std::pair<double, bool>> cases = {{1074.9, false}, {1075.0, true}, {900.0, false}, {1e300, true}};
  // With 1000 stored, 1074.9 gives 74.9, cut to 74 and below 75, while 1075.0 gives 75. The 1e300
  // row is far beyond the range of the integer types, so the elapsed time must not be pushed
  // through one unchecked.
  for (const auto& [at, available] : cases) {
    now = at;
    EXPECT_EQ(CUtils::IsActionAvailable("show_interstitial", 75, true), available) << at;
  }
  now = 1234.5;
  // Without an explicit time the clock is used, and the fraction is stored too: truncation belongs
  // to the comparison, not to the stored value.
  CUtils::SetActionTime("show_interstitial");
  EXPECT_EQ(CUtils::GetActionTime("show_interstitial"), 1234.5);
}

TEST_F(CUtilsTest, DoublesAreStoredAsShortestRoundTripText) {
  for (double value : {0.1, 1700000000.123, -2.5, 1e21}) {
    const std::string text = CUtils::DoubleToString(value);
    // Exact equality is meant here: the text must carry enough digits to give back the same
    // double.
    EXPECT_EQ(CUtils::StringToDouble(text), value) << text;
  }
  EXPECT_EQ(CUtils::DoubleToString(0.1), "0.1");
  // The whole text must be a finite number. Trailing letters and a decimal comma make it read as 0
  // instead of as the leading 12 or 1.
  for (const char* bad : {"", "12abc", "nan", "1,5"}) EXPECT_EQ(CUtils::StringToDouble(bad), 0.0) << bad;
  EXPECT_EQ(CUtils::GetDouble("missing", 7.0), 7.0);
}

TEST_F(CUtilsTest, UnreadableTimestampIsBackedUpAndCountsAsLongAgo) {
  qrvtest::LogCapture logs;
  folder.prefs.SetString("show_interstitial_time", "12,5");
  // The flag is false, so a yes shows that the damaged time is not handled as a missing one, which
  // would have answered no.
  EXPECT_TRUE(CUtils::IsActionAvailable("show_interstitial", 75, false));
  EXPECT_EQ(folder.prefs.GetString("show_interstitial_time.corrupt"), "12,5");
  EXPECT_EQ(logs.Count(engine::LogType::Error), 1);
}

TEST_F(CUtilsTest, RatingOpensTheStorePageWithoutAShellWhenThereIsNoInAppRating) {
  EXPECT_FALSE(CUtils::IsRateGame());
  CUtils::MyRateGame();
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0], (std::vector<std::string>{
                             "xdg-open", "https://play.google.com/store/apps/details?id=org.quorvane.game"}));
  EXPECT_EQ(folder.prefs.GetInt("rate_game"), 1);

  // A package id cannot smuggle anything into the address.
  CUtils::GetServices().androidPackageID = [] { return std::string("a b&x=\"1\""); };
  // The first request already set rate_game to 1, yet a second one still opens the page.
  CUtils::MyRateGame();
  ASSERT_EQ(launches.size(), 2u);
  // Left unescaped, the & would end the id parameter and start a new one.
  EXPECT_EQ(launches[1][1], "https://play.google.com/store/apps/details?id=a%20b%26x%3D%221%22");
}

TEST_F(CUtilsTest, TimeInOtherUnitsAndTheTimeSinceAnAction) {
  EXPECT_DOUBLE_EQ(CUtils::GetCurrentTimeInDays(), 5000.0 / 86400.0);
  EXPECT_DOUBLE_EQ(CUtils::GetCurrentTimeInMills(), 5000000.0);
  // {stored time (none when negative), seconds since}: never and exactly 0 both read as 0; a clock
  // set back gives a negative difference.
  const std::vector<std::pair<double, double>> cases = {{-1, 0}, {0, 0}, {4000, 1000}, {4999.5, 0.5}, {6000, -1000}};
  for (const auto& [stored, since] : cases) {
    // Clears the time left by the previous row, so that the row with -1 really has none stored.
    folder.prefs.DeleteKey("level_time");
    if (stored >= 0) CUtils::SetActionTime("level", stored);
    EXPECT_DOUBLE_EQ(CUtils::GetActionDeltaTime("level"), since) << stored;
  }
}

TEST_F(CUtilsTest, RateGameAsksForTheRating) {
  CUtils::RateGame();
  EXPECT_EQ(launches.size(), 1u);
  EXPECT_TRUE(CUtils::IsRateGame());
}

TEST_F(CUtilsTest, GetRandomDrawsEveryItemAndOnlyThem) {
  // A fixed seed makes the draws repeatable, so the count limits below cannot fail by chance from
  // run to run.
  engine::Random::Seed(11);
  const std::vector<std::string> items = {"a", "b", "c"};
  std::map<std::string, int> seen;
  for (int i = 0; i < 600; ++i) ++seen[CUtils::GetRandom(items)];
  // Three keys mean that no item was left out and nothing foreign was returned.
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& [item, count] : seen) EXPECT_GT(count, 120) << item;  // about 200 each
  EXPECT_EQ(CUtils::GetRandom(std::vector<int>{7}), 7);
  EXPECT_EQ(CUtils::GetRandom(std::vector<std::string>{}), "") << "no items: a default value";
}

TEST_F(CUtilsTest, RatingUsesTheInAppRequestWhenTheDeviceHasOne) {
  engine::AppRating rating(true);
  CUtils::GetServices().rating = &rating;
  // Starts from a cleared flag, so the true at the end must come from MyRateGame.
  CUtils::SetIsRateGame(false);
  CUtils::MyRateGame();
  EXPECT_EQ(rating.ShowCount(), 1);
  // The two routes exclude each other: an in-app request opens no store page.
  EXPECT_TRUE(launches.empty());
  EXPECT_TRUE(CUtils::IsRateGame());
}

}  // namespace

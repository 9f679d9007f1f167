// The AdMob handler's banner over the simulated network: hidden loads, show and hide requests in
// each state, a failure while shown, the measured height, and the size and position it asks for.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/platform/banner_view.h"

namespace adstest {
namespace {

using engine::AdFormat;
using engine::AdLoadOutcome;
using game::MyScript::AdMobNetworkHandler;

// Launches the manager with the banner settings under test and records its banner events in order.
// The constructor itself calls Launch, which runs the first frame, so a test begins with the first
// load already asked for.
struct BannerScene : AdsScene {
  explicit BannerScene(bool showOnStart, std::optional<double> fillDelay = {}) : AdsScene(Settings(showOnStart)) {
    // Launch calls this before it builds the scene, so the script is in place when the manager
    // asks for its first banner.
    if (fillDelay)
      prepareNetwork = [d = *fillDelay](engine::AdNetwork& n) {
        n.ScriptNextLoad(AdFormat::Banner, AdLoadOutcome::Fill(d));
      };
    // Subscribed while the scene is being built, before its first frame; any later and the first
    // "loading" could be missed.
    Launch([this](MobileAdsManager& m) {
      m.OnBannerAdLoading += [this] { events.push_back("loading"); };
      m.OnBannerAdLoaded += [this] { events.push_back("loaded"); };
      m.OnBannerAdShown += [this] { events.push_back("shown"); };
      m.OnBannerAdHidden += [this] { events.push_back("hidden"); };
      m.OnBannerAdFailedToLoad += [this] { events.push_back("failed"); };
    });
    handler = dynamic_cast<AdMobNetworkHandler*>(ads->BannerAdHandler());
  }
  // Static because the base class is constructed from its result, before this object's own members
  // exist. Size and position differ from the fixture's 0 and 3, so a banner that ignored its
  // settings would be noticed.
  static json Settings(bool showOnStart) {
    json s = AdMobEverywhere();
    s["adMobConfig"]["androidConfig"]["showBannerOnStart"] = showOnStart;
    s["adMobConfig"]["androidConfig"]["bannerSize"] = 1;
    s["adMobConfig"]["androidConfig"]["bannerPosition"] = 5;
    return s;
  }
  AdMobNetworkHandler* handler = nullptr;
  std::vector<std::string> events;
};

TEST(AdMobBanner, WithoutShowOnStartItLoadsHiddenAndAShowMakesItVisibleAtOnce) {
  BannerScene s(false);
  ASSERT_NE(s.handler, nullptr);
  s.Settle();
  EXPECT_EQ(s.ads->BannerAdState(), AdState::Loaded);
  engine::BannerView* view = s.handler->GetBannerView();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->IsDrawn());
  EXPECT_EQ(view->Size(), engine::AdSize::MediumRectangle);
  EXPECT_EQ(view->Position(), engine::AdPosition::BottomRight);
  EXPECT_EQ(view->UnitId(), "banner-1");
  s.ads->ShowBannerAd();
  EXPECT_EQ(s.ads->BannerAdState(), AdState::Shown);
  EXPECT_TRUE(view->IsDrawn());
  s.ads->HideBannerAd();
  // Hiding goes back to Loaded, not None: the view is kept and no new load is needed.
  EXPECT_EQ(s.ads->BannerAdState(), AdState::Loaded);
  EXPECT_FALSE(view->IsVisible());
  EXPECT_EQ(s.events, (std::vector<std::string>{"loading", "loaded", "shown", "hidden"}));
}

TEST(AdMobBanner, RequestsWhileLoadingDecideWhetherItShowsOnceLoaded) {
  struct Case {
    bool showOnStart;
    const char* request;
    bool visible;
  };
  for (const Case& c : {Case{false, "show", true}, Case{true, "hide", false}, Case{true, "none", true}}) {
    SCOPED_TRACE(std::string(c.request) + (c.showOnStart ? " with show on start" : ""));
    // The 5.0 fill delay holds the load open, so that the request meets the Loading state.
    BannerScene s(c.showOnStart, 5.0);
    ASSERT_EQ(s.ads->BannerAdState(), AdState::Loading);
    if (std::string(c.request) == "show") {
      // The log says nothing will happen, and at this moment nothing does, but the request is
      // remembered: once loaded, the banner is shown although showOnStart is false.
      s.ads->ShowBannerAd();
      EXPECT_TRUE(s.LoggedExactly("[AdMob] DoShowBannerAd: Nothing will happen because BannerAdState is: Loading"));
    } else if (std::string(c.request) == "hide") {
      s.ads->HideBannerAd();
      EXPECT_TRUE(s.LoggedExactly("[AdMob] DoHideBannerAd: Nothing will happen because BannerAdState is: Loading"));
    }
    s.Settle();
    EXPECT_EQ(s.ads->BannerAdState(), c.visible ? AdState::Shown : AdState::Loaded);
    EXPECT_EQ(s.handler->GetBannerView()->IsDrawn(), c.visible);
  }
}

TEST(AdMobBanner, AFailureWhileShownHidesFirstThenFailsAndTheNextShowMakesANewView) {
  BannerScene s(true);
  s.Settle();
  ASSERT_EQ(s.ads->BannerAdState(), AdState::Shown);
  // A reload of the shown banner fails: the view goes, hidden comes before failed.
  s.Network().ScriptNextLoad(AdFormat::Banner, AdLoadOutcome::Fail("gone"));
  // Called on the view itself, not through the manager, and the events below hold only the one
  // "loading" from the start.
  s.handler->GetBannerView()->Load({});
  s.Settle();
  EXPECT_EQ(s.ads->BannerAdState(), AdState::None);
  EXPECT_EQ(s.handler->GetBannerView(), nullptr);
  EXPECT_EQ(s.events, (std::vector<std::string>{"loading", "loaded", "shown", "hidden", "failed"}));
  EXPECT_TRUE(s.LoggedExactly("[AdMob] Banner Ad failed to load, error: gone"));

  s.ads->LoadBannerAd();  // cancels the pending retry
  s.Settle();
  ASSERT_NE(s.handler->GetBannerView(), nullptr);
  // Shown without a ShowBannerAd call, so the failure has not cancelled the wish to show.
  EXPECT_EQ(s.ads->BannerAdState(), AdState::Shown);
}

TEST(AdMobBanner, TheHeightIsMeasuredOnceOnATemporaryBottomView) {
  json settings = BannerScene::Settings(false);
  settings["androidSettings"]["bannerNetworkId"] = "AdMob";
  AdsScene s(settings);
  // The first load fails and is not retried, so no banner view exists when the height is asked for
  // and no late request disturbs the count.
  s.prepareNetwork = [](engine::AdNetwork& n) { n.ScriptNextLoad(AdFormat::Banner, AdLoadOutcome::Fail("none")); };
  s.Launch([](MobileAdsManager& m) { m.retryLoadIfFailed = false; });
  s.Settle();
  auto* handler = dynamic_cast<AdMobNetworkHandler*>(s.ads->BannerAdHandler());
  ASSERT_EQ(handler->GetBannerView(), nullptr);
  const float expected = engine::BannerView::HeightInPixels(engine::AdSize::MediumRectangle, s.Network().Screen());
  ASSERT_GT(expected, 0.0f);
  // Includes the failed load, so an unchanged count means that measuring asked the network for
  // nothing.
  const size_t before = s.Network().Requests().size();
  EXPECT_EQ(s.ads->GetBannerHeightInPixels(), expected);
  EXPECT_EQ(handler->GetBannerView(), nullptr);
  // A fresh measurement would use the new screen, while the expected height still comes from the
  // old one.
  s.Network().SetScreen({1080, 1920, 480});  // a stored height is not measured again
  EXPECT_EQ(s.ads->GetBannerHeightInPixels(), expected);
  EXPECT_EQ(s.Network().Requests().size(), before);
  EXPECT_EQ(s.ads->GetBannerPosition(), MobileAdsSettings::BannerPosition::BottomRight);
}

TEST(AdMobRequests, TestDevicesInOrderAndTheChildDirectedTag) {
  json settings = AdMobEverywhere();
  settings["adMobConfig"]["isChildDirected"] = true;
  AdsScene s(settings);
  s.Launch();
  s.Settle();
  const auto requests = s.Network().Requests();
  // Asserted before the indexing below, which would run off the end of a shorter list.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].format, AdFormat::Banner);
  EXPECT_EQ(requests[1].format, AdFormat::Interstitial);
  EXPECT_EQ(requests[2].format, AdFormat::RewardedVideo);
  EXPECT_EQ(requests[2].unitId, "reward-1");
  for (const auto& r : requests) {
    EXPECT_EQ(r.request.testDevices, (std::vector<std::string>{"dev-a", "dev-b"}));
    // Compared as an optional, so a tag left unset fails as well as a false one.
    EXPECT_EQ(r.request.childDirected, std::optional<bool>(true));
    EXPECT_TRUE(r.request.extras.empty()) << "consent Unknown adds no extra";
  }
  EXPECT_EQ(s.Network().AppId(), "app-1");
}

}  // namespace
}  // namespace adstest

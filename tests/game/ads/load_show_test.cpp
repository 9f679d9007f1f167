// The advert manager's public face over the simulated network: reward videos and interstitials
// shown with their stored callbacks, the retry of failed loads, removal and consent.
#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace adstest {
namespace {

using engine::AdFormat;
using engine::AdLoadOutcome;

// The manager stores a show's callbacks before the outcome of the show is known, so the refused
// second call still takes over from the first. When the video ends it runs the stored callback and
// then raises the matching event, for the grant first and for the close after it; the shared calls
// list fixes that order across all four.
TEST(RewardVideo, AGrantedAndClosedVideoCallsTheLatestCallbacksThenTheEventsAndLoadsAgain) {
  AdsScene s;
  s.Launch();
  std::vector<std::string> calls;
  s.ads->OnRewardAdGranted += [&](const std::string& id, double amount) {
    calls.push_back("event granted " + id + " " + std::to_string(static_cast<int>(amount)));
  };
  s.ads->OnRewardAdClosed += [&] { calls.push_back("event closed"); };
  s.Settle();
  ASSERT_EQ(s.ads->RewardAdState(), AdState::Loaded) << s.Lines();
  EXPECT_EQ(s.RequestCount(AdFormat::RewardedVideo), 1);

  // The first pair is replaced by the second, although the second show is refused.
  EXPECT_TRUE(s.ads->ShowRewardAd([&] { calls.push_back("first closed"); },
                                  [&](const std::string&, double) { calls.push_back("first granted"); }));
  EXPECT_EQ(s.ads->RewardAdState(), AdState::Showing);
  EXPECT_FALSE(s.ads->ShowRewardAd([&] { calls.push_back("second closed"); },
                                   [&](const std::string& id, double amount) {
                                     calls.push_back("second granted " + id + " " +
                                                     std::to_string(static_cast<int>(amount)));
                                   }));
  EXPECT_TRUE(s.LoggedExactly("[AdMob] Reward ad is about to show"));
  s.Settle();
  EXPECT_EQ(calls, (std::vector<std::string>{"second granted coins 10", "event granted coins 10", "second closed",
                                             "event closed"}));
  EXPECT_TRUE(s.LoggedExactly("[AdMob] Reward Ad reward granted, rewardId: coins, rewardAmount: 10"));
  // Closed: the next video was asked for at once and is ready again.
  EXPECT_EQ(s.RequestCount(AdFormat::RewardedVideo), 2);
  EXPECT_EQ(s.ads->RewardAdState(), AdState::Loaded);

  // The stored callbacks run again at the next video unless a show replaces them.
  calls.clear();
  // A scripted show that closes without a reward. Calling ShowRewardAd with no arguments replaces
  // the second pair with empty callbacks, so the close event is the only entry expected; a
  // leftover pair would add second closed.
  s.Network().ScriptNextShow(AdFormat::RewardedVideo, {false, {}});
  s.ads->ShowRewardAd();
  s.Settle();
  EXPECT_EQ(calls, (std::vector<std::string>{"event closed"})) << "closed early: no reward, and none stored";
}

TEST(RewardVideo, RefusedShowsReturnFalseAndStoreNothing) {
  struct Case {
    const char* name;
    bool adsEnabled;
    const char* rewardNetwork;
    const char* warning;  // null: nothing logged at all
  };
  for (const Case& c : {Case{"not initialised", false, "AdMob", nullptr},
                        Case{"reward kind off", true, "None", "[MobileAdsManager] Reward ads are not enabled"}}) {
    SCOPED_TRACE(c.name);
    json settings = AdMobEverywhere();
    settings["adsEnabled"] = c.adsEnabled;
    settings["androidSettings"]["rewardNetworkId"] = c.rewardNetwork;
    AdsScene s(settings);
    s.Launch();
    s.Settle();
    s.log.Clear();
    bool called = false;
    EXPECT_FALSE(s.ads->ShowRewardAd([&] { called = true; }, nullptr));
    EXPECT_EQ(s.ads->RewardAdState(), AdState::None);
    if (c.warning) {
      EXPECT_TRUE(s.LoggedExactly(c.warning)) << s.Lines();
      EXPECT_EQ(s.log.Entries().size(), 1u) << s.Lines();
    } else {
      EXPECT_TRUE(s.log.Entries().empty()) << s.Lines();
    }
  }
}

// A show refused during loading still keeps its callbacks, and they wait for whichever video is
// shown next. The handler raises its granted and closed events, and the manager runs the stored
// pair from there.
TEST(RewardVideo, AShowWhileLoadingStoresTheCallbacksForTheNextVideo) {
  AdsScene s;
  // The scripted fill has to be still outstanding when Launch returns, or the state would already
  // be past Loading and the show would not be refused.
  s.prepareNetwork = [](engine::AdNetwork& n) { n.ScriptNextLoad(AdFormat::RewardedVideo, AdLoadOutcome::Fill(5.0)); };
  s.Launch();
  ASSERT_EQ(s.ads->RewardAdState(), AdState::Loading);
  bool granted = false, closed = false;
  EXPECT_FALSE(s.ads->ShowRewardAd([&] { closed = true; }, [&](const std::string&, double) { granted = true; }));
  EXPECT_TRUE(s.LoggedExactly(
      "[AdMob] Reward ad will not show because there is no loaded reward ad to show, the reward ad is currently being "
      "loaded"));
  s.Settle();
  ASSERT_EQ(s.ads->RewardAdState(), AdState::Loaded);
  // Shown past the manager, so nothing replaces the stored pair.
  EXPECT_TRUE(s.ads->RewardAdHandler()->ShowRewardAd());
  s.Settle();
  EXPECT_TRUE(granted);
  EXPECT_TRUE(closed);
}

// The callback runs ahead of the event, and the event ahead of the reload. A listener that reads
// the state during the event therefore sees None: the advert is over and the next load has not
// begun.
TEST(Interstitial, ClosedCallbackThenEventWithStateNoneThenLoadingOnTheSameObject) {
  AdsScene s;
  s.Launch();
  s.Settle();
  ASSERT_EQ(s.ads->InterstitialAdState(), AdState::Loaded);
  auto* handler = dynamic_cast<game::MyScript::AdMobNetworkHandler*>(s.ads->InterstitialAdHandler());
  ASSERT_NE(handler, nullptr);
  engine::InterstitialAd* object = handler->GetInterstitialAd();
  std::vector<std::string> calls;
  s.ads->OnInterstitialAdClosed += [&] { calls.push_back("event " + game::MyScript::AdStateName(s.ads->InterstitialAdState())); };
  EXPECT_TRUE(s.ads->ShowInterstitialAd([&] { calls.push_back("callback"); }));
  s.Settle();
  EXPECT_EQ(calls, (std::vector<std::string>{"callback", "event None"}));
  EXPECT_EQ(handler->GetInterstitialAd(), object);
  EXPECT_EQ(s.RequestCount(AdFormat::Interstitial), 2);

  // A show with no callback clears the stored one.
  calls.clear();
  s.Settle();
  EXPECT_TRUE(s.ads->ShowInterstitialAd(nullptr));
  s.Settle();
  EXPECT_EQ(calls, (std::vector<std::string>{"event None"}));
}

// Two refusals with different effects. From None the show starts a load itself and still returns
// false, so a second show at once finds Loading; while the reward video is up the loaded
// interstitial is left alone and keeps its state.
TEST(Interstitial, NotShownWhileTheVideoIsUpAndLoadedOnDemandFromNone) {
  AdsScene s;
  s.prepareNetwork = [](engine::AdNetwork& n) {
    n.ScriptNextLoad(AdFormat::Interstitial, AdLoadOutcome::Fail("no fill"));
    n.ScriptNextShow(AdFormat::RewardedVideo, {true, 5.0});
  };
  s.Launch([](MobileAdsManager& ads) { ads.retryLoadIfFailed = false; });
  s.Settle();
  ASSERT_EQ(s.ads->InterstitialAdState(), AdState::None);
  EXPECT_TRUE(s.LoggedExactly("[AdMob] Interstitial Ad failed to load, error: no fill"));
  EXPECT_FALSE(s.ads->ShowInterstitialAd(nullptr));
  EXPECT_TRUE(s.LoggedExactly(
      "[AdMob] Interstitial ad will not show because there is no loaded interstitial ad to show, loading one now"));
  EXPECT_EQ(s.ads->InterstitialAdState(), AdState::Loading);
  EXPECT_FALSE(s.ads->ShowInterstitialAd(nullptr));
  EXPECT_TRUE(s.Logged("the interstitial ad is currently being loaded"));
  s.Settle();
  ASSERT_EQ(s.ads->InterstitialAdState(), AdState::Loaded);

  ASSERT_TRUE(s.ads->ShowRewardAd(nullptr, nullptr));
  // Stepping frame by frame stops as soon as the video reports itself shown, where a Settle could
  // run on to its close. The limit of 100 frames turns a video that never appears into a failed
  // assert instead of an endless loop.
  for (int i = 0; i < 100 && s.ads->RewardAdState() != AdState::Shown; ++i) s.Frame();
  ASSERT_EQ(s.ads->RewardAdState(), AdState::Shown);
  EXPECT_FALSE(s.ads->ShowInterstitialAd(nullptr));
  EXPECT_TRUE(s.LoggedExactly("[AdMob] Interstitial ad will not show because the reward ad is showing"));
  EXPECT_EQ(s.ads->InterstitialAdState(), AdState::Loaded);
}

// The retry of a failed load: after the wait when the state is still None; a new failure restarts
// the wait, a load request cancels it, and with retrying off nothing follows.
TEST(Retry, AFailedLoadIsAskedAgainAfterTheWait) {
  AdsScene s;
  s.prepareNetwork = [](engine::AdNetwork& n) {
    n.ScriptNextLoad(AdFormat::RewardedVideo, AdLoadOutcome::Fail("first"));
    n.ScriptNextLoad(AdFormat::RewardedVideo, AdLoadOutcome::Fail("second"));
  };
  int failures = 0;
  s.Launch([&](MobileAdsManager& ads) { ads.OnRewardAdFailedToLoad += [&] { ++failures; }; });
  s.Settle();
  ASSERT_EQ(failures, 1);
  ASSERT_EQ(s.ads->RewardAdState(), AdState::None);
  // The wait is bracketed from both sides: at 2.9 s there is still one request, at 2.9 + 0.2 = 3.1
  // s there are two.
  s.scene->Advance(2.9);
  EXPECT_EQ(s.RequestCount(AdFormat::RewardedVideo), 1);
  s.scene->Advance(0.2);
  EXPECT_EQ(s.RequestCount(AdFormat::RewardedVideo), 2);
  s.Settle();
  ASSERT_EQ(failures, 2) << s.Lines();

  // The second failure waits its own full wait; a load request in it cancels the retry.
  s.scene->Advance(2.0);
  // Two seconds into the new wait the state is None, so this load is accepted and makes request 3.
  // The 4 s that follow run well past the moment the cancelled retry was due, and the count stays
  // at 3.
  s.ads->LoadRewardAd();
  EXPECT_EQ(s.RequestCount(AdFormat::RewardedVideo), 3);
  s.Settle();
  ASSERT_EQ(s.ads->RewardAdState(), AdState::Loaded);
  s.scene->Advance(4.0);
  EXPECT_EQ(s.RequestCount(AdFormat::RewardedVideo), 3);
}

// Time line, leaving out the short settles: first failure at 0 s, second at 2 s, checks at 4 s and
// 5.2 s. The first wait would have ended near 3 s, so two requests at 4 s show that it was
// replaced; the second ends near 5 s, so the third request is there at 5.2 s. With retrying off,
// the launch and the show account for both requests.
TEST(Retry, AFailureDuringTheWaitRestartsItAndRetryingOffOnlyRaisesTheEvent) {
  for (bool retry : {true, false}) {
    SCOPED_TRACE(retry ? "retrying" : "not retrying");
    AdsScene s;
    s.prepareNetwork = [](engine::AdNetwork& n) {
      n.ScriptNextLoad(AdFormat::Interstitial, AdLoadOutcome::Fail("first"));
      n.ScriptNextLoad(AdFormat::Interstitial, AdLoadOutcome::Fail("second"));
    };
    s.Launch([&](MobileAdsManager& ads) { ads.retryLoadIfFailed = retry; });
    s.Settle();
    s.scene->Advance(2.0);
    // A second failure 2 s into the wait, through a show of the empty interstitial.
    s.ads->ShowInterstitialAd(nullptr);
    s.Settle();
    EXPECT_EQ(s.RequestCount(AdFormat::Interstitial), 2);
    s.scene->Advance(2.0);
    EXPECT_EQ(s.RequestCount(AdFormat::Interstitial), 2) << "the first wait was replaced";
    s.scene->Advance(1.2);
    EXPECT_EQ(s.RequestCount(AdFormat::Interstitial), retry ? 3 : 2);
  }
}

// One AdMob handler serves all three kinds here, so the removal can be checked on a single object:
// banner view, interstitial and reward event subscriptions are gone as soon as the call returns.
// The second RemoveAds logs that it has nothing to do and does not raise the event.
TEST(Removal, RemovedAdvertsStopEveryRequestAndRaiseTheEventOnce) {
  AdsScene s;
  s.Launch();
  s.Settle();
  auto* handler = dynamic_cast<game::MyScript::AdMobNetworkHandler*>(s.ads->RewardAdHandler());
  ASSERT_NE(handler, nullptr);
  ASSERT_NE(handler->GetBannerView(), nullptr);
  ASSERT_NE(handler->GetInterstitialAd(), nullptr);
  ASSERT_TRUE(handler->HasRewardAdEvents());
  int removed = 0;
  s.ads->OnAdsRemoved += [&] { ++removed; };
  s.ads->RemoveAds();
  s.ads->RemoveAds();
  EXPECT_EQ(removed, 1);
  EXPECT_TRUE(s.LoggedExactly("[MobileAdsManager] Removing ads"));
  EXPECT_TRUE(s.LoggedExactly("[MobileAdsManager] RemoveAds: Ads already removed"));
  EXPECT_EQ(handler->GetBannerView(), nullptr);
  EXPECT_EQ(handler->GetInterstitialAd(), nullptr);
  EXPECT_FALSE(handler->HasRewardAdEvents());
  // The states keep their values; shows are refused without a word.
  EXPECT_EQ(s.ads->RewardAdState(), AdState::Loaded);
  // The reward state is still Loaded, so the silent refusals below come from the removal and not
  // from a missing video.
  s.log.Clear();
  EXPECT_FALSE(s.ads->ShowRewardAd(nullptr, nullptr));
  EXPECT_FALSE(s.ads->ShowInterstitialAd(nullptr));
  s.ads->LoadBannerAd();
  EXPECT_TRUE(s.log.Entries().empty()) << s.Lines();
}

// Removal also works on a manager that has not started, and it is remembered. The consent given
// afterwards would otherwise initialise the adverts, as it does in the consent test below.
TEST(Removal, BeforeInitialisationTheEventIsRaisedAndALaterConsentStopsAtTheRemovedCheck) {
  json settings = AdMobEverywhere();
  settings["consentSetting"] = 2;
  AdsScene s(settings);
  s.Launch();
  ASSERT_FALSE(s.ads->IsInitialized());
  int removed = 0;
  s.ads->OnAdsRemoved += [&] { ++removed; };
  s.ads->RemoveAds();
  EXPECT_EQ(removed, 1);
  s.ads->SetConsentStatus(ConsentType::Personalized);
  EXPECT_TRUE(s.LoggedExactly("[MobileAdsManager] Ads have been removed, ads will not be initialized or requested"));
  EXPECT_FALSE(s.ads->IsInitialized());
}

// An integer is checked before it is stored. 2 is refused with a log line and leaves both the
// Unknown status and the uninitialised manager as they were; 0 maps to NonPersonalized and
// initialises within the same call; 1 maps to Personalized.
TEST(Consent, IntegerValuesMapAndAGivenConsentStartsTheStoppedAdverts) {
  json settings = AdMobEverywhere();
  settings["consentSetting"] = 2;
  AdsScene s(settings);
  s.Launch();
  ASSERT_FALSE(s.ads->IsInitialized());
  s.ads->SetConsentStatus(2);
  EXPECT_TRUE(s.LoggedExactly(
      "[MobileAdsManager] Invalid constent status: 2. Must be either 0 (non-personalized) or 1 (personalized)"));
  EXPECT_EQ(s.ads->ConsentStatus, ConsentType::Unknown);
  EXPECT_FALSE(s.ads->IsInitialized());

  s.ads->SetConsentStatus(0);
  EXPECT_TRUE(s.LoggedExactly("[MobileAdsManager] Setting consent status to: NonPersonalized"));
  EXPECT_EQ(s.ads->ConsentStatus, ConsentType::NonPersonalized);
  EXPECT_TRUE(s.ads->IsInitialized());
  // These requests were made while the consent was NonPersonalized, so each carries npa set to 1.
  // An unset childDirected differs from false: the request makes no statement about it.
  for (const auto& r : s.Network().Requests()) {
    EXPECT_EQ(r.request.extras, (std::map<std::string, std::string>{{"npa", "1"}}));
    EXPECT_EQ(r.request.testDevices, (std::vector<std::string>{"dev-a", "dev-b"}));
    EXPECT_FALSE(r.request.childDirected.has_value());
  }
  // Pushed to the handler; the next request says nothing of personalisation.
  s.ads->SetConsentStatus(1);
  EXPECT_EQ(s.ads->RewardAdHandler()->consentStatus, ConsentType::Personalized);
  s.Settle();
  // Closing this video triggers a reload, which gives a request made after the consent changed.
  // Being the newest it is last in the list, and its extras must no longer hold npa.
  s.ads->ShowRewardAd();
  s.Settle();
  const auto requests = s.Network().Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_TRUE(requests.back().request.extras.empty());
}

// With the banner network set to None there is no handler to ask, so the getters fall back to 0
// and Bottom and the show ends in a warning.
TEST(Banner, NoBannerHandlerGivesZeroHeightAndTheBottom) {
  json settings = AdMobEverywhere();
  settings["androidSettings"]["bannerNetworkId"] = "None";
  AdsScene s(settings);
  s.Launch();
  EXPECT_EQ(s.ads->GetBannerHeightInPixels(), 0.0f);
  EXPECT_EQ(s.ads->GetBannerPosition(), MobileAdsSettings::BannerPosition::Bottom);
  s.ads->ShowBannerAd();
  EXPECT_TRUE(s.LoggedExactly("[MobileAdsManager] Banner ads are not enabled"));
}

}  // namespace
}  // namespace adstest

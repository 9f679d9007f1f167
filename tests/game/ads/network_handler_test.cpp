// The network handler base: the checks in front of each request, the show-state table, the notify
// operations and the removed switch, over a handler that only records what reaches the network.
#include <gtest/gtest.h>

#include "game/services/ads/ad_network_handler.h"
#include "tests/support/log_capture.h"

namespace {

using game::MyScript::AdNetworkHandler;
using game::MyScript::AdState;
using game::MyScript::ConsentType;
using game::MyScript::MobileAdsSettings;

// Requests go through the base's checks and end in one of these Do hooks, which append a word to
// calls. An entry therefore proves that the checks let the request through, and an empty list that
// they stopped it. The using declarations make the notify operations public, so a test can play
// the network's part.
class RecordingHandler : public AdNetworkHandler {
 public:
  std::string LogTag() const override { return "Fake"; }
  std::vector<std::string> calls;
  using AdNetworkHandler::NotifyInterstitialAdFailedToLoad;
  using AdNetworkHandler::NotifyRewardAdClosed;
  using AdNetworkHandler::NotifyRewardAdGranted;
  using AdNetworkHandler::NotifyRewardAdLoaded;
  using AdNetworkHandler::NotifyRewardAdShown;

 protected:
  // Setting isInitialized is left to the hook, and the base reads it before later requests, so
  // without this line the shows and loads would be refused.
  void DoInitialize() override {
    calls.push_back("init");
    isInitialized = true;
  }
  void DoLoadBannerAd() override { calls.push_back("load banner"); }
  void DoShowBannerAd() override { calls.push_back("show banner"); }
  void DoHideBannerAd() override { calls.push_back("hide banner"); }
  void DoLoadInterstitialAd() override { calls.push_back("load interstitial"); }
  void DoShowInterstitialAd() override { calls.push_back("show interstitial"); }
  void DoLoadRewardAd() override { calls.push_back("load reward"); }
  void DoShowRewardAd() override { calls.push_back("show reward"); }
  void DoAdsRemoved() override { calls.push_back("removed"); }
  void ConsentStatusUpdated() override { calls.push_back("consent"); }
  float DoGetBannerHeightInPixels() override {
    calls.push_back("height");
    return 50;
  }
  MobileAdsSettings::BannerPosition DoGetBannerPosition() override { return MobileAdsSettings::BannerPosition::Top; }
};

// An initialised handler with interstitial and reward on and the banner left at its default, off.
// The init entry is cleared so that calls holds just what a test causes. The log is declared
// before h, so it captures from the handler's construction until after its destruction.
struct Handler {
  Handler() {
    h.interstitialAdsEnabled = true;
    h.rewardAdsEnabled = true;
    h.Initialize();
    h.calls.clear();
  }
  bool Logged(const std::string& line) const {
    for (const auto& e : log.Entries())
      if (e.message == line) return true;
    return false;
  }
  qrvtest::LogCapture log;
  RecordingHandler h;
};

struct ShowCase {
  AdState state;
  bool shown;
  const char* interstitialLine;  // null: none
  const char* rewardLine;
  const char* call;  // what reaches the network, or null
};

// Each row is played for both kinds on a fresh Handler, so no state, line or call carries over.
// Only Loaded returns true. None also reaches the network, but as a load: for reward the result is
// false and calls holds load reward. The other four states leave calls empty.
TEST(NetworkHandlerShow, EachStateHasItsAnswer) {
  const ShowCase cases[] = {
      {AdState::None, false,
       "[Fake] Interstitial ad will not show because there is no loaded interstitial ad to show, loading one now",
       "[Fake] Reward ad will not show because there is no loaded reward ad to show, loading one now", "load"},
      {AdState::Loading, false,
       "[Fake] Interstitial ad will not show because there is no loaded interstitial ad to show, the interstitial ad "
       "is currently being loaded",
       "[Fake] Reward ad will not show because there is no loaded reward ad to show, the reward ad is currently being "
       "loaded",
       nullptr},
      {AdState::Loaded, true, nullptr, nullptr, "show"},
      {AdState::Showing, false, "[Fake] Interstitial ad is about to show", "[Fake] Reward ad is about to show", nullptr},
      {AdState::Shown, false, "[Fake] Interstitial ad is already showing", "[Fake] Reward ad is already showing", nullptr},
      {AdState::Wait, false, "[Fake] Interstitial ad will not show because the AdState is set to Wait",
       "[Fake] Reward ad will not show because the AdState is set to Wait", nullptr},
  };
  for (const ShowCase& c : cases) {
    SCOPED_TRACE(game::MyScript::AdStateName(c.state));
    for (bool reward : {false, true}) {
      Handler f;
      (reward ? f.h.RewardAdState : f.h.InterstitialAdState) = c.state;
      EXPECT_EQ(reward ? f.h.ShowRewardAd() : f.h.ShowInterstitialAd(), c.shown);
      // This line is logged before the state is looked at, so refused shows have it too.
      EXPECT_TRUE(f.Logged(reward ? "[Fake] Showing reward ad" : "[Fake] Showing interstitial ad"));
      if (const char* line = reward ? c.rewardLine : c.interstitialLine) {
        EXPECT_TRUE(f.Logged(line)) << line;
      }
      const std::vector<std::string> expected =
          c.call ? std::vector<std::string>{std::string(c.call) + (reward ? " reward" : " interstitial")}
                 : std::vector<std::string>{};
      EXPECT_EQ(f.h.calls, expected);
    }
  }
}

// The requested kind is set to Loaded, which would be shown on its own, so the refusal comes from
// the other kind. The empty calls list also rules out a load in place of the show.
TEST(NetworkHandlerShow, TheOtherFullScreenKindBlocksWhateverTheState) {
  for (AdState other : {AdState::Showing, AdState::Shown}) {
    Handler f;
    f.h.RewardAdState = other;
    f.h.InterstitialAdState = AdState::Loaded;
    EXPECT_FALSE(f.h.ShowInterstitialAd());
    EXPECT_TRUE(f.Logged("[Fake] Interstitial ad will not show because the reward ad is showing"));
    f.h.InterstitialAdState = other;
    f.h.RewardAdState = AdState::Loaded;
    EXPECT_FALSE(f.h.ShowRewardAd());
    EXPECT_TRUE(f.Logged("[Fake] Reward ad will not show because the interstitial ad is showing"));
    EXPECT_TRUE(f.h.calls.empty());
  }
}

// The initialised check comes first: before Initialize the lines complain of that, although no
// kind is selected either. Afterwards the kinds are refused as not selected.
TEST(NetworkHandlerChecks, UninitialisedAndUnselectedKindsAreRefusedWithTheirLines) {
  qrvtest::LogCapture log;
  RecordingHandler h;
  EXPECT_FALSE(h.LoadBannerAd());
  EXPECT_FALSE(h.ShowInterstitialAd());
  EXPECT_FALSE(h.LoadRewardAd());
  h.HideBannerAd();
  // The height is refused quietly: an uninitialised handler answers 0 without logging and without
  // reaching the hook, as the two lists below confirm.
  EXPECT_EQ(h.GetBannerHeightInPixels(), 0.0f);
  h.Initialize();
  EXPECT_FALSE(h.LoadBannerAd());
  h.HideBannerAd();
  EXPECT_FALSE(h.ShowRewardAd());
  EXPECT_EQ(h.calls, (std::vector<std::string>{"init"}));
  std::vector<std::string> lines;
  for (const auto& e : log.Entries()) lines.push_back(e.message);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "[Fake] Cannot show banner, network handler has not been initialized",
                       "[Fake] Showing interstitial ad",
                       "[Fake] Cannot show interstitial ad, network handler has not been initialized",
                       "[Fake] Cannot pre-load reward ad, network handler has not been initialized",
                       "[Fake] Hiding banner ad",
                       "[Fake] Cannot show/hide banner, network handler has not been initialized",
                       "[Fake] Cannot show banner, banner ads have not been selected for this ad network",
                       "[Fake] Hiding banner ad",
                       "[Fake] Cannot show/hide banner, banner ads have not been selected for this ad network",
                       "[Fake] Showing reward ad",
                       "[Fake] Cannot show reward ad, reward ads have not been selected for this ad network",
                   }));
  // Of the 11 lines, 4 announce a show or a hide and 7 are refusals, which are the ones logged as
  // errors.
  EXPECT_EQ(log.Count(engine::LogType::Error), 7);
}

// Accepting a load from None alone keeps a second request from running beside one in progress or
// disturbing an advert that is up. Both refused loads leave calls empty, so after the reset the
// list holds one entry.
TEST(NetworkHandlerChecks, ALoadIsRefusedUnlessTheStateIsNone) {
  Handler f;
  f.h.RewardAdState = AdState::Loading;
  EXPECT_FALSE(f.h.LoadRewardAd());
  EXPECT_TRUE(f.Logged("[Fake] Reward ad will not be pre-loaded because the AdState is not None, AdState: Loading"));
  f.h.InterstitialAdState = AdState::Shown;
  EXPECT_FALSE(f.h.LoadInterstitialAd());
  EXPECT_TRUE(
      f.Logged("[Fake] Interstitial ad will not be pre-loaded because the AdState is not None, AdState: Shown"));
  f.h.RewardAdState = AdState::None;
  EXPECT_TRUE(f.h.LoadRewardAd());
  EXPECT_EQ(f.h.calls, (std::vector<std::string>{"load reward"}));
}

TEST(NetworkHandlerRemoved, OnlyAnInitialisedHandlerIsSwitchedAndThenStaysSilent) {
  qrvtest::LogCapture log;
  RecordingHandler fresh;
  fresh.AdsRemoved();
  EXPECT_FALSE(fresh.adsRemoved);
  fresh.Initialize();
  EXPECT_TRUE(fresh.isInitialized) << "a removal before initialisation changes nothing";

  Handler f;
  f.h.RewardAdState = AdState::Loaded;
  f.h.AdsRemoved();
  EXPECT_EQ(f.h.calls, (std::vector<std::string>{"removed"}));
  f.log.Clear();
  int granted = 0, closed = 0, loaded = 0;
  f.h.OnRewardAdGranted += [&](const std::string&, double) { ++granted; };
  f.h.OnRewardAdClosed += [&] { ++closed; };
  f.h.OnRewardAdLoaded += [&] { ++loaded; };
  // The reward state is Loaded and banners are not selected, yet neither the Showing line nor an
  // error appears: the removed check comes before both.
  EXPECT_FALSE(f.h.ShowRewardAd());
  EXPECT_FALSE(f.h.LoadInterstitialAd());
  f.h.ShowBannerAd();
  f.h.NotifyRewardAdLoaded();
  EXPECT_TRUE(f.log.Entries().empty());
  EXPECT_EQ(loaded, 0);
  // Grants and closes still come through.
  f.h.NotifyRewardAdGranted("gems", 2.5);
  f.h.NotifyRewardAdClosed();
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(f.Logged("[Fake] Reward Ad reward granted, rewardId: gems, rewardAmount: 2.5"));
  f.h.Initialize();
  EXPECT_EQ(f.h.calls, (std::vector<std::string>{"removed"}));
}

// Loaded is kept at a close because it belongs to the next video, which a close arriving late must
// not throw away. Once the shown notice has moved the state on, the same close gives None.
TEST(NetworkHandlerNotify, ClosedKeepsALoadedVideoAndFailuresDropAnEmptySuffix) {
  Handler f;
  f.h.RewardAdState = AdState::Loaded;
  int closed = 0;
  f.h.OnRewardAdClosed += [&] { ++closed; };
  f.h.NotifyRewardAdClosed();
  EXPECT_EQ(f.h.RewardAdState, AdState::Loaded);
  EXPECT_EQ(closed, 1);
  f.h.NotifyRewardAdShown();
  f.h.NotifyRewardAdClosed();
  EXPECT_EQ(f.h.RewardAdState, AdState::None);

  f.h.InterstitialAdState = AdState::Loading;
  // An empty error gives the plain line with no trailing text. The second failure finds the state
  // already None and leaves it there.
  f.h.NotifyInterstitialAdFailedToLoad("");
  f.h.NotifyInterstitialAdFailedToLoad("timeout");
  EXPECT_EQ(f.h.InterstitialAdState, AdState::None);
  EXPECT_TRUE(f.Logged("[Fake] Interstitial Ad failed to load"));
  EXPECT_TRUE(f.Logged("[Fake] Interstitial Ad failed to load, error: timeout"));
  f.h.NotifyRewardAdGranted("coins", 10.0);
  EXPECT_TRUE(f.Logged("[Fake] Reward Ad reward granted, rewardId: coins, rewardAmount: 10"));
}

// Of three calls one reaches the hook. The first stores its value but finds the handler
// uninitialised, the second repeats the stored value, and the third is both new and after
// Initialize.
TEST(NetworkHandlerConsent, OnlyANewValueIsStoredAndOnlyAnInitialisedHandlerIsTold) {
  RecordingHandler h;
  h.SetConsentStatus(ConsentType::NonPersonalized);
  EXPECT_EQ(h.consentStatus, ConsentType::NonPersonalized);
  EXPECT_TRUE(h.calls.empty());
  h.Initialize();
  h.SetConsentStatus(ConsentType::NonPersonalized);
  h.SetConsentStatus(ConsentType::Personalized);
  EXPECT_EQ(h.calls, (std::vector<std::string>{"init", "consent"}));
  // The height needs an initialised handler but no selected banner, as none was chosen here.
  EXPECT_EQ(h.GetBannerHeightInPixels(), 50.0f);
}

}  // namespace

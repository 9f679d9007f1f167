/*
 * Guards ad requests and reports ad results for the concrete network handlers. A public load or
 * show call checks in turn that ads are not removed, that the handler is initialized and that the
 * ad type is selected, and for interstitial and reward ads also the current state, before it calls
 * the matching Do method. The network handler answers through the notify methods, which log,
 * update the interstitial or reward state and raise the event. That state in turn decides what the
 * next request may do, so a handler that leaves out a notify blocks later loads or shows.
 */
#include "game/services/ads/ad_network_handler.h"

#include <sstream>

#include "game/services/logging/logger.h"

namespace game::MyScript {

namespace {

// With an error of "timeout" the line ends in ", error: timeout"; an empty error leaves the line
// unchanged.
std::string WithError(const std::string& line, const std::string& error) {
  return error.empty() ? line : line + ", error: " + error;
}

// The default number formatting: 10.0 prints as 10, 2.5 as 2.5.
std::string AmountText(double amount) {
  std::ostringstream out;
  // The stream's default of 6 significant digits would print 1234567 as 1.23457e+06; with 15 it
  // prints as 1234567.
  out.precision(15);
  out << amount;
  return out.str();
}

}  // namespace

void AdNetworkHandler::Info(const std::string& message) const { Logger::Log(LogTag(), message); }
void AdNetworkHandler::Error(const std::string& message) const { Logger::LogError(LogTag(), message); }

void AdNetworkHandler::Initialize() {
  // A repeated call does nothing. DoInitialize itself sets isInitialized, so an attempt that fails
  // there can be made again.
  if (adsRemoved || isInitialized) return;
  DoInitialize();
}

bool AdNetworkHandler::LoadBannerAd() {
  if (adsRemoved) return false;
  if (!isInitialized) {
    Error("Cannot show banner, network handler has not been initialized");
    return false;
  }
  if (!bannerAdsEnabled) {
    Error("Cannot show banner, banner ads have not been selected for this ad network");
    return false;
  }
  // The banner state is not tested here but left to the network handler. True therefore means that
  // the request was passed on, not that a load began.
  DoLoadBannerAd();
  return true;
}

void AdNetworkHandler::ShowBannerAd() {
  if (adsRemoved) return;
  Info("Showing banner ad");
  if (!isInitialized) {
    Error("Cannot show banner, network handler has not been initialized");
    return;
  }
  if (!bannerAdsEnabled) {
    Error("Cannot show banner, banner ads have not been selected for this ad network");
    return;
  }
  DoShowBannerAd();
}

void AdNetworkHandler::HideBannerAd() {
  if (adsRemoved) return;
  Info("Hiding banner ad");
  if (!isInitialized) {
    Error("Cannot show/hide banner, network handler has not been initialized");
    return;
  }
  if (!bannerAdsEnabled) {
    Error("Cannot show/hide banner, banner ads have not been selected for this ad network");
    return;
  }
  // Also reached when no banner is visible, so that the network handler can cancel a show that is
  // still pending.
  DoHideBannerAd();
}

bool AdNetworkHandler::LoadInterstitialAd() {
  if (adsRemoved) return false;
  if (!isInitialized) {
    Error("Cannot pre-load interstitial ad, network handler has not been initialized");
    return false;
  }
  if (!interstitialAdsEnabled) {
    Error("Cannot pre-load interstitial ad, interstitial ads have not been selected for this ad network");
    return false;
  }
  // A load starts only from None, so an ad that is loading, ready or on screen is not replaced.
  // False covers this case as well as the errors above.
  if (InterstitialAdState != AdState::None) {
    Info("Interstitial ad will not be pre-loaded because the AdState is not None, AdState: " +
         AdStateName(InterstitialAdState));
    return false;
  }
  DoLoadInterstitialAd();
  return true;
}

bool AdNetworkHandler::LoadRewardAd() {
  if (adsRemoved) return false;
  if (!isInitialized) {
    Error("Cannot pre-load reward ad, network handler has not been initialized");
    return false;
  }
  if (!rewardAdsEnabled) {
    Error("Cannot pre-load reward ad, reward ads have not been selected for this ad network");
    return false;
  }
  // The same rule as for interstitials: the ad has to fail or be closed before another load is
  // accepted here.
  if (RewardAdState != AdState::None) {
    Info("Reward ad will not be pre-loaded because the AdState is not None, AdState: " + AdStateName(RewardAdState));
    return false;
  }
  DoLoadRewardAd();
  return true;
}

bool AdNetworkHandler::ShowInterstitialAd() {
  if (adsRemoved) return false;
  Info("Showing interstitial ad");
  if (!isInitialized) {
    Error("Cannot show interstitial ad, network handler has not been initialized");
    return false;
  }
  if (!interstitialAdsEnabled) {
    Error("Cannot show interstitial ad, interstitial ads have not been selected for this ad network");
    return false;
  }
  // Both kinds take over the screen, so one is refused while the other is opening or open.
  // ShowRewardAd makes the mirrored test.
  if (RewardAdState == AdState::Showing || RewardAdState == AdState::Shown) {
    Info("Interstitial ad will not show because the reward ad is showing");
    return false;
  }
  // Only Loaded leads to a show and to true. For example, a first call in None starts a load and
  // returns false; after NotifyInterstitialAdLoaded a second call shows the ad and returns true;
  // NotifyInterstitialAdClosed then brings the state back to None.
  switch (InterstitialAdState) {
    case AdState::None:
      Info("Interstitial ad will not show because there is no loaded interstitial ad to show, loading one now");
      // Calls the Do method directly because the checks of LoadInterstitialAd have already passed.
      // The ad is not shown when the load ends; the caller has to ask again.
      DoLoadInterstitialAd();
      return false;
    case AdState::Loading:
      Info("Interstitial ad will not show because there is no loaded interstitial ad to show, the interstitial ad "
           "is currently being loaded");
      return false;
    case AdState::Loaded:
      DoShowInterstitialAd();
      return true;
    case AdState::Showing:
      Info("Interstitial ad is about to show");
      return false;
    case AdState::Shown:
      Info("Interstitial ad is already showing");
      return false;
    case AdState::Wait:
      Info("Interstitial ad will not show because the AdState is set to Wait");
      return false;
  }
  return false;
}

bool AdNetworkHandler::ShowRewardAd() {
  if (adsRemoved) return false;
  Info("Showing reward ad");
  if (!isInitialized) {
    Error("Cannot show reward ad, network handler has not been initialized");
    return false;
  }
  if (!rewardAdsEnabled) {
    Error("Cannot show reward ad, reward ads have not been selected for this ad network");
    return false;
  }
  if (InterstitialAdState == AdState::Showing || InterstitialAdState == AdState::Shown) {
    Info("Reward ad will not show because the interstitial ad is showing");
    return false;
  }
  // Works like the interstitial switch. True means that the show was requested, not that the
  // reward was earned; that is reported by NotifyRewardAdGranted.
  switch (RewardAdState) {
    case AdState::None:
      Info("Reward ad will not show because there is no loaded reward ad to show, loading one now");
      DoLoadRewardAd();
      return false;
    case AdState::Loading:
      Info("Reward ad will not show because there is no loaded reward ad to show, the reward ad is currently being "
           "loaded");
      return false;
    case AdState::Loaded:
      DoShowRewardAd();
      return true;
    case AdState::Showing:
      Info("Reward ad is about to show");
      return false;
    case AdState::Shown:
      Info("Reward ad is already showing");
      return false;
    case AdState::Wait:
      Info("Reward ad will not show because the AdState is set to Wait");
      return false;
  }
  return false;
}

void AdNetworkHandler::AdsRemoved() {
  if (!isInitialized) return;
  // Set before the teardown, so that most notifies raised during or after it are dropped and new
  // loads and shows are refused.
  adsRemoved = true;
  DoAdsRemoved();
}

void AdNetworkHandler::SetConsentStatus(ConsentType status) {
  if (status == consentStatus) return;
  // Stored even before initialization, so the first requests can already use it; the hook runs
  // only on a real change after initialization.
  consentStatus = status;
  if (isInitialized) ConsentStatusUpdated();
}

// Zero until initialized, because measuring may need the SDK that DoInitialize sets up.
float AdNetworkHandler::GetBannerHeightInPixels() { return isInitialized ? DoGetBannerHeightInPixels() : 0.0f; }

// Has no initialization check, so an implementation must be able to answer from its settings
// alone.
MobileAdsSettings::BannerPosition AdNetworkHandler::GetBannerPosition() { return DoGetBannerPosition(); }

void AdNetworkHandler::PreLoadBannerAd() {
  // A preload that is switched off is skipped silently; otherwise the usual checks of the load
  // call apply.
  if (preLoadBannerAds) LoadBannerAd();
}
void AdNetworkHandler::PreLoadInterstitialAd() {
  if (preLoadInterstitialAds) LoadInterstitialAd();
}
void AdNetworkHandler::PreLoadRewardAd() {
  if (preLoadRewardAds) LoadRewardAd();
}

void AdNetworkHandler::InvokeEvent(const AdEvent& adEvent) { adEvent.Raise(); }

// --- notify operations: the removed test, the log line, the state, the event.

void AdNetworkHandler::NotifyBannerAdLoading() {
  // The banner notifies leave BannerAdState alone, unlike those for interstitial and reward ads.
  // The network handler has to set it itself before calling them.
  if (adsRemoved) return;
  Info("Banner Ad loading");
  OnBannerAdLoading.Raise();
}

void AdNetworkHandler::NotifyBannerAdLoaded() {
  if (adsRemoved) return;
  Info("Banner Ad loaded");
  OnBannerAdLoaded.Raise();
}

void AdNetworkHandler::NotifyBannerAdFailedToLoad(const std::string& error) {
  if (adsRemoved) return;
  Error(WithError("Banner Ad failed to load", error));
  OnBannerAdFailedToLoad.Raise();
}

void AdNetworkHandler::NotifyBannerAdShown() {
  if (adsRemoved) return;
  Info("Banner Ad shown");
  OnBannerAdShown.Raise();
}

void AdNetworkHandler::NotifyBannerAdHidden() {
  if (adsRemoved) return;
  Info("Banner Ad hidden");
  OnBannerAdHidden.Raise();
}

void AdNetworkHandler::NotifyInterstitialAdLoading() {
  if (adsRemoved) return;
  Info("Interstitial Ad loading");
  // As in the notifies below, the state changes before the event is raised, so a listener that
  // queries or requests an ad from its callback meets the new state.
  InterstitialAdState = AdState::Loading;
  OnInterstitialAdLoading.Raise();
}

void AdNetworkHandler::NotifyInterstitialAdLoaded() {
  if (adsRemoved) return;
  Info("Interstitial Ad loaded");
  InterstitialAdState = AdState::Loaded;
  OnInterstitialAdLoaded.Raise();
}

void AdNetworkHandler::NotifyInterstitialAdFailedToLoad(const std::string& error) {
  if (adsRemoved) return;
  Error(WithError("Interstitial Ad failed to load", error));
  // Back to None, so another load is accepted. The error text goes to the log only; the event
  // carries none.
  InterstitialAdState = AdState::None;
  OnInterstitialAdFailedToLoad.Raise();
}

void AdNetworkHandler::NotifyInterstitialAdShowing() {
  if (adsRemoved) return;
  Info("Interstitial Ad showing");
  // Covers the time between the request to show and the network's report that the ad has opened,
  // during which further show calls are refused.
  InterstitialAdState = AdState::Showing;
  OnInterstitialAdShowing.Raise();
}

void AdNetworkHandler::NotifyInterstitialAdShown() {
  if (adsRemoved) return;
  Info("Interstitial Ad shown");
  InterstitialAdState = AdState::Shown;
  OnInterstitialAdShown.Raise();
}

void AdNetworkHandler::NotifyInterstitialAdClosed() {
  // No removed test here: a close reported after ads were removed still resets the state and
  // reaches listeners waiting for the ad to end.
  Info("Interstitial Ad closed");
  InterstitialAdState = AdState::None;
  OnInterstitialAdClosed.Raise();
}

void AdNetworkHandler::NotifyRewardAdLoading() {
  if (adsRemoved) return;
  Info("Reward Ad loading");
  RewardAdState = AdState::Loading;
  OnRewardAdLoading.Raise();
}

void AdNetworkHandler::NotifyRewardAdLoaded() {
  if (adsRemoved) return;
  Info("Reward Ad loaded");
  RewardAdState = AdState::Loaded;
  OnRewardAdLoaded.Raise();
}

void AdNetworkHandler::NotifyRewardAdFailedToLoad(const std::string& error) {
  if (adsRemoved) return;
  Error(WithError("Reward Ad failed to load", error));
  RewardAdState = AdState::None;
  OnRewardAdFailedToLoad.Raise();
}

void AdNetworkHandler::NotifyRewardAdShowing() {
  if (adsRemoved) return;
  Info("Reward Ad showing");
  RewardAdState = AdState::Showing;
  OnRewardAdShowing.Raise();
}

void AdNetworkHandler::NotifyRewardAdShown() {
  if (adsRemoved) return;
  Info("Reward Ad shown");
  RewardAdState = AdState::Shown;
  OnRewardAdShown.Raise();
}

void AdNetworkHandler::NotifyRewardAdClosed() {
  Info("Reward Ad closed");
  // Only an ad that was opening or open goes back to None. If the state is already Loading or
  // Loaded when the close arrives, that newer ad is kept. The event is raised either way.
  if (RewardAdState == AdState::Showing || RewardAdState == AdState::Shown) RewardAdState = AdState::None;
  OnRewardAdClosed.Raise();
}

void AdNetworkHandler::NotifyRewardAdGranted(const std::string& rewardId, double rewardAmount) {
  // Also passes after ads were removed, so a reward already earned is still delivered. The state
  // is untouched, which lets the grant arrive before or after the close. An amount of 10.0 is
  // logged as 10, while listeners receive the unrounded double.
  Info("Reward Ad reward granted, rewardId: " + rewardId + ", rewardAmount: " + AmountText(rewardAmount));
  OnRewardAdGranted.Raise(rewardId, rewardAmount);
}

}  // namespace game::MyScript

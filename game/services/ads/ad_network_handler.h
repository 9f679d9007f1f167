/*
 * Holds no network code of its own: the public calls are plain methods, and each network subclass
 * supplies the protected Do operations and reports outcomes through the Notify methods. The owner,
 * MobileAdsManager, sets the enabled flags, subscribes to the events, passes the consent and only
 * then calls Initialize, so the first outcome already finds its listeners. The state fields are
 * public because the manager reads them directly.
 */
#pragma once
// Base of the handler of one advertising network: the state of each advert kind, the checks in
// front of every request (each with its log line), the notify operations through which the
// network's outcomes become states and events, and the one-way switch for removed adverts.
// Everything runs on the main thread.
#include <string>

#include "game/services/ads/ads_common.h"
#include "game/services/ads/mobile_ads_settings.h"

namespace game::MyScript {

class AdNetworkHandler {
 public:
  using AdState = MyScript::AdState;

  AdNetworkHandler() = default;
  virtual ~AdNetworkHandler() = default;
  // Not copyable: the manager owns each handler through a unique_ptr and subscribes to this very
  // object's events, which a copy would duplicate.
  AdNetworkHandler(const AdNetworkHandler&) = delete;
  AdNetworkHandler& operator=(const AdNetworkHandler&) = delete;

  bool isInitialized = false;
  // The enabled flags start false, and the manager raises one for each kind whose settings chose
  // this network. A handler chosen for banners alone keeps the other two false.
  bool bannerAdsEnabled = false;
  bool interstitialAdsEnabled = false;
  bool rewardAdsEnabled = false;
  bool preLoadBannerAds = true;
  bool preLoadInterstitialAds = true;
  bool preLoadRewardAds = true;
  bool adsRemoved = false;
  ConsentType consentStatus = ConsentType::Unknown;

  // The manager's retry starts a new load only while the kind's state is None.
  AdState BannerAdState = AdState::None;
  AdState InterstitialAdState = AdState::None;
  AdState RewardAdState = AdState::None;

  AdEvent OnBannerAdLoading;
  AdEvent OnBannerAdLoaded;
  // Carries no argument, so a subscriber learns that a load failed but not the error text handed
  // to the Notify method.
  AdEvent OnBannerAdFailedToLoad;
  AdEvent OnBannerAdShown;
  AdEvent OnBannerAdHidden;
  AdEvent OnInterstitialAdLoading;
  AdEvent OnInterstitialAdLoaded;
  AdEvent OnInterstitialAdFailedToLoad;
  AdEvent OnInterstitialAdShowing;
  AdEvent OnInterstitialAdShown;
  AdEvent OnInterstitialAdClosed;
  AdEvent OnRewardAdLoading;
  AdEvent OnRewardAdLoaded;
  AdEvent OnRewardAdFailedToLoad;
  AdEvent OnRewardAdShowing;
  AdEvent OnRewardAdShown;
  AdEvent OnRewardAdClosed;
  RewardAdGrantedEvent OnRewardAdGranted;

  void Initialize();
  bool LoadBannerAd();
  void ShowBannerAd();
  void HideBannerAd();
  bool LoadInterstitialAd();
  bool LoadRewardAd();
  bool ShowInterstitialAd();
  bool ShowRewardAd();
  void AdsRemoved();
  void SetConsentStatus(ConsentType status);
  float GetBannerHeightInPixels();
  MobileAdsSettings::BannerPosition GetBannerPosition();

  void PreLoadBannerAd();
  void PreLoadInterstitialAd();
  void PreLoadRewardAd();
  static void InvokeEvent(const AdEvent& adEvent);

  virtual std::string LogTag() const = 0;

 protected:
  // All pure virtual, so a network must define every one, even for kinds it is never chosen for.
  virtual void DoInitialize() = 0;
  virtual void DoLoadBannerAd() = 0;
  virtual void DoShowBannerAd() = 0;
  virtual void DoHideBannerAd() = 0;
  virtual void DoLoadInterstitialAd() = 0;
  virtual void DoShowInterstitialAd() = 0;
  virtual void DoLoadRewardAd() = 0;
  virtual void DoShowRewardAd() = 0;
  virtual void DoAdsRemoved() = 0;
  virtual void ConsentStatusUpdated() = 0;
  virtual float DoGetBannerHeightInPixels() = 0;
  virtual MobileAdsSettings::BannerPosition DoGetBannerPosition() = 0;

  void NotifyBannerAdLoading();
  void NotifyBannerAdLoaded();
  void NotifyBannerAdFailedToLoad(const std::string& error);
  void NotifyBannerAdShown();
  void NotifyBannerAdHidden();
  void NotifyInterstitialAdLoading();
  void NotifyInterstitialAdLoaded();
  void NotifyInterstitialAdFailedToLoad(const std::string& error);
  void NotifyInterstitialAdShowing();
  void NotifyInterstitialAdShown();
  void NotifyInterstitialAdClosed();
  void NotifyRewardAdLoading();
  void NotifyRewardAdLoaded();
  void NotifyRewardAdFailedToLoad(const std::string& error);
  void NotifyRewardAdShowing();
  void NotifyRewardAdShown();
  void NotifyRewardAdClosed();
  void NotifyRewardAdGranted(const std::string& rewardId, double rewardAmount);

  void Info(const std::string& message) const;
  void Error(const std::string& message) const;
};

}  // namespace game::MyScript

#pragma once
// The game's one advert service. At creation it reads its saved state (adverts removed, consent);
// before its first frame it decides whether adverts may run (a region check first when consent is
// unknown and needed only inside the EEA), creates one network handler per network the settings
// choose and initialises them. The game then loads, shows and hides adverts through it, reads the
// per-kind states, and hears back through the stored show callbacks and the events. A failed load
// is retried after a wait. Main thread only: the handlers deliver the SDK's events there. It does
// not pay rewards or pace interstitials (the hub does). BuildScene (game/app) only adds it, after
// SaveManager; the ads settings asset chooses the networks and the consent rule.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "game/services/ads/ad_network_handler.h"
#include "game/services/ads/ads_common.h"
#include "game/services/ads/mobile_ads_settings.h"
#include "game/services/save/i_saveable.h"

namespace game::MyScript {

class MobileAdsManager : public engine::Component, public ISaveable {
 public:
  using ConsentType = MyScript::ConsentType;
  using AdState = MyScript::AdState;
  using AdEvent = MyScript::AdEvent;
  using RewardAdGrantedEvent = MyScript::RewardAdGrantedEvent;
  // The callbacks a show call passes; either may be empty.
  using Closed = AdCallback;
  using Granted = RewardAdGrantedCallback;
  enum class UserLocation { Unknown = 0, InEEA = 1, NotInEEA = 2 };

  static constexpr const char* LogTag = "MobileAdsManager";
  static constexpr const char* RegionCheckPath = "/getconfig/pubvendors";

  // Scene settings.
  bool retryLoadIfFailed = true;
  float retryWaitTime = 3.0f;
  bool showConsentPopup = false;
  std::string consentPopupId;
  // Scheme and host of the provider's configuration endpoint asked by the region check. The
  // default is a loopback port that refuses at once: the check then fails, and never leaves the
  // machine unless a real endpoint is configured.
  std::string regionCheckEndpoint = "http://127.0.0.1:9";

  // The single manager, found in the scene or made on demand; none without a scene.
  static MobileAdsManager* Instance();

  ~MobileAdsManager() override;

  // --- saved state and start-up
  bool AdsRemoved = false;
  ConsentType ConsentStatus = ConsentType::Unknown;
  std::string SaveId() const override { return "mobile_ads_manager"; }
  engine::JsonValue Save() override;
  bool LoadSave();
  void InitializeInstance();
  void InitializeAds();
  bool RequireUserConsent() const;
  void CreateAdNetworkHandlers();
  // Throws std::runtime_error for an id that names no network.
  void CreateAdNetworkHandler(const std::string& networkId);
  AdNetworkHandler* GetAdNetworkHandler(const std::string& networkId) const;

  bool IsInitialized() const { return isInstanceInitialized && isAdsInitialized; }
  bool AreAdsEnabled() const;
  bool AreBannerAdsEnabled() const;
  bool AreInterstitialAdsEnabled() const;
  bool AreRewardAdsEnabled() const;
  AdNetworkHandler* BannerAdHandler() const;
  AdNetworkHandler* InterstitialAdHandler() const;
  AdNetworkHandler* RewardAdHandler() const;
  UserLocation GetUserLocation() const { return userLocation; }
  // Handlers in creation order (tests look at them).
  std::vector<AdNetworkHandler*> Handlers() const;

  // --- load, show and hide
  void LoadBannerAd();
  void ShowBannerAd();
  void HideBannerAd();
  void LoadInterstitialAd();
  void LoadRewardAd();
  // True when a loaded interstitial was asked to show; the callback runs when it closes.
  bool ShowInterstitialAd(AdCallback onFinished);
  void ShowInterstitialAd() { ShowInterstitialAd(nullptr); }
  // True when a loaded video was asked to show; the callbacks run when it grants and closes.
  bool ShowRewardAd(AdCallback onClosedCallback, RewardAdGrantedCallback onRewardGrantedCallback);
  void ShowRewardAd() { ShowRewardAd(nullptr, nullptr); }

  AdState BannerAdState() const;
  AdState InterstitialAdState() const;
  AdState RewardAdState() const;
  float GetBannerHeightInPixels() const;
  MobileAdsSettings::BannerPosition GetBannerPosition() const;

  void RemoveAds();
  // 1 personalised, 0 non-personalised; anything else is refused.
  void SetConsentStatus(int consentStatus);
  void SetConsentStatus(ConsentType consentStatus);

  engine::RoutineHandle BeginRoutine(engine::Routine routine) { return StartRoutine(std::move(routine)); }
  void EndRoutine(const engine::RoutineHandle& routine) { StopRoutine(routine); }

  // --- events
  AdEvent OnInitialized;
  AdEvent OnBannerAdLoading;
  AdEvent OnBannerAdLoaded;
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
  AdEvent OnAdsRemoved;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  enum class Kind { Banner, Interstitial, Reward };
  engine::Routine CheckIsInEEA();
  engine::Routine RetryAdLoad(Kind kind);
  void SubscribeRelays(Kind kind, AdNetworkHandler& handler);
  void FailedToLoad(Kind kind);
  engine::RoutineHandle& RetryRoutine(Kind kind);
  void CancelRetry(Kind kind);
  bool AdsRunning() const { return isAdsInitialized && !AdsRemoved; }

  static inline engine::Handle<MobileAdsManager> instance;
  bool isInstanceInitialized = false;
  bool isAdsInitialized = false;
  bool destroyedAsDuplicate_ = false;
  UserLocation userLocation = UserLocation::Unknown;
  std::map<std::string, std::unique_ptr<AdNetworkHandler>> networkHandlers;
  std::vector<std::string> handlerOrder_;
  AdCallback onInterstitialAdClosedCallback;
  AdCallback onRewardAdClosedCallback;
  RewardAdGrantedCallback onRewardGrantedCallback;
  engine::RoutineHandle bannerRetryRoutine;
  engine::RoutineHandle interstitialRetryRoutine;
  engine::RoutineHandle rewardRetryRoutine;
  std::unique_ptr<engine::HttpClient> http_;
};

std::string UserLocationName(MobileAdsManager::UserLocation location);

}  // namespace game::MyScript

namespace game {
using MyScript::AdState;
using MyScript::MobileAdsManager;
}  // namespace game

/*
 * Drives banner, interstitial and reward video ads through the SDK object that DoInitialize
 * obtains, which must therefore run before any load or show. The base class checks each request
 * and then calls the Do methods here; SDK events come back through Queue and end in the base's
 * notify methods. BannerAdState is set directly in this code, while the interstitial and reward
 * states change inside the notifies. The banner view and the interstitial are owned here, whereas
 * the reward video object belongs to the SDK and is only subscribed to.
 */
#include "game/services/ads/ad_mob_network_handler.h"

#include "engine/scene/scene.h"
#include "game/services/ads/advertising_sdk.h"
#include "game/services/ads/mobile_ads_manager.h"
#include "game/services/dispatch/invoke_on_main_thread.h"

namespace game::MyScript {

namespace {
const MobileAdsSettings::AdMobConfig& Config() { return MobileAdsSettings::Instance().adMobConfig; }
}  // namespace

AdMobNetworkHandler::~AdMobNetworkHandler() {
  // Dropping life_ first makes every weak pointer from Alive() expire, so work still waiting in
  // the queue is skipped instead of running on a destroyed handler.
  life_.reset();
  RemoveRewardAdEvents();
}

const std::string& AdMobNetworkHandler::AppId() const { return Config().AppId(); }
const std::string& AdMobNetworkHandler::BannerAdUnitId() const { return Config().BannerPlacementId(); }
const std::string& AdMobNetworkHandler::InterstitialAdUnitId() const { return Config().InterstitialPlacementId(); }
const std::string& AdMobNetworkHandler::RewardAdUnitId() const { return Config().RewardPlacementId(); }

void AdMobNetworkHandler::Queue(std::weak_ptr<char> alive, std::function<void()> work) {
  InvokeOnMainThread::Action([alive, work = std::move(work)](const std::any&) {
    // The test is made when the queue runs the item, not when it is added, because the handler may
    // go away in between.
    if (alive.lock()) work();
  });
}

void AdMobNetworkHandler::DoInitialize() {
  Info("Initializing AdMob, App Id: " + AppId());
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) {
    Error("Cannot initialize AdMob without a scene");
    // isInitialized stays false on this path, so a later Initialize tries again.
    return;
  }
  sdk_ = &AdvertisingSdk::Of(*scene).Network();
  sdk_->Initialize(AppId());
  // Set before the preloads below, since LoadBannerAd, LoadInterstitialAd and LoadRewardAd all
  // refuse to work until it is true.
  isInitialized = true;
  InvokeOnMainThread::CreateInstance();
  if (bannerAdsEnabled) {
    Info("Banner ads enabled, Unit Id: " + BannerAdUnitId());
    // Must be known before the load starts: the banner's loaded handler reads it to decide whether
    // to show the banner.
    showBannerAd = Config().ShowBannerOnStart();
    if (preLoadBannerAds) LoadBannerAd();
  }
  if (interstitialAdsEnabled) {
    Info("Interstitial ads enabled, Unit Id: " + InterstitialAdUnitId());
    if (preLoadInterstitialAds) LoadInterstitialAd();
  }
  if (rewardAdsEnabled) {
    Info("Reward ads enabled, Unit Id: " + RewardAdUnitId());
    rewardBasedVideo = &sdk_->RewardedVideo();
    // Subscribed before the first load so that its result cannot be missed.
    SetRewardAdEvents();
    if (preLoadRewardAds) LoadRewardAd();
  }
}

engine::AdRequestBuilder AdMobNetworkHandler::CreateAdRequestBuilder() const {
  engine::AdRequestBuilder builder;
  for (const std::string& id : Config().DeviceTestIds()) builder.AddTestDevice(id);
  // The consent status is read each time a request is built, so a change takes effect with the
  // next load and needs no work in ConsentStatusUpdated.
  if (consentStatus == ConsentType::NonPersonalized) builder.AddExtra("npa", "1");
  if (Config().isChildDirected) builder.TagForChildDirectedTreatment(true);
  return builder;
}

engine::AdRequest AdMobNetworkHandler::CreateAdRequest() const { return CreateAdRequestBuilder().Build(); }

// --- banner

void AdMobNetworkHandler::DoLoadBannerAd() {
  // A banner that is loading, loaded or shown is left as it is; LoadBannerAd still returns true in
  // that case.
  if (BannerAdState == AdState::None) CreateBannerAd();
}

void AdMobNetworkHandler::CreateBannerAd() {
  // The state leaves None before any SDK call, so a repeated load or show does not create a second
  // view.
  BannerAdState = AdState::Loading;
  NotifyBannerAdLoading();
  bannerView = sdk_->CreateBanner(BannerAdUnitId(), GetBannerAdSize(), GetAdMobBannerPosition());
  bannerView->Loaded().Subscribe([this, alive = Alive()] {
    Queue(alive, [this] {
      BannerAdState = AdState::Loaded;
      NotifyBannerAdLoaded();
      if (showBannerAd && preLoadBannerAds) ShowBannerAd();
    });
  });
  bannerView->FailedToLoad().Subscribe([this, alive = Alive()](std::string message) {
    Queue(alive, [this, message] {
      // The view may already be gone if ads were removed while this item waited in the queue.
      // Otherwise it is discarded, and the None state lets the next load or show create a new one.
      if (bannerView) {
        bannerView->Destroy();
        bannerView.reset();
      }
      // Tested before the state is reset, so listeners who were told the banner is shown also hear
      // that it is hidden, ahead of the failure event.
      if (BannerAdState == AdState::Shown) NotifyBannerAdHidden();
      BannerAdState = AdState::None;
      NotifyBannerAdFailedToLoad(message);
    });
  });
  bannerView->Load(CreateAdRequest());
  // Loading must not put the banner on screen; DoShowBannerAd reveals it later.
  bannerView->Hide();
}

void AdMobNetworkHandler::DoShowBannerAd() {
  // The wish to show is remembered even when nothing can be shown yet. For example, a call during
  // Loading only sets this flag; when the load ends and preLoadBannerAds is on, the loaded handler
  // calls ShowBannerAd, which finds Loaded and shows the view.
  showBannerAd = true;
  switch (BannerAdState) {
    case AdState::Loaded:
      bannerView->Show();
      BannerAdState = AdState::Shown;
      NotifyBannerAdShown();
      break;
    case AdState::None:
      CreateBannerAd();
      break;
    default:
      Info("DoShowBannerAd: Nothing will happen because BannerAdState is: " + AdStateName(BannerAdState));
  }
}

void AdMobNetworkHandler::DoHideBannerAd() {
  // Cleared in every state, so a banner still loading does not appear by itself once it is ready.
  showBannerAd = false;
  if (BannerAdState == AdState::Shown) {
    bannerView->Hide();
    // The view is kept and counts as loaded again, so the next show needs no new load.
    BannerAdState = AdState::Loaded;
    NotifyBannerAdHidden();
    return;
  }
  Info("DoHideBannerAd: Nothing will happen because BannerAdState is: " + AdStateName(BannerAdState));
}

engine::AdSize AdMobNetworkHandler::GetBannerAdSize() const {
  using Size = MobileAdsSettings::AdMobConfig::Config::BannerSize;
  switch (Config().BannerSize()) {
    case Size::MediumRectangle: return engine::AdSize::MediumRectangle;
    case Size::IABBanner: return engine::AdSize::IabBanner;
    case Size::Leaderboard: return engine::AdSize::Leaderboard;
    case Size::SmartBanner: return engine::AdSize::SmartBanner;
    default: return engine::AdSize::Banner;
  }
}

engine::AdPosition AdMobNetworkHandler::GetAdMobBannerPosition() const {
  using Position = MobileAdsSettings::BannerPosition;
  // The position comes from whichever handler the manager uses for banners, which need not be this
  // one. Bottom applies when there is no manager or no banner handler.
  Position position = Position::Bottom;
  if (MobileAdsManager* manager = MobileAdsManager::Instance()) {
    if (AdNetworkHandler* banner = manager->BannerAdHandler()) position = banner->GetBannerPosition();
  }
  switch (position) {
    case Position::Top: return engine::AdPosition::Top;
    case Position::TopLeft: return engine::AdPosition::TopLeft;
    case Position::TopRight: return engine::AdPosition::TopRight;
    case Position::BottomLeft: return engine::AdPosition::BottomLeft;
    case Position::BottomRight: return engine::AdPosition::BottomRight;
    default: return engine::AdPosition::Bottom;
  }
}

float AdMobNetworkHandler::DoGetBannerHeightInPixels() {
  // Zero means not measured yet. Once a nonzero height is found it is kept for the life of the
  // handler, even if the view is replaced.
  if (bannerHeight != 0) return bannerHeight;
  if (bannerView) {
    bannerHeight = bannerView->HeightInPixels();
    return bannerHeight;
  }
  // Measured on a view made only for this, so the answer is there before any banner loads.
  std::unique_ptr<engine::BannerView> probe =
      sdk_->CreateBanner(BannerAdUnitId(), GetBannerAdSize(), engine::AdPosition::Bottom);
  bannerHeight = probe->HeightInPixels();
  probe->Destroy();
  return bannerHeight;
}

MobileAdsSettings::BannerPosition AdMobNetworkHandler::DoGetBannerPosition() { return Config().BannerPosition(); }

// --- interstitial

void AdMobNetworkHandler::DoLoadInterstitialAd() {
  // One interstitial object serves repeated loads. Subscribing only when it is created keeps each
  // event from being handled twice.
  if (!interstitialAd) {
    interstitialAd = sdk_->CreateInterstitial(InterstitialAdUnitId());
    interstitialAd->Loaded().Subscribe(
        [this, alive = Alive()] { Queue(alive, [this] { NotifyInterstitialAdLoaded(); }); });
    interstitialAd->FailedToLoad().Subscribe([this, alive = Alive()](std::string message) {
      Queue(alive, [this, message] { NotifyInterstitialAdFailedToLoad(message); });
    });
    interstitialAd->Opening().Subscribe(
        [this, alive = Alive()] { Queue(alive, [this] { NotifyInterstitialAdShown(); }); });
    interstitialAd->Closed().Subscribe([this, alive = Alive()] {
      Queue(alive, [this] {
        NotifyInterstitialAdClosed();
        // Must follow the closed notify, which sets the state back to None; LoadInterstitialAd
        // refuses any other state.
        if (preLoadInterstitialAds) LoadInterstitialAd();
      });
    });
  }
  // Moves the state to Loading before the SDK is asked, so the queued result is applied after it
  // and not overwritten by it.
  NotifyInterstitialAdLoading();
  interstitialAd->Load(CreateAdRequest());
}

void AdMobNetworkHandler::DoShowInterstitialAd() {
  // The state becomes Showing before the SDK opens the ad, which already keeps ShowRewardAd from
  // starting a second ad on top.
  NotifyInterstitialAdShowing();
  interstitialAd->Show();
}

void AdMobNetworkHandler::DestroyLoadedInterstitialAd() {
  if (!interstitialAd) return;
  interstitialAd->Destroy();
  interstitialAd.reset();
}

// --- reward video

void AdMobNetworkHandler::SetRewardAdEvents() {
  // The loaded token doubles as the mark that all five events are subscribed, so a second call
  // adds nothing. This relies on Subscribe returning nonzero tokens.
  if (!rewardBasedVideo || rewardTokens_.loaded != 0) return;
  rewardTokens_.loaded = rewardBasedVideo->Loaded().Subscribe(
      [this, alive = Alive()] { Queue(alive, [this] { NotifyRewardAdLoaded(); }); });
  rewardTokens_.failed = rewardBasedVideo->FailedToLoad().Subscribe([this, alive = Alive()](std::string message) {
    Queue(alive, [this, message] { NotifyRewardAdFailedToLoad(message); });
  });
  rewardTokens_.rewarded =
      rewardBasedVideo->Rewarded().Subscribe([this, alive = Alive()](std::string type, double amount) {
        Queue(alive, [this, type, amount] { NotifyRewardAdGranted(type, amount); });
      });
  rewardTokens_.opening = rewardBasedVideo->Opening().Subscribe(
      [this, alive = Alive()] { Queue(alive, [this] { NotifyRewardAdShown(); }); });
  rewardTokens_.closed = rewardBasedVideo->Closed().Subscribe([this, alive = Alive()] {
    Queue(alive, [this] {
      NotifyRewardAdClosed();
      // Runs after the closed notify has returned a shown ad to None, the one state from which
      // LoadRewardAd starts a load.
      if (preLoadRewardAds) LoadRewardAd();
    });
  });
}

void AdMobNetworkHandler::RemoveRewardAdEvents() {
  // Does nothing when not subscribed, so the destructor may call it again after DoAdsRemoved has
  // done so.
  if (!rewardBasedVideo || rewardTokens_.loaded == 0) return;
  rewardBasedVideo->Loaded().Unsubscribe(rewardTokens_.loaded);
  rewardBasedVideo->FailedToLoad().Unsubscribe(rewardTokens_.failed);
  rewardBasedVideo->Rewarded().Unsubscribe(rewardTokens_.rewarded);
  rewardBasedVideo->Opening().Unsubscribe(rewardTokens_.opening);
  rewardBasedVideo->Closed().Unsubscribe(rewardTokens_.closed);
  // Zeroed tokens mark the handler as unsubscribed, which HasRewardAdEvents also reports.
  rewardTokens_ = {};
}

void AdMobNetworkHandler::DoLoadRewardAd() {
  NotifyRewardAdLoading();
  rewardBasedVideo->Load(CreateAdRequest(), RewardAdUnitId());
}

void AdMobNetworkHandler::DoShowRewardAd() {
  NotifyRewardAdShowing();
  rewardBasedVideo->Show();
}

void AdMobNetworkHandler::DoAdsRemoved() {
  if (bannerView) {
    bannerView->Destroy();
    bannerView.reset();
  }
  DestroyLoadedInterstitialAd();
  if (rewardAdsEnabled) {
    // Needs rewardBasedVideo to reach the events, so the pointer is cleared only afterwards. The
    // object itself is not destroyed, as it is the SDK's.
    RemoveRewardAdEvents();
    rewardBasedVideo = nullptr;
  }
}

}  // namespace game::MyScript

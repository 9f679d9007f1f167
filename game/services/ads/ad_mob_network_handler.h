#pragma once
// The handler of the "AdMob" network: banner, interstitial and reward video through the
// advertising SDK. The SDK raises its events on a thread of its own; each one only queues its
// work on the main-thread queue, where it becomes a state change and a notify.
#include <memory>
#include <string>

#include "engine/platform/ad_network.h"
#include "game/services/ads/ad_network_handler.h"

namespace game::MyScript {

class AdMobNetworkHandler : public AdNetworkHandler {
 public:
  AdMobNetworkHandler() = default;
  ~AdMobNetworkHandler() override;

  std::string LogTag() const override { return "AdMob"; }
  const std::string& AppId() const;
  const std::string& BannerAdUnitId() const;
  const std::string& InterstitialAdUnitId() const;
  const std::string& RewardAdUnitId() const;

  // What tests look at.
  engine::BannerView* GetBannerView() const { return bannerView.get(); }
  engine::InterstitialAd* GetInterstitialAd() const { return interstitialAd.get(); }
  bool HasRewardAdEvents() const { return rewardTokens_.loaded != 0; }
  bool ShowBannerAdFlag() const { return showBannerAd; }

  engine::AdRequest CreateAdRequest() const;

 protected:
  void DoInitialize() override;
  void DoLoadBannerAd() override;
  void DoShowBannerAd() override;
  void DoHideBannerAd() override;
  void DoLoadInterstitialAd() override;
  void DoShowInterstitialAd() override;
  void DoLoadRewardAd() override;
  void DoShowRewardAd() override;
  void DoAdsRemoved() override;
  void ConsentStatusUpdated() override {}
  float DoGetBannerHeightInPixels() override;
  MobileAdsSettings::BannerPosition DoGetBannerPosition() override;

 private:
  void CreateBannerAd();
  engine::AdRequestBuilder CreateAdRequestBuilder() const;
  engine::AdSize GetBannerAdSize() const;
  engine::AdPosition GetAdMobBannerPosition() const;
  void SetRewardAdEvents();
  void RemoveRewardAdEvents();
  void DestroyLoadedInterstitialAd();
  // Wraps work for the main-thread queue; it is dropped there once this handler is gone. The SDK's
  // threads touch no field: their handlers capture `alive` when they subscribe.
  static void Queue(std::weak_ptr<char> alive, std::function<void()> work);
  std::weak_ptr<char> Alive() const { return life_; }

  std::unique_ptr<engine::BannerView> bannerView;
  std::unique_ptr<engine::InterstitialAd> interstitialAd;
  engine::RewardedVideoAd* rewardBasedVideo = nullptr;
  bool showBannerAd = false;
  float bannerHeight = 0;

  engine::AdNetwork* sdk_ = nullptr;
  struct RewardTokens {
    int loaded = 0, failed = 0, rewarded = 0, opening = 0, closed = 0;
  } rewardTokens_;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace game::MyScript

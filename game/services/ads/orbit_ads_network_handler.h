#pragma once
// The "OrbitAds" network: not set up in this game. Its handler never initialises, so every
// request to it is refused by the base's checks; its listener component does nothing.
#include <string>

#include "engine/scene/component.h"
#include "game/services/ads/ad_network_handler.h"

namespace game::MyScript {

class OrbitAdsNetworkHandler : public AdNetworkHandler {
 public:
  std::string LogTag() const override { return "OrbitAds"; }
  const std::string& GameId() const;
  const std::string& BannerPlacement() const;
  const std::string& InterstitialPlacement() const;
  const std::string& RewardPlacement() const;

 protected:
  void DoInitialize() override;
  void DoLoadBannerAd() override {}
  void DoShowBannerAd() override {}
  void DoHideBannerAd() override {}
  void DoLoadInterstitialAd() override {}
  void DoShowInterstitialAd() override {}
  void DoLoadRewardAd() override {}
  void DoShowRewardAd() override {}
  void DoAdsRemoved() override {}
  void ConsentStatusUpdated() override {}
  float DoGetBannerHeightInPixels() override;
  MobileAdsSettings::BannerPosition DoGetBannerPosition() override;
};

class OrbitAdsEventListener : public engine::Component {};

}  // namespace game::MyScript

/*
 * Answers the OrbitAds handler's questions from the loaded settings. Ids, placements and banner
 * position are forwarded to OrbitAdsConfig, which picks the platform's value; only the banner
 * height is computed here, from the screen density.
 */
#include "game/services/ads/orbit_ads_network_handler.h"

#include <cmath>

#include "engine/app/application.h"

namespace game::MyScript {

namespace {
// Looked up on every call, so nothing here keeps its own copy of the settings.
const MobileAdsSettings::OrbitAdsConfig& Config() { return MobileAdsSettings::Instance().orbitAdsConfig; }
}  // namespace

const std::string& OrbitAdsNetworkHandler::GameId() const { return Config().GameId(); }
const std::string& OrbitAdsNetworkHandler::BannerPlacement() const { return Config().BannerPlacement(); }
const std::string& OrbitAdsNetworkHandler::InterstitialPlacement() const { return Config().InterstitialPlacement(); }
const std::string& OrbitAdsNetworkHandler::RewardPlacement() const { return Config().RewardPlacement(); }

void OrbitAdsNetworkHandler::DoInitialize() {
  Info("Initializing Orbit Ads");
  Error("Orbit Ads has not been setup in Mobile Ads Settings");
}

float OrbitAdsNetworkHandler::DoGetBannerHeightInPixels() {
  const engine::Application* app = engine::Application::Instance();
  // Without an application the density is taken as 160, giving 50 pixels. At 240 the result is 75;
  // at 168 it is 52.5, which becomes 52.
  const float dpi = app ? app->Dpi() : 160.0f;
  // Fifty density-independent pixels; halves go to the even neighbour.
  return static_cast<float>(std::nearbyint(dpi * 50.0 / 160.0));
}

MobileAdsSettings::BannerPosition OrbitAdsNetworkHandler::DoGetBannerPosition() { return Config().BannerPosition(); }

}  // namespace game::MyScript

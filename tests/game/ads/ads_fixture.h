#pragma once
// One launch of the advert manager in a scene of its own: advert settings written to a temporary
// data folder, the save system, and a simulated network whose delays are tiny. Settle() lets the
// network answer and drains what it queued for the main thread.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <chrono>
#include <vector>

#include "engine/platform/ad_network.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "game/services/ads/ad_mob_network_handler.h"
#include "game/services/ads/advertising_sdk.h"
#include "game/services/ads/mobile_ads_manager.h"
#include "game/services/ads/mobile_ads_settings.h"
#include "game/services/save/save_manager.h"
#include "game/services/singletons/settings_asset_source.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

namespace adstest {

using game::MyScript::AdNetworkHandler;
using game::MyScript::AdState;
using game::MyScript::ConsentType;
using game::MyScript::MobileAdsManager;
using game::MyScript::MobileAdsSettings;
using json = engine::JsonValue;

inline json AdMobEverywhere() {
  json platform = {{"bannerNetworkId", "AdMob"}, {"interstitialNetworkId", "AdMob"}, {"rewardNetworkId", "AdMob"}};
  json config = {{"appId", "app-1"},          {"bannerUnitId", "banner-1"},     {"interstitialUnitId", "inter-1"},
                 {"rewardUnitId", "reward-1"}, {"showBannerOnStart", false},   {"deviceTestIds", {"dev-a", "dev-b"}},
                 {"bannerSize", 0},            {"bannerPosition", 3}};
  return {{"adsEnabled", true},
          {"consentSetting", 0},
          {"androidSettings", platform},
          {"iosSettings", platform},
          {"adMobConfig", {{"androidConfig", config}, {"iosConfig", config}, {"isChildDirected", false}}}};
}

class AdsScene {
 public:
  explicit AdsScene(json settingsJson = AdMobEverywhere()) : settings(std::move(settingsJson)) {}
  ~AdsScene() {
    scene.reset();
    game::MyScript::SettingsAssetSource::SetRoot({});
    MobileAdsSettings::DestroyInstance();
  }
  AdsScene(const AdsScene&) = delete;
  AdsScene& operator=(const AdsScene&) = delete;

  // Builds the scene and runs its first frame. `beforeStart` may set scene settings.
  void Launch(const std::function<void(MobileAdsManager&)>& beforeStart = {}) {
    std::filesystem::create_directories(dir.Path() / "settings");
    engine::Files::WriteText(dir.Path() / "settings" / "MobileAdsSettings.json", engine::JsonText(settings));
    game::MyScript::SettingsAssetSource::SetRoot(dir.Path());
    MobileAdsSettings::DestroyInstance();
    scene.emplace();
    engine::AdSimulationSettings simulation;
    simulation.timeScale = 0.002;
    simulation.rewardType = "coins";
    simulation.rewardAmount = 10;
    sdk = scene->AddSystem(std::make_unique<game::MyScript::AdvertisingSdk>(engine::AdScreenInfo{}, simulation));
    if (prepareNetwork) prepareNetwork(sdk->Network());
    scene->Build([&] {
      engine::SceneObject& managers = scene->CreateObject("Managers");
      if (withSaveSystem) {
        saves = managers.AddComponent<game::MyScript::SaveManager>();
        saves->dataFolder = dir.Str();
      }
      ads = managers.AddComponent<MobileAdsManager>();
      if (beforeStart) beforeStart(*ads);
    });
    scene->RunFrame(1.0 / 60);
  }

  engine::AdNetwork& Network() { return sdk->Network(); }
  // Lets the network answer everything asked so far and runs the queued work.
  void Settle() {
    for (int i = 0; i < 3; ++i) {
      Network().WaitUntilIdle();
      scene->RunFrame(1.0 / 60);
    }
  }
  // One frame after a short real pause, for answers that come from other threads.
  void Frame() {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    scene->RunFrame(1.0 / 60);
  }
  int RequestCount(engine::AdFormat format) {
    const auto requests = Network().Requests();
    return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                          [&](const auto& r) { return r.format == format; }));
  }
  bool Logged(const std::string& text) const { return log.Contains(text); }
  bool LoggedExactly(const std::string& line) const {
    const auto& e = log.Entries();
    return std::any_of(e.begin(), e.end(), [&](const auto& entry) { return entry.message == line; });
  }

  // Every line logged, for failure messages.
  std::string Lines() const {
    std::string out;
    for (const auto& e : log.Entries()) out += e.message + "\n";
    return out;
  }

  json settings;
  bool withSaveSystem = true;
  std::function<void(engine::AdNetwork&)> prepareNetwork;
  qrvtest::TempDir dir;
  qrvtest::LogCapture log;
  std::optional<engine::Scene> scene;
  game::MyScript::AdvertisingSdk* sdk = nullptr;
  game::MyScript::SaveManager* saves = nullptr;
  MobileAdsManager* ads = nullptr;
};

}  // namespace adstest

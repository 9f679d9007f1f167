#include "game/services/ads/advertising_sdk.h"

#include "engine/platform/application.h"
#include "engine/render/ad_overlay.h"

namespace game::MyScript {

AdvertisingSdk::AdvertisingSdk(engine::AdScreenInfo screen, engine::AdSimulationSettings settings)
    : network_(std::make_unique<engine::AdNetwork>(screen, settings)) {}

AdvertisingSdk& AdvertisingSdk::Install(engine::Application& app) {
  engine::Scene& scene = app.GetScene();
  if (AdvertisingSdk* existing = scene.GetSystem<AdvertisingSdk>()) return *existing;
  engine::AdScreenInfo screen;
  if (app.ScreenWidth() > 0 && app.ScreenHeight() > 0) {
    screen.widthPixels = app.ScreenWidth();
    screen.heightPixels = app.ScreenHeight();
  }
  screen.dpi = app.Dpi();
  AdvertisingSdk* sdk = scene.AddSystem(std::make_unique<AdvertisingSdk>(screen));
  if (app.Ads()) sdk->Network().SetPresenter(app.Ads()->Presenter());
  return *sdk;
}

AdvertisingSdk& AdvertisingSdk::Of(engine::Scene& scene) {
  if (AdvertisingSdk* existing = scene.GetSystem<AdvertisingSdk>()) return *existing;
  return *scene.AddSystem(std::make_unique<AdvertisingSdk>());
}

}  // namespace game::MyScript

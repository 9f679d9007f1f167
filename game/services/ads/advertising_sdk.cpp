/*
 * Creates the scene's single advert SDK and connects it to the application's screen, options and
 * overlay. Install and Of look for the same scene system, so whichever runs first fixes the
 * configuration and later calls return that object unchanged. Install therefore has to run before
 * the first Of if its screen, fill delay and presenter are to count.
 */
#include "game/services/ads/advertising_sdk.h"

#include <string>
#include <utility>

#include "engine/app/application.h"
#include "engine/platform/ad_overlay.h"

namespace game::MyScript {

AdvertisingSdk::AdvertisingSdk(engine::AdScreenInfo screen, engine::AdSimulationSettings settings)
    : network_(std::make_unique<engine::AdNetwork>(screen, settings)) {}

AdvertisingSdk& AdvertisingSdk::Install(engine::Application& app) {
  engine::Scene& scene = app.GetScene();
  if (AdvertisingSdk* existing = scene.GetSystem<AdvertisingSdk>()) return *existing;
  engine::AdScreenInfo screen;
  // Applied only as a pair: a size of 1080 by 0 leaves both default dimensions in place.
  if (app.ScreenWidth() > 0 && app.ScreenHeight() > 0) {
    screen.widthPixels = app.ScreenWidth();
    screen.heightPixels = app.ScreenHeight();
  }
  screen.dpi = app.Dpi();
  engine::AdSimulationSettings simulation;
  // Without the option, the simulation keeps its default delay.
  if (app.Options().adFillSeconds) simulation.fillDelaySeconds = *app.Options().adFillSeconds;
  AdvertisingSdk* sdk = scene.AddSystem(std::make_unique<AdvertisingSdk>(screen, simulation));
  if (engine::AdOverlay* overlay = app.Ads()) {
    // The stand-in's adverts wear the game's colours and its green button.
    engine::AdOverlay::Style style;
    style.background = engine::Color::FromRgb(0x1A2A4A);
    style.text = engine::Color::FromRgb(0xFFF6E0);
    style.buttonPicture = "button_green";
    style.buttonBorder = 52;
    style.buttonColor = engine::Color::White();
    style.buttonLabelColor = engine::Color::White();
    style.buttonLabel = "CLOSE";
    overlay->SetStyle(std::move(style));
    sdk->Network().SetPresenter(overlay->Presenter());
  }
  return *sdk;
}

AdvertisingSdk& AdvertisingSdk::Of(engine::Scene& scene) {
  if (AdvertisingSdk* existing = scene.GetSystem<AdvertisingSdk>()) return *existing;
  return *scene.AddSystem(std::make_unique<AdvertisingSdk>());
}

}  // namespace game::MyScript

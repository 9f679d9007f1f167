#include "game/app/game_app.h"

#include <memory>

#include "engine/app/application.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/haptics.h"
#include "engine/platform/local_notifications.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/storage/text_resources.h"
#include "engine/ui/canvas.h"
#include "game/app/automation_state.h"
#include "game/app/extras_builder.h"
#include "game/app/field_builder.h"
#include "game/app/kit.h"
#include "game/app/play_screen_builder.h"
#include "game/app/scene_refs.h"
#include "game/app/screens_builder.h"
#include "game/app/toast_builder.h"
#include "game/core/c_utils.h"
#include "game/play/game_manager.h"
#include "game/presentation/animation/effect_manager.h"
#include "game/presentation/animation/effect_templates.h"
#include "game/presentation/animation/template_container.h"
#include "game/presentation/display/adjust_rect_for_safe_area.h"
#include "game/presentation/display/device_screen_changed.h"
#include "game/presentation/display/frame60_controller.h"
#include "game/presentation/display/play_column.h"
#include "game/presentation/display/screen_shot.h"
#include "game/presentation/popups/popup_manager.h"
#include "game/presentation/popups/store_notice.h"
#include "game/presentation/sound/sound_manager.h"
#include "game/services/ads/advertising_sdk.h"
#include "game/services/ads/mobile_ads_manager.h"
#include "game/services/notifications/my_notifications.h"
#include "game/services/save/save_manager.h"

namespace game {

namespace {

// What the game keeps for the whole run beside the scene: the data folder's texts, the sound
// output and the haptics. A scene system, so the scene owns it and it outlives every component.
class GameServices : public engine::SceneSystem {
 public:
  GameServices(const std::string& assetDir, const std::string& dataDir) : texts(assetDir), notifications(dataDir) {}
  engine::TextResources texts;
  engine::LocalNotifications notifications;
  engine::AudioSystem audio;
  engine::Haptics haptics;
};

}  // namespace

void BuildScene(SceneRefs& refs) {
  engine::Scene& scene = *engine::Scene::Current();

  engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
  refs.canvas = canvasObject.AddComponent<engine::Canvas>();
  refs.background = &kit::Stretched(canvasObject, "Background");
  refs.screensRoot = &kit::Stretched(canvasObject, "Screens");
  refs.playScreen = &kit::Stretched(*refs.screensRoot, "GameScreen");
  refs.header = &kit::Stretched(canvasObject, "Header");
  refs.popupsRoot = &kit::Stretched(canvasObject, "Popups");
  refs.overlay = &kit::Stretched(canvasObject, "Overlay");

  // Managers first, so each area builder can hand them its objects.
  refs.managers = &scene.CreateObject("Managers");
  refs.hub = refs.managers->AddComponent<GameManager>();
  refs.hub->texts = refs.data;
  refs.hub->haptics = refs.haptics;
  if (refs.app) refs.hub->prefs = &refs.app->Prefs();
  if (refs.data) {
    // The level files are read on the draw threads, which are idle until the first frame.
    engine::Renderer* renderer = refs.app ? refs.app->GetRenderer() : nullptr;
    refs.hub->LoadSceneData(*refs.data, renderer ? LevelCatalog::PartRunner([renderer](int count, const auto& part) {
                                                     renderer->RunParts(count, part);
                                                   })
                                                 : LevelCatalog::PartRunner());
  }
  // The rating request opens the store page of the package the hub's settings name.
  CUtils::GetServices().androidPackageID = [hub = engine::Handle<GameManager>(refs.hub)] {
    return hub ? hub->androidPackageID : std::string();
  };
  refs.sound = refs.managers->AddComponent<SoundManager>();
  if (refs.data && refs.audio) refs.sound->LoadTable(*refs.data, *refs.audio, refs.assetDir);
  refs.templates = refs.managers->AddComponent<TemplateContainer>();
  FillEffectTemplates(*refs.templates);
  refs.managers->AddComponent<PopupManager>();
  // The save file's manager before the advert manager, which registers with it at creation; both
  // on one object, so the quit path still finds the advert manager when the file is written.
  refs.managers->AddComponent<MyScript::SaveManager>();
  refs.managers->AddComponent<MobileAdsManager>();
  if (refs.app) refs.managers->AddComponent<StoreNotice>()->prefs = &refs.app->Prefs();
  auto* reminder = refs.managers->AddComponent<MyNotifications>();
  reminder->service = refs.notifications;
  reminder->repeatCategoryId = "daily_reminder";
  reminder->repeatMessages = {"Your daily words are waiting. Come back and play!",
                              "New words have fallen. Can you find them all?",
                              "A fresh puzzle is ready for you today.",
                              "Keep your streak going: one more level?"};
  refs.managers->AddComponent<Frame60Controller>();
  refs.managers->AddComponent<DeviceScreenChanged>();
  refs.managers->AddComponent<ScreenShot>();
  // Screens and header stay inside the safe area; the screens also keep clear of the banner,
  // which would otherwise cover the bottom of the play field. Each popup keeps its own panel
  // there, under a dimmer over the whole screen.
  refs.screensRoot->AddComponent<MyScript::AdjustRectForSafeArea>()->adjustForBannerAd = true;
  refs.header->AddComponent<MyScript::AdjustRectForSafeArea>();
  // On a landscape window the screens and the header keep to a centred portrait column, and the
  // background behind them fills the window. Popups stay full-window: their panels are centred
  // anyway, and their dimmer must cover the whole window.
  for (engine::SceneObject* panel : {refs.screensRoot, refs.header}) panel->AddComponent<PlayColumn>();
  // Flying coins and words draw above the popups.
  refs.overlay->CreateChild("Effects").AddComponent<EffectManager>();

  BuildPlayScreen(refs);
  BuildField(*refs.playScreen, refs.hub, *refs.templates);
  BuildBoosters(refs);
  BuildScreens(refs);
  BuildToast(*refs.overlay);
}

void BuildGame(engine::Application& app) {
  engine::Scene& scene = app.GetScene();
  // Bodies find the world when they are made, so it comes before any object.
  if (!scene.GetSystem<engine::PhysicsWorld>()) scene.AddSystem(std::make_unique<engine::PhysicsWorld>());
  auto* services = scene.AddSystem(std::make_unique<GameServices>(app.DataPath(), app.PersistentDataPath()));
  // The advertising network, showing its full-window adverts through the application's overlay.
  MyScript::AdvertisingSdk::Install(app);

  SceneRefs refs;
  refs.app = &app;
  refs.data = &services->texts;
  refs.assetDir = app.DataPath();
  refs.audio = &services->audio;
  refs.haptics = &services->haptics;
  refs.notifications = &services->notifications;
  scene.Build([&] { BuildScene(refs); });

  RegisterAutomationState(app.Automation());
}

}  // namespace game

// Display helpers over a real headless application: screen size, safe area and renderer come from
// it, as they do in the game.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/files.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/play/word_ball_obj.h"
#include "game/presentation/display/adjust_rect_for_safe_area.h"
#include "game/presentation/display/device_screen_changed.h"
#include "game/presentation/display/fix_background_wide.h"
#include "game/presentation/display/frame60_controller.h"
#include "game/presentation/display/screen_shot.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using game::DeviceScreenChanged;
using game::FixBackgroundWide;
using game::MyScript::AdjustRectForSafeArea;
using Position = game::MyScript::MobileAdsSettings::BannerPosition;

constexpr double kFrame = 1.0 / 60.0;

engine::AppOptions Headless(const qrvtest::TempDir& dir, int w, int h, std::string safeArea = {}) {
  engine::AppOptions o;
  o.headless = true;
  o.dataDir = (dir.Path() / "persistent").string();
  o.assetDir = (dir.Path() / "data").string();
  o.screenWidth = w;
  o.screenHeight = h;
  o.safeArea = std::move(safeArea);
  fs::create_directories(o.assetDir);
  return o;
}

// --- wide-screen backgrounds

struct WideCase {
  int w, h;
};

// Every shape crops instead of stretching: a 9:16 picture on a 4:3 or a 20:9 screen would distort.
TEST(FixBackgroundWide, EveryShapeCoversTheFullWidthAndCropsInsteadOfStretching) {
  const WideCase cases[] = {
      {1536, 2048},  // 4:3, 1.33
      {1200, 1920},  // 16:10, 1.6
      {1080, 1920},  // 16:9, 1.78
      {1080, 2340},  // 9:19.5, 2.17
      {1920, 1080},  // landscape
  };
  for (const WideCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    qrvtest::TempDir dir;
    engine::Application app(Headless(dir, c.w, c.h));
    engine::Scene& scene = app.GetScene();
    engine::SceneObject* backs[3] = {};
    scene.Build([&] {
      for (auto*& back : backs) {
        back = &scene.CreateObject("Back");
        back->AddComponent<engine::Image>()->SetPreserveAspect(true);
        back->Rect().SetOffsetMin({-100, 20});
        back->Rect().SetOffsetMax({100, -30});
      }
      auto* fix = scene.CreateObject("Fix").AddComponent<FixBackgroundWide>();
      // The second slot stays unset: it must be skipped, the third still handled.
      fix->BackgroundImageObj = backs[0];
      fix->BackgroundImageObj3 = backs[2];
    });
    for (int i : {0, 2}) {
      const engine::LayoutRect& r = backs[i]->Rect();
      const auto* image = backs[i]->GetComponent<engine::Image>();
      EXPECT_FALSE(image->PreserveAspect());
      EXPECT_TRUE(image->CropToFill());
      EXPECT_FLOAT_EQ(r.OffsetMin().x, 0.f);
      EXPECT_FLOAT_EQ(r.OffsetMax().x, 0.f);
      EXPECT_FLOAT_EQ(r.OffsetMin().y, 20.f);
      EXPECT_FLOAT_EQ(r.OffsetMax().y, -30.f);
    }
    EXPECT_TRUE(backs[1]->GetComponent<engine::Image>()->PreserveAspect());
    EXPECT_FALSE(backs[1]->GetComponent<engine::Image>()->CropToFill());
    EXPECT_FLOAT_EQ(backs[1]->Rect().OffsetMin().x, -100.f);
    EXPECT_EQ(FixBackgroundWide::IsiPadSeries(), c.w == 1536);
    EXPECT_EQ(FixBackgroundWide::IsiPhoneXSeries(), c.h == 2340);
  }
}

TEST(Frame60Controller, AsksForSixtyFramesAtCreation) {
  qrvtest::TempDir dir;
  engine::Application app(Headless(dir, 1080, 1920));
  app.SetTargetFrameRate(30);
  app.GetScene().Build([&] { app.GetScene().CreateObject("Fps").AddComponent<game::Frame60Controller>(); });
  EXPECT_EQ(app.TargetFrameRate(), 60);
}

// --- screen-size watch

TEST(DeviceScreenChanged, OneStartPerChangeThenUpdatesForTheWindow) {
  qrvtest::TempDir dir;
  engine::Application app(Headless(dir, 1080, 1920));
  engine::Scene& scene = app.GetScene();
  DeviceScreenChanged* watch = nullptr;
  scene.Build([&] { watch = scene.CreateObject("Watch").AddComponent<DeviceScreenChanged>(); });
  ASSERT_EQ(DeviceScreenChanged::instance, watch);
  EXPECT_EQ(watch->currentWidth, 1080);
  EXPECT_EQ(watch->currentHeight, 1920);

  int starts = 0, updates = 0, updatesAtStart = -1;
  watch->OnScreenChangedStart.Add([&] {
    ++starts;
    updatesAtStart = updates;
  });
  watch->OnScreenChangedUpdate.Add([&] { ++updates; });

  // The window ends at 0 at start: nothing while the size holds.
  scene.Advance(1.0, kFrame);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(updates, 0);

  app.SetScreenSize(1920, 1080);
  scene.RunFrame(kFrame);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(updatesAtStart, 0);
  EXPECT_EQ(updates, 1) << "the first update comes in the frame of the change";
  EXPECT_EQ(watch->currentWidth, 1920);
  EXPECT_EQ(watch->currentHeight, 1080);

  scene.Advance(3.5, kFrame);
  EXPECT_EQ(starts, 1);
  EXPECT_GE(updates, 180);
  EXPECT_LE(updates, 182);
  const int afterWindow = updates;
  scene.Advance(0.5, kFrame);
  EXPECT_EQ(updates, afterWindow);

  // A change inside a window starts it again.
  app.SetScreenSize(1080, 1920);
  scene.Advance(1.0, kFrame);
  app.SetScreenSize(1920, 1080);
  scene.Advance(2.5, kFrame);
  EXPECT_EQ(starts, 3);
  EXPECT_GT(updates - afterWindow, 200) << "the second change extends the window past 3 s";
}

// --- safe area and banner

struct InsetCase {
  bool withBanner;
  Position position;
  float top, bottom;
};

TEST(AdjustRectForSafeArea, InsetsFromTheSafeAreaAndTheBannerSide) {
  // A 3840-pixel tall screen with a 90-pixel notch and a 150-pixel banner.
  const engine::RectF safe{0, 0, 2160, 3750};
  const InsetCase cases[] = {
      {false, Position::Bottom, 90, 0},      {true, Position::Bottom, 90, 150},
      {true, Position::BottomLeft, 90, 150}, {true, Position::BottomRight, 90, 150},
      {true, Position::Top, 240, 0},         {true, Position::TopLeft, 240, 0},
      {true, Position::TopRight, 240, 0},    {true, static_cast<Position>(7), 90, 0},
  };
  for (const InsetCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    const auto insets = AdjustRectForSafeArea::ComputeInsets(3840, safe, c.withBanner, 150, c.position);
    EXPECT_FLOAT_EQ(insets.top, c.top);
    EXPECT_FLOAT_EQ(insets.bottom, c.bottom);
  }
  const auto homeBar = AdjustRectForSafeArea::ComputeInsets(3840, {0, 60, 2160, 3690}, false, 0, Position::Top);
  EXPECT_FLOAT_EQ(homeBar.top, 90);
  EXPECT_FLOAT_EQ(homeBar.bottom, 60);
}

struct PanelCase {
  std::string safeArea;  // as given on the command line: origin top left
  float upper, lower;
};

TEST(AdjustRectForSafeArea, FitsThePanelInCanvasUnitsBeforeTheFirstFrame) {
  // 2160 x 3840 gives the canvas a scale of 2.
  const PanelCase cases[] = {
      {"", 0, 0},
      {"0,90,2160,3750", -45, 0},
      {"0,90,2160,3690", -45, 30},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.safeArea);
    qrvtest::TempDir dir;
    engine::Application app(Headless(dir, 2160, 3840, c.safeArea));
    engine::Scene& scene = app.GetScene();
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* loose = nullptr;
    scene.Build([&] {
      engine::SceneObject& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      panel = &canvas.CreateChild("Panel");
      panel->Rect().Stretch({12, 0}, {-7, 0});
      panel->AddComponent<AdjustRectForSafeArea>();
      // Outside any canvas the fitter leaves its panel alone.
      loose = &scene.CreateObject("Loose");
      loose->Rect().Stretch({0, 5}, {0, -5});
      loose->AddComponent<AdjustRectForSafeArea>();
    });
    ASSERT_FLOAT_EQ(engine::Canvas::Find(*panel)->ScaleFactor(), 2.f);
    scene.RunFrame(kFrame);
    EXPECT_FLOAT_EQ(panel->Rect().OffsetMax().y, c.upper);
    EXPECT_FLOAT_EQ(panel->Rect().OffsetMin().y, c.lower);
    EXPECT_FLOAT_EQ(panel->Rect().OffsetMin().x, 12);
    EXPECT_FLOAT_EQ(panel->Rect().OffsetMax().x, -7);
    EXPECT_FLOAT_EQ(loose->Rect().OffsetMin().y, 5);
    EXPECT_FLOAT_EQ(loose->Rect().OffsetMax().y, -5);
  }
}

// --- screenshot key

class ScreenShotRun {
 public:
  explicit ScreenShotRun(const engine::AppOptions& options) : app(options) {
    std::string error;
    opened = app.Open(error);
    EXPECT_TRUE(opened) << error;
    app.GetScene().Build([&] { shot = app.GetScene().CreateObject("Shot").AddComponent<game::ScreenShot>(); });
  }
  void Press(SDL_Keycode key) {
    app.Input()->QueueKeyDown(key);
    app.Step(kFrame);
    app.Input()->QueueKeyUp(key);
    app.Step(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.Step(kFrame);
  }
  engine::Application app;
  bool opened = false;
  game::ScreenShot* shot = nullptr;
};

// The player's data folder and the assets in folders of different parents, so the test sees
// which one the pictures go beside.
engine::AppOptions ShotOptions(const qrvtest::TempDir& dir) {
  engine::AppOptions options = Headless(dir, 120, 200);
  options.dataDir = (dir.Path() / "home" / "quorvane").string();
  options.assetDir = (dir.Path() / "install" / "assets").string();
  fs::create_directories(options.assetDir);
  return options;
}

TEST(ScreenShot, EachKPressWritesTheNextFreeNumberBesideTheDataFolder) {
  qrvtest::TempDir dir;
  const engine::AppOptions options = ShotOptions(dir);
  const fs::path beside = dir.Path() / "home";
  {
    ScreenShotRun run(options);
    ASSERT_TRUE(run.opened);
    run.Press(SDLK_j);
    for (int i = 0; i < 3; ++i) run.Press(SDLK_k);
    run.Frames(3);
    EXPECT_EQ(run.shot->count, 3);
    for (int i = 0; i < 3; ++i) {
      const fs::path file = beside / ("screen-" + std::to_string(i) + ".png");
      ASSERT_TRUE(fs::exists(file)) << file;
      const std::string bytes = engine::Files::ReadText(file).value_or("");
      ASSERT_GT(bytes.size(), 8u);
      EXPECT_EQ(bytes.substr(1, 3), "PNG");
    }
    EXPECT_FALSE(fs::exists(beside / "screen-3.png"));
    EXPECT_FALSE(fs::exists(dir.Path() / "install" / "screen-0.png"));
    EXPECT_FALSE(fs::exists("screen-0.png")) << "nothing goes into the working folder";
  }
  // A new run keeps the old pictures and skips every name already taken, by a file, a folder
  // or a link to nowhere, filling the gap a removed picture left.
  fs::resize_file(beside / "screen-0.png", 0);
  fs::remove(beside / "screen-1.png");
  fs::create_directories(beside / "screen-3.png");
  fs::create_symlink(beside / "nowhere", beside / "screen-4.png");
  {
    ScreenShotRun run(options);
    ASSERT_TRUE(run.opened);
    run.Press(SDLK_k);
    run.Press(SDLK_k);
    run.Frames(2);
    EXPECT_EQ(run.shot->count, 2);
  }
  EXPECT_EQ(fs::file_size(beside / "screen-0.png"), 0u);
  EXPECT_GT(fs::file_size(beside / "screen-1.png"), 0u);
  EXPECT_TRUE(fs::is_directory(beside / "screen-3.png"));
  EXPECT_FALSE(fs::exists(beside / "nowhere"));
  EXPECT_GT(fs::file_size(beside / "screen-5.png"), 0u);
}

TEST(ScreenShot, AFailedWriteKeepsTheNumber) {
  qrvtest::TempDir dir;
  // A file stands where the data folder would be, so nothing can be written beside it.
  engine::AppOptions options = ShotOptions(dir);
  fs::create_directories(dir.Path() / "home");
  { std::ofstream(options.dataDir) << "not a folder"; }
  ScreenShotRun run(options);
  ASSERT_TRUE(run.opened);
  run.Press(SDLK_k);
  run.Frames(2);
  EXPECT_EQ(run.shot->count, 0);
}

}  // namespace

namespace {

// The fit against the real advert manager over the simulated network: the banner inset arrives
// when the manager finishes starting and goes when adverts are removed.
TEST(AdjustRectForSafeArea, BannerInsetFollowsTheAdvertManager) {
  // Consent needed inside the EEA, and the region check cannot answer: the manager waits for
  // the user's consent, so the panel's first fit comes before it is ready.
  engine::JsonValue settings = adstest::AdMobEverywhere();
  settings["consentSetting"] = 1;
  adstest::AdsScene s(settings);
  engine::SceneObject* banner = nullptr;
  engine::SceneObject* plain = nullptr;
  s.Launch([&](game::MyScript::MobileAdsManager&) {
    engine::SceneObject& canvasObject = s.scene->CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>()->SetScreenSize({2160, 3840});
    banner = &canvasObject.CreateChild("Screens");
    banner->Rect().Stretch();
    banner->AddComponent<AdjustRectForSafeArea>()->adjustForBannerAd = true;
    plain = &canvasObject.CreateChild("Popups");
    plain->Rect().Stretch();
    plain->AddComponent<AdjustRectForSafeArea>();
  });
  s.Settle();
  ASSERT_FALSE(s.ads->IsInitialized()) << s.Lines();
  EXPECT_FLOAT_EQ(banner->Rect().OffsetMin().y, 0);

  s.ads->SetConsentStatus(1);
  s.Settle();
  ASSERT_TRUE(s.ads->IsInitialized());
  ASSERT_TRUE(s.ads->AreBannerAdsEnabled());
  ASSERT_EQ(s.ads->GetBannerPosition(), Position::Bottom);
  const float height = s.ads->GetBannerHeightInPixels();
  ASSERT_GT(height, 0);
  EXPECT_FLOAT_EQ(banner->Rect().OffsetMin().y, height / 2);
  EXPECT_FLOAT_EQ(banner->Rect().OffsetMax().y, 0);
  EXPECT_FLOAT_EQ(plain->Rect().OffsetMin().y, 0);

  s.ads->RemoveAds();
  EXPECT_FLOAT_EQ(banner->Rect().OffsetMin().y, 0);
  EXPECT_FLOAT_EQ(banner->Rect().OffsetMax().y, 0);
}

}  // namespace

namespace {

// The word balls listen to the watch: after a change every ball that started, pooled or not, goes
// back to its spawn point.
TEST(DeviceScreenChanged, SendsStartedBallsBackToTheirSpawnPoint) {
  qrvtest::TempDir dir;
  engine::Application app(Headless(dir, 1080, 1920));
  engine::Scene& scene = app.GetScene();
  game::WordBallObj* balls[2] = {};
  scene.Build([&] {
    scene.CreateObject("Watch").AddComponent<DeviceScreenChanged>();
    for (auto*& ball : balls) ball = scene.CreateObject("Ball").AddComponent<game::WordBallObj>();
  });
  scene.RunFrame(kFrame);
  balls[0]->SetPosition({100, 900, 0});
  balls[1]->SetPosition({-50, 900, 0});
  balls[0]->Object().Rect().SetAnchoredPosition({300, 20});
  balls[1]->Object().Rect().SetAnchoredPosition({0, -400});
  balls[1]->Object().SetActive(false);  // put away in the pool

  scene.RunFrame(kFrame);
  EXPECT_EQ(balls[0]->Object().Rect().AnchoredPosition(), engine::Vec2(300, 20)) << "no change, no move";

  app.SetScreenSize(1920, 1080);
  scene.RunFrame(kFrame);
  EXPECT_EQ(balls[0]->Object().Rect().AnchoredPosition(), engine::Vec2(100, 900));
  EXPECT_EQ(balls[1]->Object().Rect().AnchoredPosition(), engine::Vec2(-50, 900));
}

}  // namespace

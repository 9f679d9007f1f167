// The small helpers of Utilities besides the ease curves and the JSON builder: characters and
// numbers, the screen measures, the pointer, the canvas lookup and the clock.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "game/core/utilities.h"
#include "tests/support/test_support.h"

using game::Utilities;

namespace {

TEST(UtilitiesHelpers, CharToLowerChangesOnlyCapitals) {
  const std::vector<std::pair<char, char>> cases = {{'A', 'a'}, {'M', 'm'}, {'Z', 'z'}, {'a', 'a'}, {'z', 'z'},
                                                    {'@', '@'}, {'[', '['}, {'5', '5'}, {' ', ' '}, {'\xC4', '\xC4'}};
  for (const auto& [in, out] : cases) EXPECT_EQ(Utilities::CharToLower(in), out) << in;
}

TEST(UtilitiesHelpers, GcdCountsDownFromTheSmallerToTwo) {
  // {a, b, expected}: anything below 2 has only the answer 1.
  const std::vector<std::tuple<int, int, int>> cases = {{12, 18, 6}, {18, 12, 6}, {100, 75, 25}, {7, 13, 1},
                                                        {9, 9, 9},   {2, 4, 2},   {1, 8, 1},    {0, 5, 1},
                                                        {-4, 8, 1},  {-6, -9, 1}};
  for (const auto& [a, b, expected] : cases) EXPECT_EQ(Utilities::GCD(a, b), expected) << a << ", " << b;
}

TEST(UtilitiesHelpers, ScreenMeasuresFollowTheApplicationsScreen) {
  ASSERT_EQ(engine::Application::Instance(), nullptr);
  EXPECT_FLOAT_EQ(Utilities::WorldWidth(), 1080);
  EXPECT_FLOAT_EQ(Utilities::WorldHeight(), 1920);
  EXPECT_FLOAT_EQ(Utilities::XScale(), 1);
  EXPECT_FLOAT_EQ(Utilities::YScale(), 1);

  // {width, height}: the world is the screen in pixels, the scales are against 1080 x 1920.
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{540, 960}, {1920, 1080}, {1536, 2048}}) {
    qrvtest::TempDir dir;
    engine::AppOptions options;
    options.headless = true;
    options.dataDir = dir.Str();
    options.screenWidth = w;
    options.screenHeight = h;
    engine::Application app(options);
    EXPECT_FLOAT_EQ(Utilities::WorldWidth(), static_cast<float>(w));
    EXPECT_FLOAT_EQ(Utilities::WorldHeight(), static_cast<float>(h));
    EXPECT_FLOAT_EQ(Utilities::XScale(), static_cast<float>(w) / 1080.f);
    EXPECT_FLOAT_EQ(Utilities::YScale(), static_cast<float>(h) / 1920.f);
  }
}

TEST(UtilitiesHelpers, PointerHelpersFollowOnePressFrameByFrame) {
  EXPECT_EQ(engine::InputSystem::Current(), nullptr);
  EXPECT_TRUE(Utilities::MouseNone()) << "no input: nothing pressed";
  EXPECT_FALSE(Utilities::MouseDown());

  engine::Scene scene;
  auto* input = scene.AddSystem(std::make_unique<engine::InputSystem>());
  const engine::Vec2 at{120, 340};
  struct Frame {
    const char* what;
    bool down, up, none;
    engine::Vec2 position;
  };
  const Frame frames[] = {
      {"idle", false, false, true, {}},
      {"press", true, false, false, at},
      {"held", false, false, false, at},
      {"release", false, true, true, at},
      {"after", false, false, true, {}},
  };
  for (const Frame& f : frames) {
    if (std::string(f.what) == "press") input->QueuePointerDown(at);
    if (std::string(f.what) == "release") input->QueuePointerUp(at);
    scene.RunFrame(1.0 / 60);
    EXPECT_EQ(Utilities::MouseDown(), f.down) << f.what;
    EXPECT_EQ(Utilities::MouseUp(), f.up) << f.what;
    EXPECT_EQ(Utilities::MouseNone(), f.none) << f.what;
    EXPECT_EQ(Utilities::MousePosition(), f.position) << f.what;
  }
}

TEST(UtilitiesHelpers, GetCanvasFindsTheNearestCanvasAboveAndNoCamera) {
  engine::Scene scene;
  engine::Canvas* outer = nullptr;
  engine::Canvas* inner = nullptr;
  engine::SceneObject *deep = nullptr, *underOuter = nullptr, *loose = nullptr;
  scene.Build([&] {
    engine::SceneObject& root = scene.CreateObject("Canvas");
    outer = root.AddComponent<engine::Canvas>();
    underOuter = &root.CreateChild("Panel").CreateChild("Button");
    engine::SceneObject& sub = root.CreateChild("Sub");
    inner = sub.AddComponent<engine::Canvas>();
    deep = &sub.CreateChild("Row").CreateChild("Text");
    loose = &scene.CreateObject("Loose");
  });
  EXPECT_EQ(Utilities::GetCanvas(*underOuter), outer);
  EXPECT_EQ(Utilities::GetCanvas(*deep), inner);
  EXPECT_EQ(Utilities::GetCanvas(inner->Object()), inner) << "its own object first";
  EXPECT_EQ(Utilities::GetCanvas(*loose), nullptr);
  // Every canvas draws as a screen overlay.
  EXPECT_EQ(Utilities::GetCanvasCamera(*deep), nullptr);
}

TEST(UtilitiesHelpers, SystemTimeIsUniversalMilliseconds) {
  using namespace std::chrono;
  const double before = duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
  const double now = Utilities::SystemTimeInMilliseconds();
  const double after = duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
  EXPECT_GT(now, 1.7e12) << "milliseconds, not seconds";
}

}  // namespace

// The command line: values the game cannot use are refused with a message, never taken as they are.
#include "engine/app/app_options.h"

#include "engine/app/application.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct OptionsCase {
  std::vector<std::string> args;
  bool accepted;
};

TEST(AppOptions, ScreenDpiAndSafeAreaMustBeUsable) {
  const std::vector<OptionsCase> cases = {
      // No screen below the smallest the game lays out on, as a resize is refused there too.
      {{"--screen", "360x640"}, true},
      {{"--screen", "359x640"}, false},
      {{"--screen", "360x639"}, false},
      {{"--screen", "200x150"}, false},
      {{"--screen", "1920x1080"}, true},
      {{"--dpi", "160"}, true},
      {{"--dpi", "10000"}, true},
      {{"--dpi", "nan"}, false},
      {{"--dpi", "inf"}, false},
      {{"--dpi", "-inf"}, false},
      {{"--dpi", "0"}, false},
      {{"--dpi", "-3"}, false},
      {{"--dpi", "3e38"}, false},
      {{"--dpi", "160dpi"}, false},
      {{"--headless", "--safe-area", "0,90,1080,1830"}, true},
      {{"--headless", "--safe-area", "0.5,0,1079.5,1920"}, true},
      {{"--headless", "--safe-area", "garbage"}, false},
      {{"--headless", "--safe-area", "1,2,3"}, false},
      {{"--headless", "--safe-area", "1,2,3,4,5"}, false},
      {{"--headless", "--safe-area", "1,2,3,"}, false},
      {{"--headless", "--safe-area", " 1,2,3,4"}, false},
      {{"--headless", "--safe-area", "nan,0,5,5"}, false},
      {{"--headless", "--safe-area", "0,0,0,10"}, false},
      {{"--headless", "--safe-area", "0,0,10,-5"}, false},
      // Inside the starting screen only: the headless default, the window's, or --screen.
      {{"--headless", "--safe-area", "-100,-100,5,5"}, false},
      {{"--headless", "--safe-area", "0,0,1081,1920"}, false},
      {{"--headless", "--safe-area", "0,1,1080,1920"}, false},
      {{"--safe-area", "0,0,1080,1920"}, true},  // a window asks for the reference size too
      {{"--safe-area", "0,0,1080,1921"}, false},
      {{"--safe-area", "0,0,2160,3840", "--screen", "2160x3840"}, true},
      {{"--screen", "2160x3840", "--safe-area", "0,0,2161,10"}, false},
      {{"--ad-fill-seconds", "0"}, true},
      {{"--ad-fill-seconds", "10000000"}, true},
      {{"--ad-fill-seconds", "10000001"}, false},
      {{"--ad-fill-seconds", "-1"}, false},
      {{"--ad-fill-seconds", "nan"}, false},
      {{"--ad-fill-seconds", "2s"}, false},
      {{"--ad-fill-seconds"}, false},
  };
  for (const OptionsCase& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    engine::AppOptions options;
    const auto error = engine::ParseAppOptions(c.args, options);
    EXPECT_EQ(!error.has_value(), c.accepted) << error.value_or("");
    if (error) {
      EXPECT_TRUE(error->starts_with(c.args[c.args[0] == "--headless" ? 1 : 0]) || error->starts_with("--screen") ||
                  error->starts_with("--safe-area"))
          << *error;
    }
  }
}

TEST(AppOptions, SafeAreaReadsFourNumbersOriginTopLeft) {
  const auto rect = engine::ParseSafeArea("12,90.5,1000,1700");
  ASSERT_TRUE(rect);
  EXPECT_FLOAT_EQ(rect->x, 12);
  EXPECT_FLOAT_EQ(rect->y, 90.5f);
  EXPECT_FLOAT_EQ(rect->width, 1000);
  EXPECT_FLOAT_EQ(rect->height, 1700);
  EXPECT_FALSE(engine::ParseSafeArea(""));
}

// The safe area is given for the starting screen; a window made smaller since cuts it down.
TEST(AppOptions, TheSafeAreaStaysInsideTheScreenAsItChanges) {
  qrvtest::TempDir dir;
  engine::AppOptions options;
  options.headless = true;
  options.dataDir = dir.Str();
  options.screenWidth = 108;
  options.screenHeight = 192;
  options.safeArea = "0,90,108,100";
  engine::Application app(options);
  engine::RectF area = app.SafeArea();  // world space: origin bottom left
  EXPECT_FLOAT_EQ(area.y, 2);
  EXPECT_FLOAT_EQ(area.height, 100);
  app.SetScreenSize(100, 150);
  area = app.SafeArea();
  EXPECT_FLOAT_EQ(area.x, 0);
  EXPECT_FLOAT_EQ(area.width, 100);
  EXPECT_FLOAT_EQ(area.y, 0);
  EXPECT_FLOAT_EQ(area.height, 60);
  app.SetScreenSize(100, 80);  // nothing of it left: the whole screen
  area = app.SafeArea();
  EXPECT_FLOAT_EQ(area.y, 0);
  EXPECT_FLOAT_EQ(area.height, 80);
}

}  // namespace

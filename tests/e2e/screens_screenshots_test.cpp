// Pictures of the game for a person to look at: the gift, the menu, the help, the play field
// mid-level, the win popup, the level chooser with a pack open, the theme screen and the settings,
// on a 9:16, a 20:9 and a 4:3 portrait screen and a 16:9 landscape one.
// scripts/screenshots runs this with QRV_SCREENSHOT_DIR set to a folder of the build and
// QRV_SCREENSHOT_FULL_SIZE set, for pictures at the shapes' full sizes; without them the pictures
// are taken at half size into a temporary folder and the test only checks that they were written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/screens_driver.h"
#include "tests/support/test_support.h"

namespace {

using screense2e::Game;

TEST(ScreensScreenshots, MenuFieldWinChooserAndThemes) {
  qrvtest::TempDir scratch;
  const char* env = std::getenv("QRV_SCREENSHOT_DIR");
  const std::filesystem::path out = env && *env ? std::filesystem::path(env) : scratch.Path() / "shots";
  std::filesystem::create_directories(out);

  const char* full = std::getenv("QRV_SCREENSHOT_FULL_SIZE");
  const bool fullSize = full && *full;
  struct Screen {
    const char* name;
    int w, h;
  };
  for (const Screen& screen : {Screen{"9x16", 1080, 1920}, Screen{"9x20", 1080, 2400}, Screen{"3x4", 1536, 2048},
                               Screen{"16x9", 1920, 1080}}) {
    qrvtest::TempDir data;
    const int scale = fullSize ? 1 : 2;
    Game g(data.Str(), {"--screen", std::to_string(screen.w / scale) + "x" + std::to_string(screen.h / scale)});
    const std::string prefix = (out / screen.name).string() + "_";
    g.Advance(3);
    g.TapPath("GiftButton");
    g.Advance(1.5);
    g.Screenshot(prefix + "gift.png");
    g.Tap("THANKS");
    g.Advance(1);
    g.Screenshot(prefix + "menu.png");

    g.Tap("PLAY");
    g.Advance(3.5);
    g.Screenshot(prefix + "help.png");  // level 1 opens the help
    g.CloseHelp();
    g.Advance(1.5);  // the balls have fallen in
    g.Screenshot(prefix + "field.png");
    ASSERT_TRUE(g.WinLevel());
    g.Advance(3.5);  // the bars have moved
    g.Screenshot(prefix + "win.png");
    g.Tap("NEXT");
    g.Advance(1);

    g.Back();
    g.Advance(2);
    g.Tap("LEVELS");
    g.Advance(0.5);
    g.TapPath("PackScroll/Content/list_item/PackItem/Header");
    g.Advance(1);
    g.Screenshot(prefix + "levels.png");
    g.Back();
    g.Advance(2);
    g.Tap("THEMES");
    g.Advance(1);
    g.Screenshot(prefix + "themes.png");
    g.Back();
    g.Advance(2);
    g.Tap("SETTINGS");
    g.Advance(1);
    g.Screenshot(prefix + "settings.png");
    EXPECT_EQ(g.Quit(), 0);

    for (const char* shot : {"gift", "menu", "help", "field", "win", "levels", "themes", "settings"}) {
      const std::filesystem::path file = prefix + shot + ".png";
      EXPECT_TRUE(std::filesystem::exists(file)) << file;
      if (std::filesystem::exists(file)) {
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
      }
    }
  }
}

}  // namespace

// Pictures of the game, checked for what they show: the gift, the menu, the help, the play field
// mid-level, the win popup, the level chooser with a pack open, the theme screen and the settings,
// and the largest board with a hinted letter after a shuffle, on a 9:16, a 20:9 and a 4:3 portrait screen, a 16:9
// landscape one and the smallest screen the game allows (one test each). Every picture must be a
// drawn screen (many colours), each screen must differ from the one before it, a popup must show
// its cream panel in the middle over a dimmed screen, and every text on it must be drawn at least
// 13 pixels high (letters about 10 pixels tall), which at the smallest screen is the floor (the
// balls' labels at least 10).
// scripts/screenshots runs this with QRV_SCREENSHOT_DIR set to a folder of the build and
// QRV_SCREENSHOT_FULL_SIZE set, for pictures at the shapes' full sizes for a person to look at;
// without them the pictures are taken at half size (never below the smallest screen) into a
// temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/app/app_options.h"
#include "tests/e2e/checked_game.h"
#include "tests/support/picture.h"
#include "tests/support/test_support.h"

namespace {

using e2echecked::Game;
using e2echecked::json;
using qrvtest::Picture;
using qrvtest::ShareBox;

struct Shape {
  const char* name;
  int w, h;
};

class ScreensScreenshots : public ::testing::TestWithParam<Shape> {};

constexpr std::uint32_t kPanelCream = 0xFFF8EC;
// The middle of the screen, inside every popup's panel at every shape.
constexpr ShareBox kMiddle{0.42, 0.42, 0.58, 0.58};
// A strip at the left edge, beside every panel.
constexpr ShareBox kLeftEdge{0.0, 0.3, 0.04, 0.7};

// The font size, in screen pixels, below which a text is hard to read: DejaVu Sans's capitals are
// 0.73 of it, so about 10 pixels tall at this size.
constexpr int kReadablePixels = 13;

// The balls' labels of the largest boards have a floor of their own. A ball's size follows its
// board's word count: on a board of more than eight words a two-letter ball is 64 layout units
// across, 21 pixels on the smallest screen, and its label, which must stay inside it, cannot reach
// the floor above there.
constexpr int kBallLabelPixels = 10;

// Every text on the screen is drawn at a readable size.
void ExpectReadable(Game& g, const std::string& name) {
  const json answer = g.Ask({{"cmd", "texts"}});
  ASSERT_TRUE(answer["texts"].is_array()) << answer.dump();
  EXPECT_FALSE(answer["texts"].empty()) << name;
  for (const json& t : answer["texts"]) {
    const bool ballLabel = t["path"].get<std::string>().find("/WordBallField/Balls/") != std::string::npos;
    EXPECT_GE(t["pixels"].get<int>(), ballLabel ? kBallLabelPixels : kReadablePixels)
        << name << ": " << t["text"] << " at " << t["path"];
  }
}

// A drawn screen, not a blank or a single fill.
void ExpectDrawn(const Picture& shot, const std::string& name) {
  EXPECT_GT(shot.Colours(), 60) << name << " looks blank";
}

// `popup` shows a panel over `under` (the same screen without it), which it dims.
void ExpectPopupOver(const Picture& popup, const Picture& under, const std::string& name) {
  EXPECT_GT(popup.ShareNear(kMiddle, kPanelCream, 6), 0.12) << name << ": no popup panel in the middle";
  EXPECT_LT(under.ShareNear(kMiddle, kPanelCream, 6), 0.03) << name << ": the screen under it already looks like a panel";
  EXPECT_LT(popup.Brightness(kLeftEdge), 0.8 * under.Brightness(kLeftEdge)) << name << ": the screen is not dimmed";
}

TEST_P(ScreensScreenshots, EveryScreenAndPopupIsDrawn) {
  const Shape shape = GetParam();
  qrvtest::TempDir scratch;
  const char* dir = std::getenv("QRV_SCREENSHOT_DIR");
  const std::filesystem::path out = dir && *dir ? std::filesystem::path(dir) : scratch.Path() / "shots";
  std::filesystem::create_directories(out);
  const char* full = std::getenv("QRV_SCREENSHOT_FULL_SIZE");
  const bool halve = !(full && *full) && shape.w / 2 >= engine::kMinScreenWidth && shape.h / 2 >= engine::kMinScreenHeight;
  const int scale = halve ? 2 : 1;

  qrvtest::TempDir data;
  Game g(data.Path(), data.Path() / "stderr.log",
         e2echecked::NoAdverts({"--screen", std::to_string(shape.w / scale) + "x" + std::to_string(shape.h / scale)}));
  std::map<std::string, Picture> shots;
  std::string previous;
  const auto shoot = [&](const std::string& name) {
    const std::string path = (out / (std::string(shape.name) + "_" + name + ".png")).string();
    g.Screenshot(path);
    std::optional<Picture> shot = Picture::Load(path);
    ASSERT_TRUE(shot) << path;
    ExpectDrawn(*shot, name);
    ExpectReadable(g, name);
    if (!previous.empty()) {
      EXPECT_GT(shot->DifferenceFrom(shots.at(previous)), 2.0) << name << " looks like " << previous;
    }
    shots.emplace(name, std::move(*shot));
    previous = name;
  };

  g.Advance(3);
  EXPECT_TRUE(g.TapPath("GiftButton"));
  g.Advance(1.5);
  shoot("gift");
  EXPECT_TRUE(g.Tap("THANKS"));
  g.Advance(1);
  shoot("menu");

  EXPECT_TRUE(g.Tap("PLAY"));
  g.Advance(3.5);
  shoot("help");  // level 1 opens the help
  EXPECT_TRUE(g.CloseHelp());
  g.Advance(1.5);  // the balls have fallen in
  shoot("field");
  ASSERT_TRUE(g.WinLevel());
  g.Advance(3.5);  // the bars have moved
  shoot("win");
  EXPECT_TRUE(g.Tap("NEXT"));
  g.Advance(1);

  g.Back();
  g.Advance(2);
  EXPECT_TRUE(g.Tap("LEVELS"));
  g.Advance(0.5);
  EXPECT_TRUE(g.TapPath("PackScroll/Content/list_item/PackItem/Header"));
  g.Advance(1);
  shoot("levels");
  g.Back();
  g.Advance(2);
  EXPECT_TRUE(g.Tap("THEMES"));
  g.Advance(1);
  shoot("themes");
  g.Back();
  g.Advance(2);
  EXPECT_TRUE(g.Tap("SETTINGS"));
  g.Advance(1);
  shoot("settings");
  EXPECT_TRUE(g.Tap("X"));
  g.Advance(1);

  // The largest board, nine words in eighteen balls and its tiles at their smallest, with a letter
  // shown by the hint, in flight after a shuffle.
  EXPECT_EQ(g.Ask({{"cmd", "play"}, {"level", 100}})["ok"], true);
  g.Advance(2.5);
  g.CloseHelp();
  g.Advance(2.5);
  EXPECT_TRUE(g.TapPath("BoosterWordHintTile"));
  g.Advance(1.5);
  EXPECT_TRUE(g.Tap("Shuffle"));
  g.Advance(0.4);
  shoot("shuffle");
  g.Quit();

  ASSERT_EQ(shots.size(), 9u);
  ExpectPopupOver(shots.at("gift"), shots.at("menu"), "gift");
  ExpectPopupOver(shots.at("help"), shots.at("field"), "help");
  ExpectPopupOver(shots.at("win"), shots.at("field"), "win");
  ExpectPopupOver(shots.at("settings"), shots.at("menu"), "settings");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreensScreenshots,
                         ::testing::Values(Shape{"9x16", 1080, 1920}, Shape{"9x20", 1080, 2400},
                                           Shape{"3x4", 1536, 2048}, Shape{"16x9", 1920, 1080},
                                           Shape{"minimum", engine::kMinScreenWidth, engine::kMinScreenHeight}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace

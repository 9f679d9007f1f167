// The UI runtime driven from outside through a small application (tests/apps/ui_demo.cpp):
// taps and keys through the input path, the button list with screen rectangles, screenshots as
// PNG, pause, scrolling a list, and the video advert overlay.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/support/process.h"
#include "tests/support/test_support.h"

namespace {

using nlohmann::json;
using qrvtest::ChildProcess;

struct Demo {
  qrvtest::TempDir data;
  std::unique_ptr<ChildProcess> app;

  Demo() {
    app = ChildProcess::Spawn({QRV_UI_DEMO, "--headless", "--automation", "--data-dir", data.Str(), "--screen",
                               "540x960", "--assets", QRV_TEST_ASSET_DIR},
                              {}, data.Str() + "/stderr.log");
  }
  json Ask(const json& request) {
    EXPECT_TRUE(app->WriteLine(request.dump()));
    auto answer = app->ReadLine();
    if (!answer) {
      ADD_FAILURE() << "no answer to " << request.dump();
      return json{};
    }
    auto j = json::parse(*answer, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << *answer;
    return j;
  }
  json Demo_() { return Ask({{"cmd", "state"}})["demo"]; }
  json Button(const std::string& path) {
    const json state = Ask({{"cmd", "state"}});
    for (const auto& b : state["buttons"])
      if (b["path"] == path) return b;
    return json{};
  }
  // Taps the centre of a listed button and lets one frame run.
  void TapCentre(const json& b) {
    ASSERT_TRUE(b.is_object());
    const double x = b["x"].get<double>() + b["w"].get<double>() / 2;
    const double y = b["y"].get<double>() + b["h"].get<double>() / 2;
    EXPECT_EQ(Ask({{"cmd", "tap"}, {"x", x}, {"y", y}})["ok"], true);
    EXPECT_EQ(Ask({{"cmd", "advance"}, {"seconds", 1.0 / 60}})["ok"], true);
  }
  void Quit() {
    EXPECT_EQ(Ask({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(app->Wait(), 0);
  }
};

TEST(UiAutomation, ListsButtonsAndTapsAndKeysGoThroughInput) {
  Demo d;
  // Play: 400 x 200 design units, 300 above the centre; the canvas scale is 0.5 at 540 x 960.
  const json play = d.Button("/Canvas/Menu/Play");
  ASSERT_TRUE(play.is_object());
  EXPECT_EQ(play["label"], "Play");
  EXPECT_EQ(play["interactable"], true);
  EXPECT_DOUBLE_EQ(play["x"].get<double>(), 170);
  EXPECT_DOUBLE_EQ(play["y"].get<double>(), 280);
  EXPECT_DOUBLE_EQ(play["w"].get<double>(), 200);
  EXPECT_DOUBLE_EQ(play["h"].get<double>(), 100);
  const json locked = d.Button("/Canvas/Menu/LockedPanel/Locked");
  EXPECT_EQ(locked["interactable"], false);
  // Rows scrolled out of the list's viewport are not listed.
  EXPECT_TRUE(d.Button("/Canvas/List/Content/Row0").is_object());
  EXPECT_TRUE(d.Button("/Canvas/List/Content/Row7").is_null());

  // A tap is queued and takes effect in the next frame.
  const double cx = 270, cy = 330;
  EXPECT_EQ(d.Ask({{"cmd", "tap"}, {"x", cx}, {"y", cy}})["ok"], true);
  EXPECT_EQ(d.Demo_()["playClicks"], 0);
  d.Ask({{"cmd", "advance"}, {"seconds", 0.1}});
  EXPECT_EQ(d.Demo_()["playClicks"], 1);
  d.TapCentre(locked);
  EXPECT_EQ(d.Demo_()["lockedClicks"], 0);

  EXPECT_EQ(d.Ask({{"cmd", "key"}, {"key", "back"}})["ok"], true);
  d.Ask({{"cmd", "advance"}, {"seconds", 0.1}});
  EXPECT_EQ(d.Demo_()["backs"], 1);

  for (const char* bad : {R"({"cmd":"tap","x":"left","y":3})", R"({"cmd":"key"})", R"({"cmd":"key","key":"nokey"})",
                          R"({"cmd":"pause","paused":"yes"})", R"({"cmd":"screenshot"})"}) {
    EXPECT_TRUE(d.app->WriteLine(bad));
    auto answer = json::parse(d.app->ReadLine().value_or("{}"), nullptr, false);
    EXPECT_EQ(answer["ok"], false) << bad;
  }

  EXPECT_EQ(d.Ask({{"cmd", "pause"}, {"paused", true}})["paused"], true);
  EXPECT_EQ(d.Ask({{"cmd", "state"}})["paused"], true);
  d.Ask({{"cmd", "pause"}, {"paused", false}});
  EXPECT_EQ(d.Demo_()["pauses"], 1);
  EXPECT_EQ(d.Demo_()["resumes"], 1);
  d.Quit();
}

TEST(UiAutomation, ScreenshotIsAPngOfTheDrawnFrame) {
  Demo d;
  const std::string path = (d.data.Path() / "shot.png").string();
  const json answer = d.Ask({{"cmd", "screenshot"}, {"path", path}});
  EXPECT_EQ(answer["ok"], true) << answer.dump();
  ASSERT_TRUE(std::filesystem::exists(path));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  ASSERT_NE(rgb, nullptr);
  EXPECT_EQ(rgb->w, 540);
  EXPECT_EQ(rgb->h, 960);
  const auto pixel = [&](int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // The green Play button's left edge (clear of its label) and the dark blue background.
  EXPECT_EQ(pixel(180, 330), (std::array<int, 3>{0, 255, 0}));
  const auto bg = pixel(20, 20);
  EXPECT_NEAR(bg[0], 26, 2);
  EXPECT_NEAR(bg[1], 51, 2);
  EXPECT_NEAR(bg[2], 77, 2);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(loaded);

  const json bad = d.Ask({{"cmd", "screenshot"}, {"path", (d.data.Path() / "no" / "such" / "x.png").string()}});
  EXPECT_EQ(bad["ok"], false);
  d.Quit();
}

TEST(UiAutomation, VideoOverlayBlocksTheScreenAndRewardsOnlyWhenWatched) {
  Demo d;
  for (bool waitFull : {false, true}) {
    d.TapCentre(d.Button("/Canvas/Menu/ShowAd"));
    d.Ask({{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_EQ(d.Ask({{"cmd", "state"}})["adOverlay"], true);
    // The overlay covers the menu: Play does not click through it.
    d.Ask({{"cmd", "tap"}, {"x", 270}, {"y", 330}});
    d.Ask({{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_EQ(d.Demo_()["playClicks"], 0);
    if (waitFull) d.Ask({{"cmd", "advance"}, {"seconds", 5.5}});
    d.TapCentre(d.Button("/AdOverlay/Close"));
    d.Ask({{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_EQ(d.Ask({{"cmd", "state"}})["adOverlay"], false);
  }
  EXPECT_EQ(d.Demo_()["adResults"], (json::array({false, true})));
  d.Quit();
}

TEST(UiAutomation, RowsInsideTheListViewportTakeTaps) {
  Demo d;
  // A row in view clicks; rows below the viewport are not listed.
  d.TapCentre(d.Button("/Canvas/List/Content/Row0"));
  EXPECT_EQ(d.Demo_()["rowClicks"], 1);
  EXPECT_TRUE(d.Button("/Canvas/List/Content/Row7").is_null());
  d.Quit();
}

}  // namespace

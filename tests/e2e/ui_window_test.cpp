// The windowed build under a virtual X display: it opens, draws, follows a resize (screen size,
// canvas and button rectangles), pauses on minimise and focus loss, and closes cleanly. Skipped where xvfb-run is not installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/process.h"
#include "tests/support/test_support.h"

namespace {

using nlohmann::json;

TEST(UiWindow, OpensResizesAndClosesUnderXvfb) {
  if (!std::filesystem::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  qrvtest::TempDir data;
  const std::string shot = (data.Path() / "window.png").string();
  std::string input;
  for (const json& cmd : {json{{"cmd", "advance"}, {"seconds", 0.2}}, json{{"cmd", "state"}},
                          json{{"cmd", "window_size"}, {"w", 400}, {"h", 700}}, json{{"cmd", "advance"}, {"seconds", 0.3}},
                          json{{"cmd", "state"}}, json{{"cmd", "screenshot"}, {"path", shot}},
                          json{{"cmd", "window_event"}, {"event", "minimized"}}, json{{"cmd", "advance"}, {"seconds", 0.1}},
                          json{{"cmd", "state"}},
                          json{{"cmd", "window_event"}, {"event", "restored"}}, json{{"cmd", "advance"}, {"seconds", 0.1}},
                          json{{"cmd", "window_event"}, {"event", "focus_lost"}}, json{{"cmd", "advance"}, {"seconds", 0.1}},
                          json{{"cmd", "window_event"}, {"event", "focus_gained"}}, json{{"cmd", "advance"}, {"seconds", 0.1}},
                          json{{"cmd", "state"}}, json{{"cmd", "quit"}}})
    input += cmd.dump() + "\n";
  // The tests' offscreen video driver must not reach the windowed run.
  const auto r = qrvtest::Run({"/usr/bin/xvfb-run", "-a", QRV_UI_DEMO, "--automation", "--data-dir", data.Str(),
                               "--assets", QRV_TEST_ASSET_DIR},
                              {}, {"SDL_VIDEODRIVER"}, input);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::istringstream lines(r.out);
  std::vector<json> answers;
  for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line, nullptr, false));
  ASSERT_EQ(answers.size(), 17u) << r.out;
  for (const auto& a : answers) EXPECT_EQ(a["ok"], true) << a.dump();
  // By default the largest 9:16 window the desktop holds (on xvfb-run's 1280 x 1024 display, 549 x
  // 976 inside the room left for a window frame), then 400 x 700.
  const int openW = answers[1]["screenSize"]["w"], openH = answers[1]["screenSize"]["h"];
  EXPECT_NEAR(openW * 16.0 / 9.0, openH, 2.0) << "the reference shape";
  EXPECT_GT(openH, 900) << "as large as the desktop holds";
  EXPECT_EQ(answers[4]["screenSize"], (json{{"w", 400}, {"h", 700}}));
  // The canvas followed: Play is 400 x 200 design units at the new scale (700 / 1920).
  bool sawPlay = false;
  for (const auto& b : answers[4]["buttons"]) {
    if (b["path"] != "/Canvas/Menu/Play") continue;
    sawPlay = true;
    EXPECT_NEAR(b["w"].get<double>(), 400 * 700.0 / 1920, 0.01);
  }
  EXPECT_TRUE(sawPlay);
  EXPECT_EQ(answers[5]["width"], 400);
  EXPECT_TRUE(std::filesystem::exists(shot));
  // Minimising pauses, restoring resumes; so do focus loss and return.
  EXPECT_EQ(answers[8]["paused"], true);
  EXPECT_EQ(answers[15]["paused"], false);
  EXPECT_EQ(answers[15]["demo"]["pauses"], 2);
  EXPECT_EQ(answers[15]["demo"]["resumes"], 2);
}

}  // namespace

namespace {

// A window made smaller than the game can be used in goes back to the minimum size, whether the
// resize came through SDL (which knows the minimum) or straight from the window system (which,
// without a window manager, does not).
TEST(UiWindow, KeepsItsMinimumSizeUnderXvfb) {
  if (!std::filesystem::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  struct Case {
    const char* cmd;
    int w, h;
    json expected;
  };
  const std::vector<Case> cases = {
      {"window_size", 200, 150, {{"w", 360}, {"h", 640}}},
      {"x_window_size", 200, 150, {{"w", 360}, {"h", 640}}},
      {"x_window_size", 300, 900, {{"w", 360}, {"h", 900}}},
      {"x_window_size", 800, 500, {{"w", 800}, {"h", 640}}},
      {"x_window_size", 500, 800, {{"w", 500}, {"h", 800}}},
  };
  qrvtest::TempDir data;
  std::string input = json{{"cmd", "advance"}, {"seconds", 0.2}}.dump() + "\n";
  for (const Case& c : cases)
    for (const json& cmd : {json{{"cmd", c.cmd}, {"w", c.w}, {"h", c.h}}, json{{"cmd", "advance"}, {"seconds", 0.3}},
                            json{{"cmd", "state"}}})
      input += cmd.dump() + "\n";
  input += json{{"cmd", "quit"}}.dump() + "\n";
  const auto r = qrvtest::Run({"/usr/bin/xvfb-run", "-a", QRV_UI_DEMO, "--automation", "--data-dir", data.Str(),
                               "--assets", QRV_TEST_ASSET_DIR},
                              {}, {"SDL_VIDEODRIVER"}, input);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::istringstream lines(r.out);
  std::vector<json> answers;
  for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line, nullptr, false));
  ASSERT_EQ(answers.size(), 2 + 3 * cases.size()) << r.out;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const json& state = answers[1 + 3 * i + 2];
    EXPECT_EQ(state["ok"], true) << state.dump();
    EXPECT_EQ(state["screenSize"], cases[i].expected) << cases[i].cmd << " " << cases[i].w << "x" << cases[i].h;
  }
}

}  // namespace

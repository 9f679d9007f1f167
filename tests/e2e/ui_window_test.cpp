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
  // A 540 x 960 window by default, then 400 x 700.
  EXPECT_EQ(answers[1]["screenSize"], (json{{"w", 540}, {"h", 960}}));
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

// A window made smaller than the game can be used in stays at the minimum size.
TEST(UiWindow, KeepsItsMinimumSizeUnderXvfb) {
  if (!std::filesystem::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  qrvtest::TempDir data;
  std::string input;
  for (const json& cmd : {json{{"cmd", "advance"}, {"seconds", 0.2}}, json{{"cmd", "window_size"}, {"w", 200}, {"h", 150}},
                          json{{"cmd", "advance"}, {"seconds", 0.3}}, json{{"cmd", "state"}}, json{{"cmd", "quit"}}})
    input += cmd.dump() + "\n";
  const auto r = qrvtest::Run({"/usr/bin/xvfb-run", "-a", QRV_UI_DEMO, "--automation", "--data-dir", data.Str(),
                               "--assets", QRV_TEST_ASSET_DIR},
                              {}, {"SDL_VIDEODRIVER"}, input);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::istringstream lines(r.out);
  std::vector<json> answers;
  for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line, nullptr, false));
  ASSERT_EQ(answers.size(), 5u) << r.out;
  EXPECT_EQ(answers[3]["screenSize"], (json{{"w", 360}, {"h", 640}})) << answers[3].dump();
}

}  // namespace

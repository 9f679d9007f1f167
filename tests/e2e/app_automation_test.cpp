// The real game binary, driven from outside: options, automation answers, the quit path.
#include <gtest/gtest.h>

#include <csignal>
#include <nlohmann/json.hpp>

#include "tests/e2e/checked_game.h"
#include "tests/support/process.h"
#include "tests/support/test_support.h"

namespace {

using e2echecked::Game;
using e2echecked::json;

// A game on a fresh data folder, seeded 5.
struct Session {
  qrvtest::TempDir data;
  Game game{data.Path(), data.Path() / "stderr.log", Seeded()};

  static e2echecked::Setup Seeded() {
    e2echecked::Setup setup;
    setup.seed = 5;
    return setup;
  }
  json Ask(const std::string& line) { return game.AskLine(line); }
};

TEST(AppAutomation, AdvanceMovesTimeOnlyWhenToldAndStateReportsIt) {
  Session s;
  EXPECT_NEAR(s.Ask(R"({"cmd":"state"})")["time"].get<double>(), 0.0, 1e-9);
  auto adv = s.Ask(R"({"cmd":"advance","seconds":1.5})");
  EXPECT_EQ(adv["ok"], true);
  EXPECT_NEAR(adv["time"].get<double>(), 1.5, 1e-6);
  auto state = s.Ask(R"({"cmd":"state"})");
  EXPECT_EQ(state["ok"], true);
  EXPECT_NEAR(state["time"].get<double>(), 1.5, 1e-6);
  s.game.Quit();
}

TEST(AppAutomation, BadLinesAnswerAnErrorAndTheSessionGoesOn) {
  Session s;
  struct Case { const char* line; };
  for (Case c : {Case{"this is not json"}, Case{R"({"cmd":"fly"})"}, Case{R"([1,2])"},
                 Case{R"({"cmd":"advance","seconds":"soon"})"}, Case{R"({"cmd":"advance","seconds":-1})"},
                 Case{R"({"cmd":"advance","seconds":9.2e16})"}, Case{R"({"cmd":"play","level":4294967297})"},
                 Case{R"({"cmd":"play","level":0})"}, Case{R"({"cmd":"play","daily":"yes"})"},
                 Case{R"({"cmd":"play","daily":1})"}, Case{R"({"cmd":"play","level":"3"})"},
                 Case{R"({"cmd":"screenshot","path":"/dev/full"})"}}) {
    auto answer = s.Ask(c.line);
    EXPECT_EQ(answer["ok"], false) << c.line;
    EXPECT_TRUE(answer["error"].is_string()) << c.line;
  }
  // Nothing was played, and no time went by.
  const json state = s.Ask(R"({"cmd":"state"})");
  EXPECT_TRUE(state["level"].is_null()) << state["level"];
  EXPECT_EQ(state["time"], 0.0);
  EXPECT_EQ(s.Ask(R"({"cmd":"advance","seconds":0.5})")["ok"], true);
  s.game.Quit();
}

TEST(AppAutomation, EndOfInputQuitsCleanly) {
  Session s;
  s.game.process->CloseInput();
  EXPECT_EQ(s.game.Exit(), 0);
}

// A stop from the system (SIGTERM, Ctrl-C's SIGINT, or the SIGHUP of a closed terminal) ends the
// game through its quit path at the next frame, and it exits 0; uncaught, the signal would end it
// at once (status 128 + the signal).
TEST(AppAutomation, EveryStopSignalRunsTheQuitPath) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    Session s;
    EXPECT_EQ(s.game.State()["screen"], "menu");
    s.game.process->Kill(signal);
    s.game.AskAfterExit({{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_EQ(s.game.Exit(), 0) << "signal " << signal;
  }
}

TEST(AppOptions, NoDisplayGivesOneClearLineNamingHeadless) {
  qrvtest::TempDir data;
  auto r = qrvtest::Run({QRV_BINARY, "--data-dir", data.Str()}, {}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(AppOptions, BadArgumentsAreRefusedWithUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {"--screen", "x"},          {"--seed", "x"},           {"--dpi", "nan"},
      {"--dpi", "inf"},           {"--safe-area", "garbage"}, {"--safe-area", "-100,-100,5,5"},
      {"--safe-area", "0,0,1080,1921"},
  };
  for (const auto& bad : cases) {
    std::vector<std::string> args{QRV_BINARY, "--headless"};
    args.insert(args.end(), bad.begin(), bad.end());
    auto r = qrvtest::Run(args);
    EXPECT_EQ(r.exitCode, 2) << bad[0] << " " << bad[1];
    EXPECT_NE(r.err.find("usage"), std::string::npos) << bad[0] << " " << bad[1];
  }
}

}  // namespace

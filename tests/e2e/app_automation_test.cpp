// The real game binary, driven from outside: options, automation answers, the quit path.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/process.h"
#include "tests/support/test_support.h"

namespace {

using nlohmann::json;
using qrvtest::ChildProcess;

struct Session {
  qrvtest::TempDir data;
  std::unique_ptr<ChildProcess> game;

  explicit Session(std::vector<std::string> extra = {}) {
    std::vector<std::string> args{QRV_BINARY, "--headless", "--automation", "--data-dir", data.Str(), "--seed", "5"};
    args.insert(args.end(), extra.begin(), extra.end());
    game = ChildProcess::Spawn(args, {}, data.Str() + "/stderr.log");
  }
  json Ask(const std::string& line) {
    EXPECT_TRUE(game->WriteLine(line));
    auto answer = game->ReadLine();
    if (!answer) {
      ADD_FAILURE() << "no answer to " << line;
      return json{};
    }
    auto j = json::parse(*answer, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << *answer;
    return j;
  }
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
  EXPECT_EQ(s.Ask(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(s.game->Wait(), 0);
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
  EXPECT_EQ(s.Ask(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(s.game->Wait(), 0);
}

TEST(AppAutomation, EndOfInputQuitsCleanly) {
  Session s;
  s.game->CloseInput();
  EXPECT_EQ(s.game->Wait(), 0);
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

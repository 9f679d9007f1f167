#pragma once
// The real game binary driven through its automation channel with every answer checked: each
// line gets an answer that is JSON, and advancing and quitting succeed. Its log goes to a file of
// its own, which need not be in the data folder (a folder under test may not be writable).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace e2echecked {

using nlohmann::json;
using qrvtest::ChildProcess;

struct Game {
  std::unique_ptr<ChildProcess> process;

  // `extra` options follow the driver's own (a screen size, a safe area). `launch` starts the
  // game: the build's binary, or another command ending in a binary (an installed one).
  explicit Game(const std::filesystem::path& data, const std::filesystem::path& log,
                const std::vector<std::string>& extra = {}, std::vector<std::string> launch = {QRV_BINARY}) {
    std::vector<std::string> args = std::move(launch);
    args.insert(args.end(), {"--headless", "--automation", "--data-dir", data.string(), "--seed", "3"});
    args.insert(args.end(), extra.begin(), extra.end());
    process = ChildProcess::Spawn(args, {}, log.string());
  }
  json Ask(const json& request) {
    EXPECT_TRUE(process->WriteLine(request.dump()));
    auto line = process->ReadLine();
    if (!line) {
      ADD_FAILURE() << "no answer to " << request.dump();
      return json::object();
    }
    json answer = json::parse(*line, nullptr, false);
    EXPECT_FALSE(answer.is_discarded()) << *line;
    return answer;
  }
  json State() { return Ask({{"cmd", "state"}}); }
  void Advance(double seconds) { EXPECT_EQ(Ask({{"cmd", "advance"}, {"seconds", seconds}})["ok"], true); }
  // Taps the button with this label (or whose path ends with it); false when none is on screen.
  bool Tap(const std::string& label) {
    const json state = State();
    for (const json& b : state["buttons"]) {
      const std::string path = b["path"];
      if (b["label"] != label && !path.ends_with("/" + label)) continue;
      const double x = b["x"].get<double>() + b["w"].get<double>() / 2,
                   y = b["y"].get<double>() + b["h"].get<double>() / 2;
      return Ask({{"cmd", "tap"}, {"x", x}, {"y", y}})["ok"] == true;
    }
    return false;
  }
  void Quit() {
    EXPECT_EQ(Ask({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(process->Wait(), 0);
  }
};

}  // namespace e2echecked

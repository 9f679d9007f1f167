#pragma once
// Drives the real game binary through its automation channel for the screen tests: taps by
// button label or path, and wins a level by spelling its words with the balls that carry them.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace screense2e {

using nlohmann::json;
using qrvtest::ChildProcess;

class Game {
 public:
  explicit Game(const std::string& dataDir, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args{QRV_BINARY, "--headless", "--automation", "--data-dir", dataDir, "--seed", "3"};
    args.insert(args.end(), extra.begin(), extra.end());
    // No advert ever fills, so none covers the screens these tests walk through.
    game_ = ChildProcess::Spawn(args, {{"QRV_AD_FILL_SECONDS", "10000000"}}, dataDir + "/stderr.log");
  }
  json Ask(const json& request) {
    EXPECT_TRUE(game_->WriteLine(request.dump()));
    auto answer = game_->ReadLine();
    if (!answer) {
      ADD_FAILURE() << "no answer to " << request.dump();
      return json::object();
    }
    return json::parse(*answer, nullptr, false);
  }
  json State() { return Ask({{"cmd", "state"}}); }
  void Advance(double seconds) { Ask({{"cmd", "advance"}, {"seconds", seconds}}); }
  void Back() { Ask({{"cmd", "key"}, {"key", "back"}}); }
  void TapAt(double x, double y) { Ask({{"cmd", "tap"}, {"x", x}, {"y", y}}); }
  // Taps the centre of the first listed button with this label (and, when given, a path that
  // contains `path`); false when there is none.
  bool Tap(const std::string& label, const std::string& path = "") {
    const json state = State();
    for (const json& b : state["buttons"]) {
      if (b["label"] != label) continue;
      if (!path.empty() && b["path"].get<std::string>().find(path) == std::string::npos) continue;
      TapAt(b["x"].get<double>() + b["w"].get<double>() / 2, b["y"].get<double>() + b["h"].get<double>() / 2);
      return true;
    }
    ADD_FAILURE() << "no button " << label << " " << path;
    return false;
  }
  bool TapPath(const std::string& path) {
    const json state = State();
    for (const json& b : state["buttons"]) {
      if (b["path"].get<std::string>().find(path) == std::string::npos) continue;
      TapAt(b["x"].get<double>() + b["w"].get<double>() / 2, b["y"].get<double>() + b["h"].get<double>() / 2);
      return true;
    }
    ADD_FAILURE() << "no button at " << path;
    return false;
  }
  static bool Open(const json& state, const std::string& popup) {
    const json& ids = state["popups"];
    return std::find(ids.begin(), ids.end(), popup) != ids.end();
  }
  int Quit() {
    Ask({{"cmd", "quit"}});
    return game_->Wait();
  }
  // For a game that has ended its session: the answer to one more line, if any comes.
  std::optional<std::string> AskAfterExit(const json& request) {
    game_->WriteLine(request.dump());
    return game_->ReadLine(std::chrono::seconds(5));
  }
  int Exit() { return game_->Wait(); }
  // Ends the game at once, as a crash or the system would: no quit path runs.
  int Kill() {
    game_->Kill(SIGKILL);
    return game_->Wait();
  }

  void Screenshot(const std::string& path) {
    const json answer = Ask({{"cmd", "screenshot"}, {"path", path}});
    EXPECT_EQ(answer["ok"], true) << answer.dump();
    // The file must be a PNG that decodes to the frame's size.
    SDL_Surface* picture = IMG_Load(path.c_str());
    ASSERT_NE(picture, nullptr) << path << ": " << IMG_GetError();
    EXPECT_EQ(picture->w, answer.value("width", -1));
    EXPECT_EQ(picture->h, answer.value("height", -1));
    SDL_FreeSurface(picture);
  }

  // Closes the help popup when it is open; true when it was.
  bool CloseHelp() {
    if (!Open(State(), "help")) return false;
    Tap("GOT IT");
    Advance(0.5);
    return true;
  }

  // Taps the balls of one unfound word of the board; false when no word can be spelled now.
  bool SpellOneWord() {
    const json s = State();
    for (const json& w : s["level"]["words"]) {
      if (w["found"].get<bool>()) continue;
      std::vector<int> pick;
      if (!Spell(s["balls"], w["word"].get<std::string>(), pick)) continue;
      for (int i : pick) {
        TapAt(s["balls"][i]["x"].get<double>(), s["balls"][i]["y"].get<double>());
        Advance(0.05);
      }
      return true;
    }
    return false;
  }

  // Spells every unfound word until the level-complete popup opens.
  bool WinLevel() {
    for (int round = 0; round < 40; ++round) {
      if (Open(State(), "win")) return true;
      if (CloseHelp()) continue;
      Advance(SpellOneWord() ? 0.8 : 0.5);
    }
    return Open(State(), "win");
  }

 private:
  // Balls whose pieces, in order, make `word` (each ball once).
  static bool Spell(const json& balls, const std::string& word, std::vector<int>& pick) {
    if (word.empty()) return !pick.empty();
    for (int i = 0; i < static_cast<int>(balls.size()); ++i) {
      if (std::find(pick.begin(), pick.end(), i) != pick.end() || balls[i]["selected"].get<bool>()) continue;
      const std::string piece = balls[i]["piece"];
      if (piece.empty() || word.rfind(piece, 0) != 0) continue;
      pick.push_back(i);
      if (Spell(balls, word.substr(piece.size()), pick)) return true;
      pick.pop_back();
    }
    return false;
  }

  std::unique_ptr<ChildProcess> game_;
};

}  // namespace screense2e

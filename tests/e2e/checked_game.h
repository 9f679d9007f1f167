#pragma once
// The one driver of the real game binary for the end-to-end tests: it starts the game headless
// under automation and checks every answer (each line gets an answer that is JSON; advancing and
// quitting succeed). On top of the commands it taps buttons by label or path, takes the first-run
// daily gift, wins a level by spelling its words with the balls that carry them, and checks that
// a screenshot is a PNG of the frame. Its log goes to a file of its own, which need not be in the
// data folder (a folder under test may not be writable).
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/process.h"

namespace e2echecked {

using nlohmann::json;
using qrvtest::ChildProcess;

// How a game starts beyond its data folder and log.
struct Setup {
  int seed = 3;
  // False: the simulated advert network never fills a request, so no advert covers a screen.
  bool adverts = true;
  std::vector<std::string> options;  // more command-line options, after the driver's own
  std::map<std::string, std::string> env;  // added to its environment
  // The command that starts the game, ending in its binary (an installed one, say); empty: the
  // build's binary.
  std::vector<std::string> launch;
};

// A game started with these extra options.
inline Setup Options(std::vector<std::string> options) {
  Setup setup;
  setup.options = std::move(options);
  return setup;
}

// A game in which no advert ever shows, started with these extra options.
inline Setup NoAdverts(std::vector<std::string> options = {}) {
  Setup setup = Options(std::move(options));
  setup.adverts = false;
  return setup;
}

class Game {
 public:
  // `extra` options follow the driver's own (a screen size, a safe area).
  Game(const std::filesystem::path& data, const std::filesystem::path& log, const std::vector<std::string>& extra)
      : Game(data, log, Options(extra)) {}
  Game(const std::filesystem::path& data, const std::filesystem::path& log, const Setup& setup = {}) {
    std::vector<std::string> args = setup.launch.empty() ? std::vector<std::string>{QRV_BINARY} : setup.launch;
    args.insert(args.end(), {"--headless", "--automation", "--data-dir", data.string(), "--seed", std::to_string(setup.seed)});
    args.insert(args.end(), setup.options.begin(), setup.options.end());
    if (!setup.adverts) args.insert(args.end(), {"--ad-fill-seconds", "10000000"});
    process = ChildProcess::Spawn(args, setup.env, log.string());
  }

  // One command and its answer, which must be a JSON line.
  json Ask(const json& request) { return AskLine(request.dump()); }
  // One line as written (it need not be a command, or JSON) and its answer.
  json AskLine(const std::string& line) {
    EXPECT_TRUE(process->WriteLine(line));
    auto answer = process->ReadLine();
    if (!answer) {
      ADD_FAILURE() << "no answer to " << line;
      return json::object();
    }
    json parsed = json::parse(*answer, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << *answer;
    if (answered) answered(line, *answer);
    return parsed;
  }
  json State() { return Ask({{"cmd", "state"}}); }
  void Advance(double seconds) { EXPECT_EQ(Ask({{"cmd", "advance"}, {"seconds", seconds}})["ok"], true); }
  void Back() { EXPECT_EQ(Ask({{"cmd", "key"}, {"key", "back"}})["ok"], true); }
  void TapAt(double x, double y) { EXPECT_EQ(Ask({{"cmd", "tap"}, {"x", x}, {"y", y}})["ok"], true); }

  // Taps the first listed button with this label (or whose path ends with it); false when none
  // is on screen.
  bool Tap(const std::string& label) {
    return TapFirst([&](const json& b) {
      return b["label"] == label || b["path"].get<std::string>().ends_with("/" + label);
    });
  }
  // Taps the first listed button with this label whose path contains `pathPart`.
  bool Tap(const std::string& label, const std::string& pathPart) {
    return TapFirst([&](const json& b) {
      return b["label"] == label && b["path"].get<std::string>().find(pathPart) != std::string::npos;
    });
  }
  // Taps the first listed button whose path contains `pathPart`.
  bool TapPath(const std::string& pathPart) {
    return TapFirst([&](const json& b) { return b["path"].get<std::string>().find(pathPart) != std::string::npos; });
  }

  static bool Open(const json& state, const std::string& popup) {
    const json& ids = state["popups"];
    return std::find(ids.begin(), ids.end(), popup) != ids.end();
  }

  // Runs the normal quit path; the game must answer and exit 0.
  void Quit() {
    EXPECT_EQ(Ask({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(process->Wait(), 0);
  }
  // For a game that has ended its session: the answer to one more line, if any comes.
  std::optional<std::string> AskAfterExit(const json& request) {
    process->WriteLine(request.dump());
    return process->ReadLine(std::chrono::seconds(5));
  }
  int Exit() { return process->Wait(); }
  // Ends the game at once, as a crash or the system would: no quit path runs.
  int Kill() {
    process->Kill(SIGKILL);
    return process->Wait();
  }

  // Writes the frame to `path`; the file must be a PNG that decodes to the frame's size.
  void Screenshot(const std::string& path) {
    const json answer = Ask({{"cmd", "screenshot"}, {"path", path}});
    EXPECT_EQ(answer["ok"], true) << answer.dump();
    SDL_Surface* picture = IMG_Load(path.c_str());
    ASSERT_NE(picture, nullptr) << path << ": " << IMG_GetError();
    EXPECT_EQ(picture->w, answer.value("width", -1));
    EXPECT_EQ(picture->h, answer.value("height", -1));
    SDL_FreeSurface(picture);
  }

  // A first run opens the daily gift on the menu: takes it (the coins fly) and closes it. False
  // when it is not open.
  bool TakeDailyGift() {
    if (!Open(State(), "gift")) return false;
    EXPECT_TRUE(TapPath("GiftButton"));
    Advance(1.5);
    EXPECT_TRUE(Tap("THANKS"));
    Advance(1);
    return true;
  }

  // Closes the help popup when it is open; true when it was.
  bool CloseHelp() {
    if (!Open(State(), "help")) return false;
    EXPECT_TRUE(Tap("GOT IT"));
    Advance(0.5);
    return true;
  }

  // Starts a level (0: the last unlocked one, -1: the daily puzzle), closes the help when it
  // opens, and waits for the balls to land on the board.
  void PlayLevel(int level) {
    json ask = {{"cmd", "play"}};
    if (level > 0) ask["level"] = level;
    if (level < 0) ask["daily"] = true;
    EXPECT_EQ(Ask(ask)["ok"], true);
    Advance(2.3);
    CloseHelp();
    Advance(1.5);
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

  std::unique_ptr<ChildProcess> process;
  // Told each line once it is answered, with its answer as written (a test that replays a
  // session records them, or paces it).
  std::function<void(const std::string& line, const std::string& answer)> answered;

 private:
  template <class Match>
  bool TapFirst(Match match) {
    const json state = State();
    for (const json& b : state["buttons"]) {
      if (!match(b)) continue;
      const double x = b["x"].get<double>() + b["w"].get<double>() / 2,
                   y = b["y"].get<double>() + b["h"].get<double>() / 2;
      return Ask({{"cmd", "tap"}, {"x", x}, {"y", y}})["ok"] == true;
    }
    return false;
  }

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
};

}  // namespace e2echecked

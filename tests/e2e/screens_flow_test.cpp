// The whole game around the field, driven through the real binary from a fresh start: the gift,
// Play, winning level 1, Next, the level chooser, the settings and what survives a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/test_support.h"

namespace {

using nlohmann::json;
using qrvtest::ChildProcess;

class Game {
 public:
  explicit Game(const std::string& dataDir) {
    game_ = ChildProcess::Spawn({QRV_BINARY, "--headless", "--automation", "--data-dir", dataDir, "--seed", "3"}, {},
                                dataDir + "/stderr.log");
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

  // Spells every unfound word of the board with the balls that carry its pieces.
  bool WinLevel() {
    for (int round = 0; round < 40; ++round) {
      json s = State();
      if (Open(s, "win")) return true;
      if (Open(s, "help")) {
        Tap("GOT IT");
        Advance(0.5);
        continue;
      }
      bool tapped = false;
      for (const json& w : s["level"]["words"]) {
        if (w["found"].get<bool>()) continue;
        std::vector<int> pick;
        if (Spell(s["balls"], w["word"].get<std::string>(), pick)) {
          for (int i : pick) {
            TapAt(s["balls"][i]["x"].get<double>(), s["balls"][i]["y"].get<double>());
            Advance(0.05);
          }
          tapped = true;
          break;
        }
      }
      Advance(tapped ? 0.8 : 0.5);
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

TEST(ScreensFlow, FromAFreshStartThroughTwoLevelsTheChooserAndTheSettings) {
  qrvtest::TempDir data;
  {
    Game g(data.Str());
    g.Advance(3);
    json s = g.State();
    EXPECT_EQ(s["screen"], "menu");
    ASSERT_EQ(s["popups"], json::array({"gift"})) << s.dump();
    g.TapPath("GiftButton");
    g.Advance(1.5);
    g.Tap("THANKS");
    g.Advance(1);
    s = g.State();
    EXPECT_EQ(s["popups"], json::array());
    EXPECT_GT(s["coins"].get<int>(), 200);

    ASSERT_TRUE(g.Tap("PLAY"));
    g.Advance(3.5);
    s = g.State();
    EXPECT_EQ(s["screen"], "game");
    EXPECT_EQ(s["level"]["id"], 1);
    ASSERT_TRUE(g.WinLevel());
    g.Advance(1);
    EXPECT_EQ(g.State()["lastLevel"], 2);
    g.Tap("NEXT");
    g.Advance(3);
    s = g.State();
    EXPECT_EQ(s["screen"], "game");
    EXPECT_EQ(s["level"]["id"], 2);
    EXPECT_EQ(s["popups"], json::array());

    g.Back();  // to the menu, where Play was pressed
    g.Advance(2);  // the menu's buttons pop in
    EXPECT_EQ(g.State()["screen"], "menu");
    g.Tap("LEVELS");
    g.Advance(0.5);
    EXPECT_EQ(g.State()["screen"], "levels");
    g.TapPath("PackScroll/Content/list_item/PackItem/Header");
    g.Advance(1);
    g.Tap("1", "PackScroll");
    g.Advance(0.5);
    s = g.State();
    EXPECT_EQ(s["screen"], "game");
    EXPECT_EQ(s["level"]["id"], 1);

    g.Tap("Settings", "GameScreen");
    g.Advance(0.5);
    ASSERT_TRUE(Game::Open(g.State(), "setting"));
    g.Tap("Sound", "SettingPopup");
    g.Advance(0.2);
    EXPECT_EQ(g.State()["settings"]["muteSound"], true);
    EXPECT_EQ(g.Quit(), 0);
  }
  Game again(data.Str());
  again.Advance(0.5);
  json s = again.State();
  EXPECT_EQ(s["settings"]["muteSound"], true);
  EXPECT_EQ(s["lastLevel"], 2);
  EXPECT_EQ(s["screen"], "menu");
  EXPECT_EQ(again.Quit(), 0);
}

// The back key: back one screen at a time, and on the menu the game quits with "Quit Game".
TEST(ScreensFlow, BackKeyGoesBackThenQuitsOnTheMenu) {
  qrvtest::TempDir data;
  Game g(data.Str());
  g.Advance(1.8);  // the menu's buttons pop in; the gift opens at 2 s
  g.Tap("THEMES");
  g.Advance(0.5);
  EXPECT_EQ(g.State()["screen"], "themes");
  g.Back();
  g.Advance(0.5);
  EXPECT_EQ(g.State()["screen"], "menu");
  g.Back();
  g.Advance(0.2);
  std::ifstream in(data.Path() / "stderr.log");
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("Quit Game"), std::string::npos);
  EXPECT_EQ(g.Quit(), 0);
}

}  // namespace

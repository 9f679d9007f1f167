// The real game scene at rest draws nothing: on the menu and in play with the pile settled, frames
// change nothing drawn and the scene has nothing due soon; what the player does (a tap, a popup)
// marks frames changed again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/application.h"
#include "engine/log/log.h"
#include "game/app/game_app.h"
#include "tests/support/test_support.h"

namespace {

using nlohmann::json;

// Boots the whole game headless with a fixed seed, then drives it two ways: JSON commands for taps
// and waiting, and direct steps where each frame has to be inspected.
class IdleGame : public ::testing::Test {
 protected:
  IdleGame() : app_(Options()) {
    engine::Log::SetConsoleEnabled(false);
    std::string error;
    if (!app_.Open(error)) ADD_FAILURE() << error;
    game::BuildGame(app_);
  }
  engine::AppOptions Options() {
    engine::AppOptions o;
    o.headless = true;
    o.seed = 3;
    o.dataDir = dir_.Str();
    o.assetDir = QRV_TEST_ASSET_DIR;
    return o;
  }
  // Sends one command as a line of JSON; a reply that isn't JSON makes parse throw, which fails
  // the test.
  json Ask(const json& request) { return json::parse(app_.Automation().HandleLine(request.dump())); }
  void Advance(double seconds) { Ask({{"cmd", "advance"}, {"seconds", seconds}}); }
  // Frames of the next `seconds` that changed something drawn.
  int ChangedFrames(double seconds) {
    int changed = 0;
    // The cast drops a fraction of a step, so a span shorter than one step runs no frame and
    // returns 0.
    const int frames = static_cast<int>(seconds / engine::Application::kHeadlessStep);
    for (int i = 0; i < frames; ++i) {
      app_.Step(engine::Application::kHeadlessStep);
      if (app_.GetScene().FrameChanged()) ++changed;
    }
    return changed;
  }
  // Taps the centre of the first button whose path contains the text: x 100 and w 40 give 120. The
  // state is asked for anew because the buttons on show change between calls.
  bool TapButton(const std::string& pathPart) {
    const json state = Ask({{"cmd", "state"}});
    for (const json& b : state["buttons"])
      if (b["path"].get<std::string>().find(pathPart) != std::string::npos) {
        Ask({{"cmd", "tap"},
             {"x", b["x"].get<double>() + b["w"].get<double>() / 2},
             {"y", b["y"].get<double>() + b["h"].get<double>() / 2}});
        return true;
      }
    return false;
  }

  // Needs the whole label to match, unlike TapButton.
  bool TapLabel(const std::string& label) {
    const json state = Ask({{"cmd", "state"}});
    for (const json& b : state["buttons"])
      if (b["label"] == label) {
        Ask({{"cmd", "tap"},
             {"x", b["x"].get<double>() + b["w"].get<double>() / 2},
             {"y", b["y"].get<double>() + b["h"].get<double>() / 2}});
        return true;
      }
    return false;
  }

  // Closes the first run's daily-gift popup.
  void TakeGift() {
    // A failed assertion leaves only this helper, so the calling test goes on with the popup
    // perhaps still open.
    ASSERT_TRUE(TapButton("GiftButton"));
    Advance(1.5);
    ASSERT_TRUE(TapLabel("THANKS"));
    Advance(1.5);
  }

  // Declared before app_, whose initialiser calls Options and reads dir_.Str(); in the reverse
  // order it would read an unbuilt directory.
  qrvtest::TempDir dir_;
  engine::Application app_;
};

TEST_F(IdleGame, TheMenuAtRestDrawsNothingAndAPopupDrawsAgain) {
  Advance(3);
  EXPECT_EQ(ChangedFrames(1), 0) << "the daily-gift popup, open and still";
  TakeGift();
  EXPECT_EQ(ChangedFrames(2), 0) << "the menu";
  EXPECT_GT(app_.GetScene().SecondsToNextWork(), 1.0) << "nothing due soon: the window may sleep";

  ASSERT_TRUE(TapLabel("SETTINGS"));
  EXPECT_GT(ChangedFrames(0.5), 5) << "the settings popup opening";
  EXPECT_EQ(ChangedFrames(2), 0) << "and once it is open";
}

TEST_F(IdleGame, PlayWithThePileAtRestDrawsNothingAndATapDrawsAgain) {
  Advance(3);
  TakeGift();
  Ask({{"cmd", "play"}, {"level", 1}});
  Advance(2.3);
  // The result is ignored, so the test goes on whether or not that button is showing.
  TapLabel("GOT IT");
  EXPECT_GT(ChangedFrames(1), 30) << "the balls falling in";
  Advance(20);  // the last ball rolls to rest
  EXPECT_EQ(ChangedFrames(2), 0);
  EXPECT_GT(app_.GetScene().SecondsToNextWork(), 1.0) << "every body asleep";

  const json balls = Ask({{"cmd", "state"}})["balls"];
  ASSERT_FALSE(balls.empty());
  Ask({{"cmd", "tap"}, {"x", balls[0]["x"]}, {"y", balls[0]["y"]}});
  EXPECT_GT(ChangedFrames(0.2), 3) << "the tapped ball's pulse";
  // The state stops listing a found ball before it has faded: the count is down by one while the
  // fade is still being drawn.
  EXPECT_EQ(Ask({{"cmd", "state"}})["balls"].size(), balls.size() - 1) << "its word found";
  EXPECT_GT(ChangedFrames(1), 30) << "the ball fading out while its piece flies";
}

}  // namespace

// The screen switcher: start-up, forward and back switches, the back stack, the back key and the
// two kinds of transition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "game/presentation/screens/screen_obj_manager.h"

namespace {

using game::ScreenObj;
using game::ScreenObjManager;
using Type = ScreenObj::TransitionInfo::Type;

// Each test calls Build first, as the pointers below are null until then. The callbacks collect
// what the tests compare: transitions holds screen ids in the order their transitions began, for
// shows and hides alike, logs holds the messages and quits counts quit requests.
class ScreenFixture : public ::testing::Test {
 protected:
  void Build(ScreenObj::TransitionInfo::Type type, bool animate, float duration = 0.5f) {
    // Subscribed before the scene is built, so messages from start-up are recorded too.
    logToken = engine::Log::Subscribe([this](const engine::LogEntry& e) { logs.push_back(e.message); });
    input = scene.AddSystem(std::make_unique<engine::InputSystem>());
    scene.Build([&] {
      auto& root = scene.CreateObject("Screens");
      root.Rect().SetSizeDelta({1080, 1920});
      // This order is also the order in which start-up hides the screens.
      for (const char* id : {"menu", "game", "levels"}) {
        auto& obj = root.CreateChild(id);
        // Anchors in opposite corners with no extra size make each screen fill the root, which
        // gives the swipe test a real width to travel.
        obj.Rect().SetAnchors({0, 0}, {1, 1});
        obj.Rect().SetSizeDelta({0, 0});
        auto* s = obj.AddComponent<ScreenObj>();
        s->id = id;
        for (auto* t : {&s->showTransition, &s->hideTransition}) {
          t->animate = animate;
          t->animationType = type;
          t->animationDuration = duration;
          // id is copied as a pointer to a string literal, so it stays valid after the loop has
          // ended.
          t->onTransition.Add([this, id] { transitions.push_back(id); });
        }
        screens.push_back(s);
      }
      // The fields are filled after the component is added but still inside the Build callback;
      // start-up comes later and finds them set.
      manager = root.AddComponent<ScreenObjManager>();
      manager->homeScreenId = "menu";
      manager->screens = screens;
      // Counts the request in place of ending the test program.
      manager->quitApplication = [this] { ++quits; };
    });
  }
  // The subscription captures this fixture, so it has to end before the fixture's members are
  // gone.
  ~ScreenFixture() override { engine::Log::Unsubscribe(logToken); }

  ScreenObj* Screen(const std::string& id) const {
    for (auto* s : screens)
      if (s->id == id) return s;
    return nullptr;
  }
  float Alpha(const std::string& id) { return Screen(id)->CG().Alpha(); }
  float X(const std::string& id) { return Screen(id)->Object().Rect().AnchoredPosition().x; }
  // The release gets a frame of its own, so the next call counts as a new press and not as the
  // same key held down.
  void PressBack() {
    input->QueueKeyDown(engine::InputSystem::kBackKey);
    scene.RunFrame(1.0 / 60);
    input->QueueKeyUp(engine::InputSystem::kBackKey);
    scene.RunFrame(1.0 / 60);
  }
  bool Logged(const std::string& text) const {
    for (auto& l : logs)
      if (l == text) return true;
    return false;
  }

  engine::Scene scene;
  engine::InputSystem* input = nullptr;
  std::vector<ScreenObj*> screens;
  ScreenObjManager* manager = nullptr;
  std::vector<std::string> transitions;
  std::vector<std::string> logs;
  int quits = 0;
  int logToken = 0;
};

TEST_F(ScreenFixture, StartUpHidesEveryScreenThenShowsHomeAtOnce) {
  Build(Type::Fade, true);
  // The first three entries are the hides and the last is the menu's show. Animation is on but the
  // test advances no time, so the alpha of 1 below means start-up skips the fade.
  EXPECT_EQ(transitions, (std::vector<std::string>{"menu", "game", "levels", "menu"}));
  EXPECT_EQ(manager->CurrentScreenId(), "menu");
  EXPECT_TRUE(manager->BackStack().empty());
  EXPECT_FLOAT_EQ(Alpha("menu"), 1);
  EXPECT_FLOAT_EQ(Alpha("game"), 0);
  EXPECT_FALSE(Screen("game")->CG().BlocksInput());
}

TEST_F(ScreenFixture, BackStackFollowsTheScriptAndTheBackKeyQuitsOnlyOnMenu) {
  Build(Type::Fade, false);
  manager->Show("game");
  manager->Show("menu");
  manager->Show("game");
  // Show pushes the screen it leaves: leaving "menu" gives {menu} and leaving "game" gives {menu,
  // game}. Leaving "menu" a second time adds no second entry.
  EXPECT_EQ(manager->BackStack(), (std::vector<std::string>{"menu", "game"}));
  EXPECT_EQ(manager->CurrentScreenId(), "game");

  PressBack();  // shows "game" again, going back
  EXPECT_EQ(manager->CurrentScreenId(), "game");
  EXPECT_EQ(manager->BackStack(), (std::vector<std::string>{"menu"}));
  PressBack();
  EXPECT_EQ(manager->CurrentScreenId(), "menu");
  EXPECT_TRUE(manager->BackStack().empty());
  EXPECT_EQ(quits, 0);
  // Now the menu is showing and the stack is empty, so the key quits; the two presses before it
  // each had an entry to pop.
  PressBack();
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(Logged("Quit Game"));
}

TEST_F(ScreenFixture, BackKeyOffMenuWithEmptyStackDoesNothing) {
  Build(Type::Fade, false);
  // The last argument makes the switch immediate.
  manager->Show("game", false, true);
  manager->ClearBackStack();
  PressBack();
  EXPECT_EQ(manager->CurrentScreenId(), "game");
  EXPECT_EQ(quits, 0);
}

TEST_F(ScreenFixture, ShowingTheCurrentScreenIsIgnoredOnlyByTheShortForm) {
  Build(Type::Fade, false);
  manager->Show("game");
  // Drops the entries from start-up and from the first switch, so only what follows is compared.
  transitions.clear();
  int switches = 0;
  manager->OnSwitchingScreens.Add([&](const std::string& from, const std::string& to) {
    ++switches;
    EXPECT_EQ(from, to);
  });
  manager->Show("game");
  EXPECT_TRUE(transitions.empty());
  // The long form does not compare ids: it hides and shows the same screen, which gives two
  // entries, reports one switch from "game" to "game" and pushes "game" on the stack.
  manager->Show("game", false, false);
  EXPECT_EQ(transitions, (std::vector<std::string>{"game", "game"}));
  EXPECT_EQ(switches, 1);
  EXPECT_EQ(manager->BackStack(), (std::vector<std::string>{"menu", "game"}));
}

TEST_F(ScreenFixture, UnknownIdsLogAndChangeNothingButBackStillPops) {
  Build(Type::Fade, false);
  manager->Show("game");
  manager->Show("nowhere");
  EXPECT_TRUE(Logged("[ScreenTransitionController] No Screen exists with the id nowhere"));
  EXPECT_TRUE(Logged("[ScreenController] Could not find screen with the given screenId: nowhere"));
  EXPECT_EQ(manager->CurrentScreenId(), "game");
  // The entry is popped although the lookup fails, so "menu" is gone from the stack while "game"
  // stays on screen.
  manager->Back("nowhere");
  EXPECT_TRUE(manager->BackStack().empty());
  EXPECT_EQ(manager->CurrentScreenId(), "game");
  // The id exists this time, but with an empty stack Back reports that there is nothing to return
  // to.
  manager->Back("menu");
  EXPECT_TRUE(Logged("[ScreenController] There is no screen on the back stack to go back to."));
}

// Where each screen starts and ends for swipes of either direction.
TEST_F(ScreenFixture, SwipeSigns) {
  Build(Type::Swipe, true, 0.5f);
  const float w = Screen("menu")->Object().Rect().Width();
  ASSERT_GT(w, 0);
  struct Case {
    bool back;
    float showFrom, hideTo;
  };
  // The second case goes back from the "game" screen the first one leaves current, so the order
  // matters. Going forward, the new screen moves from w to 0 and the old one from 0 to -w; going
  // back mirrors both signs.
  for (const Case& c : {Case{false, w, -w}, Case{true, -w, w}}) {
    manager->Show(c.back ? "menu" : "game", c.back, false);
    const std::string shown = c.back ? "menu" : "game";
    const std::string hidden = c.back ? "game" : "menu";
    // Checked before time advances: the call itself puts both screens at their starting places.
    EXPECT_FLOAT_EQ(X(shown), c.showFrom) << "back=" << c.back;
    EXPECT_FLOAT_EQ(X(hidden), 0);
    // Slightly longer than the half-second transition, so the finish callback has run as well.
    scene.Advance(0.6);
    EXPECT_FLOAT_EQ(X(shown), 0);
    EXPECT_FLOAT_EQ(X(hidden), c.hideTo);
    EXPECT_FLOAT_EQ(Alpha(hidden), 0);  // hidden by the finish callback
    EXPECT_FLOAT_EQ(Alpha(shown), 1);
  }
}

TEST_F(ScreenFixture, ShowTakesOverARunningHideAndCancelsItsFinalHiding) {
  Build(Type::Fade, true, 0.5f);
  manager->Show("game");
  scene.Advance(0.2);
  EXPECT_GT(Alpha("menu"), 0);  // still fading out, and still taking input
  EXPECT_TRUE(Screen("menu")->CG().BlocksInput());
  manager->Show("menu");  // the menu's fade-in takes over its own fade-out
  // Runs well past the moment the old fade-out would have ended. If its finish callback were still
  // pending, the menu would end up hidden and without input.
  scene.Advance(1.0);
  EXPECT_FLOAT_EQ(Alpha("menu"), 1);
  EXPECT_TRUE(Screen("menu")->CG().Interactable());
  EXPECT_FLOAT_EQ(Alpha("game"), 0);
}

TEST_F(ScreenFixture, ImmediateAnimatedHideTakesEffectInTheCall) {
  Build(Type::Fade, true, 0.5f);
  // Removes the four start-up entries, so the one left at the end comes from this Hide.
  transitions.clear();
  Screen("menu")->Hide(false, true);
  // No time is advanced, so alpha and input must already have changed inside the call, even though
  // the transition is animated.
  EXPECT_FLOAT_EQ(Alpha("menu"), 0);
  EXPECT_FALSE(Screen("menu")->CG().Interactable());
  EXPECT_EQ(transitions, (std::vector<std::string>{"menu"}));
}

}  // namespace

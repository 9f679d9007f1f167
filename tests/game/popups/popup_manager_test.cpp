// The popup framework: the stack of open popups, the close callback, the fade-out and showing again
// during it.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "game/presentation/popups/popup_manager.h"

namespace {

using game::Popup;
using game::PopupManager;

// Counts the calls of the two hooks; fading, callbacks and visibility are those of Popup itself.
class CountingPopup : public Popup {
 public:
  int showings = 0;
  int initialized = 0;
  void Initialize() override { ++initialized; }
  void OnShowing(const Data&) override { ++showings; }
};

class PopupFixture : public ::testing::Test {
 protected:
  PopupFixture() {
    logToken = engine::Log::Subscribe([this](const engine::LogEntry& e) { logs.push_back(e.message); });
    scene.Build([&] {
      auto& root = scene.CreateObject("Popups");
      for (const char* id : {"win", "help"}) {
        auto& obj = root.CreateChild(id);
        auto* p = obj.AddComponent<CountingPopup>();
        p->animDuration = 0.3f;
        obj.SetActive(false);
        popups.push_back(p);
      }
      manager = root.AddComponent<PopupManager>();
      // The third entry repeats both an id and a popup, which serves the lookup test and the count
      // of Initialize calls. The list is set after AddComponent, yet the entries are initialised
      // without a frame being run, so the manager reads it between this line and the end of Build.
      manager->popupInfos = {{"win", popups[0]}, {"help", popups[1]}, {"win", popups[1]}};
    });
  }
  // The subscriber writes to logs, which is destroyed before the scene. Unsubscribing first keeps
  // any message logged while the scene is torn down from reaching a dead vector.
  ~PopupFixture() override { engine::Log::Unsubscribe(logToken); }

  engine::Scene scene;
  std::vector<CountingPopup*> popups;
  PopupManager* manager = nullptr;
  std::vector<std::string> logs;
  int logToken = 0;
};

TEST_F(PopupFixture, CreationInitialisesEveryEntryAndTheFirstOfAnIdWins) {
  EXPECT_EQ(popups[0]->initialized, 1);
  EXPECT_EQ(popups[1]->initialized, 2);  // listed twice
  EXPECT_EQ(manager->GetPopupById("win"), popups[0]);
  EXPECT_EQ(manager->GetPopupById("nothing"), nullptr);
}

TEST_F(PopupFixture, UnknownIdLogsAndLeavesTheStack) {
  PopupManager::Show("help");
  PopupManager::Show("shop");
  EXPECT_EQ(logs.back(), "[PopupController] Popup with id shop does not exist");
  EXPECT_EQ(manager->ActivePopupIds(), (std::vector<std::string>{"help"}));
}

TEST_F(PopupFixture, CallbackRunsBeforeTheFadeAndTheObjectStaysActiveUntilItEnds) {
  std::vector<std::string> seen;
  manager->Show("win", {}, [&](bool cancelled, const Popup::Data& out) {
    seen.push_back(std::string(cancelled ? "cancelled" : "done") + " " + std::to_string(out.size()));
    EXPECT_FLOAT_EQ(popups[0]->CG().Alpha(), 1);  // the fade-out has not started yet
  });
  // Longer than the 0.3 s fade-in, so the popup is fully opaque when the callback checks its
  // alpha.
  scene.Advance(0.5);
  popups[0]->Hide(true);
  // Checked without advancing the scene: the callback runs inside Hide, and the popup has left the
  // stack by then too.
  EXPECT_EQ(seen, (std::vector<std::string>{"cancelled 0"}));
  EXPECT_TRUE(manager->ActivePopups().empty());
  EXPECT_TRUE(popups[0]->Object().ActiveSelf());
  scene.Advance(0.4);
  EXPECT_FALSE(popups[0]->Object().ActiveSelf());

  popups[0]->Hide(false);  // hidden already: no callback
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(PopupFixture, HideWithActionHandsTheTextBack) {
  std::string action;
  manager->Show("help", {}, [&](bool cancelled, const Popup::Data& out) {
    EXPECT_FALSE(cancelled);
    ASSERT_EQ(out.size(), 1u);
    // The cast needs the exact type, so the text must travel as a std::string and not as a char
    // pointer.
    action = std::any_cast<std::string>(out[0]);
  });
  popups[1]->HideWithAction("levels");
  EXPECT_EQ(action, "levels");
}

TEST_F(PopupFixture, SecondShowPushesAgainWithoutReplayingAndHideRemovesTheNearestTop) {
  int first = 0, second = 0;
  manager->Show("win", {}, [&](bool, const Popup::Data&) { ++first; });
  PopupManager::Show("help");
  manager->Show("win", {}, [&](bool, const Popup::Data&) { ++second; });
  // The second show finds the popup already open, so it adds a stack entry with its own callback
  // but does not call OnShowing again.
  EXPECT_EQ(popups[0]->showings, 1);
  EXPECT_EQ(manager->ActivePopupIds(), (std::vector<std::string>{"win", "help", "win"}));
  popups[0]->Hide(false);
  EXPECT_EQ(first, 0);
  // Only the callback of the removed entry runs; the one from the first show waits with the entry
  // left at the bottom.
  EXPECT_EQ(second, 1);
  EXPECT_EQ(manager->ActivePopupIds(), (std::vector<std::string>{"win", "help"}));
}

TEST_F(PopupFixture, ShowingAgainDuringTheFadeOutKeepsThePopupShown) {
  PopupManager::Show("win");
  scene.Advance(0.5);
  popups[0]->Hide(false);
  // A third of the way into the 0.3 s fade-out.
  scene.Advance(0.1);
  PopupManager::Show("win");
  EXPECT_FLOAT_EQ(popups[0]->CG().Alpha(), 0);  // fades in from transparent
  // Runs well past the moment the old fade-out would have ended. Were it still going, its end
  // would deactivate the popup that has just been shown again.
  scene.Advance(1.0);
  EXPECT_TRUE(popups[0]->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(popups[0]->CG().Alpha(), 1);
  EXPECT_TRUE(popups[0]->IsShowing());
  EXPECT_EQ(popups[0]->showings, 2);
}

TEST_F(PopupFixture, CloseActivePopupHonoursTheBackFlag) {
  EXPECT_FALSE(manager->CloseActivePopup());
  PopupManager::Show("help");
  // The result tells whether a popup was open, not whether it closed: without the back flag, help
  // stays up and the answer is still true.
  EXPECT_TRUE(manager->CloseActivePopup());
  EXPECT_TRUE(popups[1]->IsShowing());
  popups[1]->canAndroidBackClosePopup = true;
  EXPECT_TRUE(manager->CloseActivePopup());
  EXPECT_FALSE(popups[1]->IsShowing());
  EXPECT_TRUE(manager->ActivePopups().empty());
}

TEST_F(PopupFixture, ZoomScalesThePanelByItsCurve) {
  auto& panel = popups[0]->Object().CreateChild("panel");
  popups[0]->animType = Popup::AnimType::Zoom;
  popups[0]->animContainer = &panel;
  popups[0]->animCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  PopupManager::Show("win");
  EXPECT_FLOAT_EQ(panel.Rect().LocalScale().x, 0);
  scene.Advance(0.15);
  // 0.15 s is half of the 0.3 s duration, so the linear curve gives 0.5. The tolerance of 0.06
  // equals 0.018 s, about one frame at 60 per second.
  EXPECT_NEAR(panel.Rect().LocalScale().y, 0.5f, 0.06f);
  EXPECT_GT(popups[0]->CG().Alpha(), 0.5f);  // eased out: ahead of the linear scale
  scene.Advance(0.3);
  EXPECT_FLOAT_EQ(panel.Rect().LocalScale().x, 1);
}

}  // namespace

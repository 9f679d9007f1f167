#pragma once
// The switcher between the game's screens, addressed by id, with a back stack of the ids left
// going forward and the back key: on "menu" it quits the game, elsewhere it goes back one screen.
// It does not build or fill screens (each screen does on showing). The screens builder (game/app)
// sets homeScreenId ("menu") and screens; quitApplication stays empty outside tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/event.h"
#include "game/core/singleton_component.h"
#include "game/presentation/ids.h"
#include "game/presentation/screens/screen_obj.h"

namespace game::ScreenObjFrameWork {

class ScreenObjManager : public SingletonComponent<ScreenObjManager> {
 public:
  // Scene settings.
  std::string homeScreenId = "main";
  std::vector<ScreenObj*> screens;
  // What the back key on the menu does after logging; empty: quit the running application.
  std::function<void()> quitApplication;

  engine::Event<const std::string&, const std::string&> OnSwitchingScreens;  // from, to
  engine::Event<const std::string&> OnShowingScreen;

  bool MainScreen() const { return CurrentScreenId() == ids::kMenuScreen; }
  std::string CurrentScreenId() const;
  const std::string& HomeScreenId() const { return homeScreenId; }
  const std::vector<std::string>& BackStack() const { return backStack; }
  ScreenObj* CurrentScreen() const { return currentScreen.Get(); }

  // Switches forward to the screen; nothing at all when it is already current.
  void Show(const std::string& screenId);
  void Show(const std::string& screenId, bool back, bool immediate);
  void Back(const std::string& screenId);
  void Home();
  void ClearBackStack() { backStack.clear(); }
  ScreenObj* GetScreenById(const std::string& id) const;

  // The back key's work, run every frame (public so the automation channel can share it).
  void HandleBackKey();

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  std::vector<std::string> backStack;  // oldest first, never an id twice
  engine::Handle<ScreenObj> currentScreen;
  bool isAnimating = false;
};

}  // namespace game::ScreenObjFrameWork

namespace game {
using ScreenObjFrameWork::ScreenObjManager;
}  // namespace game

#pragma once
// The switcher between the game's full-screen panels, addressed by id. So far it keeps the current
// id and the back stack; the screen framework grows here.
#include <string>
#include <vector>

#include "game/core/singleton_component.h"

namespace game::ScreenObjFrameWork {

class ScreenObjManager : public SingletonComponent<ScreenObjManager> {
 public:
  std::string homeScreenId = "menu";

  // Switches to the screen; nothing when it is already current.
  void Show(const std::string& id);
  const std::string& CurrentScreenId() const { return currentId_; }
  const std::vector<std::string>& BackStack() const { return backStack_; }

 protected:
  void OnCreate() override;

 private:
  std::string currentId_;
  std::vector<std::string> backStack_;
};

}  // namespace game::ScreenObjFrameWork

namespace game {
using ScreenObjFrameWork::ScreenObjManager;
}  // namespace game

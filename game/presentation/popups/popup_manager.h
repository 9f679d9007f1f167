#pragma once
// The registry of the game's popups, opened by id. This is the least the hub needs so far: it
// records which popups were asked for; the popup framework grows here.
#include <string>
#include <vector>

#include "game/core/singleton_component.h"

namespace game::PopUpFrameWork {

class PopupManager : public ScreenObjFrameWork::SingletonComponent<PopupManager> {
 public:
  static PopupManager* instance;

  // Opens the popup with this id on the scene's manager (nothing without one).
  static void Show(const std::string& id);

  // Ids asked for, oldest first (the automation state and tests read them).
  const std::vector<std::string>& ShownIds() const { return shownIds_; }

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void ShowPopup(const std::string& id);
  std::vector<std::string> shownIds_;
};

}  // namespace game::PopUpFrameWork

namespace game {
using PopUpFrameWork::PopupManager;
}  // namespace game

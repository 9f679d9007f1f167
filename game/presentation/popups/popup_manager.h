#pragma once
// The registry of the game's popups by id, and the stack of the popups opened through it (the
// top is the last entry). The game opens popups with PopupManager::Show(id) and closes them
// through the popups' own Hide. It does not build popups or decide when they open (their callers
// do). The screens builder (game/app) registers each popup under its id in popupInfos.
#include <string>
#include <vector>

#include "game/core/singleton_component.h"
#include "game/presentation/popups/popup.h"

namespace game::PopUpFrameWork {

class PopupManager : public ScreenObjFrameWork::SingletonComponent<PopupManager> {
 public:
  struct PopupInfo {
    std::string popupId;
    Popup* popup = nullptr;
  };

  static PopupManager* instance;

  // Scene settings.
  std::vector<PopupInfo> popupInfos;

  // Opens the popup with this id on the scene's manager.
  static void Show(const std::string& id);
  void Show(const std::string& id, const Popup::Data& inData);
  void Show(const std::string& id, const Popup::Data& inData, Popup::PopupClosed popupClosed);
  void Show(const std::string& id, Popup::Action callBack);
  Popup* GetPopupById(const std::string& id) const;
  bool CloseActivePopup();
  void OnPopupHiding(Popup* popup);

  // The open popups, top last.
  const std::vector<Popup*>& ActivePopups() const { return activePopups; }
  std::vector<std::string> ActivePopupIds() const;
  // The id a popup is registered under (the first entry naming it), empty when none.
  std::string IdOf(const Popup* popup) const;

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  Popup* Find(const std::string& id) const;
  std::vector<Popup*> activePopups;
};

}  // namespace game::PopUpFrameWork

namespace game {
using PopUpFrameWork::PopupManager;
}  // namespace game

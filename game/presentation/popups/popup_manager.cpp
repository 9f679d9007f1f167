/*
 * Finds popups by id, puts them on the open stack and tells them to show themselves. A popup
 * leaves the stack when its own hiding reports to OnPopupHiding, so closing goes through
 * Popup::Hide and CloseActivePopup removes no entry itself.
 */
#include "game/presentation/popups/popup_manager.h"

#include "engine/log/log.h"

namespace game::PopUpFrameWork {

PopupManager* PopupManager::instance = nullptr;

void PopupManager::OnCreate() {
  SingletonComponent::OnCreate();
  instance = this;
  activePopups.clear();
  for (PopupInfo& info : popupInfos)
    if (info.popup) info.popup->Initialize();
}

void PopupManager::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

void PopupManager::Show(const std::string& id) {
  if (!instance) {
    engine::Log::Error("[PopupController] Popup with id " + id + " does not exist");
    return;
  }
  instance->Show(id, Popup::Data{}, Popup::PopupClosed{});
}

void PopupManager::Show(const std::string& id, const Popup::Data& inData) { Show(id, inData, Popup::PopupClosed{}); }

void PopupManager::Show(const std::string& id, const Popup::Data& inData, Popup::PopupClosed popupClosed) {
  Popup* popup = Find(id);
  if (!popup) return;
  // Stacked before it shows, so that a popup that hides itself while showing finds its entry to
  // remove.
  activePopups.push_back(popup);
  popup->Show(inData, std::move(popupClosed), nullptr);
}

void PopupManager::Show(const std::string& id, Popup::Action callBack) {
  Popup* popup = Find(id);
  if (!popup) return;
  activePopups.push_back(popup);
  popup->Show({}, nullptr, std::move(callBack));
}

Popup* PopupManager::Find(const std::string& id) const {
  Popup* popup = GetPopupById(id);
  if (!popup) engine::Log::Error("[PopupController] Popup with id " + id + " does not exist");
  return popup;
}

Popup* PopupManager::GetPopupById(const std::string& id) const {
  for (const PopupInfo& info : popupInfos)
    if (info.popupId == id) return info.popup;
  return nullptr;
}

bool PopupManager::CloseActivePopup() {
  if (activePopups.empty()) return false;
  Popup* top = activePopups.back();
  // A popup that refuses the back button stays open and the result is still true: false means only
  // that no popup was open.
  if (top->CanAndroidBackClosePopup()) top->Hide(true);
  return true;
}

void PopupManager::OnPopupHiding(Popup* popup) {
  // Searched from the top, so when a popup is stacked twice its latest entry goes first.
  for (auto it = activePopups.rbegin(); it != activePopups.rend(); ++it) {
    if (*it == popup) {
      // The base of a reverse iterator lies one past its element, so the base of the next one is
      // the element itself, which is what erase needs.
      activePopups.erase(std::next(it).base());
      return;
    }
  }
}

std::vector<std::string> PopupManager::ActivePopupIds() const {
  std::vector<std::string> ids;
  for (const Popup* popup : activePopups) ids.push_back(IdOf(popup));
  return ids;
}

std::string PopupManager::IdOf(const Popup* popup) const {
  for (const PopupInfo& info : popupInfos)
    if (info.popup == popup) return info.popupId;
  return {};
}

}  // namespace game::PopUpFrameWork

#include "game/presentation/popups/popup_manager.h"

#include "engine/log/log.h"

namespace game::PopUpFrameWork {

PopupManager* PopupManager::instance = nullptr;

void PopupManager::Show(const std::string& id) {
  if (!instance) {
    engine::Log::Error("[PopupController] Popup with id " + id + " does not exist");
    return;
  }
  instance->ShowPopup(id);
}

void PopupManager::ShowPopup(const std::string& id) {
  engine::Log::Info("[PopupController] Show " + id);
  shownIds_.push_back(id);
}

void PopupManager::OnCreate() {
  SingletonComponent::OnCreate();
  instance = this;
}

void PopupManager::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

}  // namespace game::PopUpFrameWork

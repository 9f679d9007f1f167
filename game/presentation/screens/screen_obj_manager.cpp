#include "game/presentation/screens/screen_obj_manager.h"

namespace game::ScreenObjFrameWork {

void ScreenObjManager::OnCreate() {
  SingletonComponent::OnCreate();
  currentId_ = homeScreenId;
}

void ScreenObjManager::Show(const std::string& id) {
  if (id == currentId_) return;
  if (!currentId_.empty()) backStack_.push_back(currentId_);
  currentId_ = id;
}

}  // namespace game::ScreenObjFrameWork

/*
 * Switches between registered screens by id and keeps the trail for going back. Creation hides
 * every screen and shows the home one; later switches meet in the three-argument Show, which hides
 * the current screen, records its id when moving forward, and shows the next. Back and Home use
 * the same path with the back flag, so they add nothing to the trail.
 */
#include "game/presentation/screens/screen_obj_manager.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"

namespace game::ScreenObjFrameWork {

std::string ScreenObjManager::CurrentScreenId() const {
  return currentScreen ? currentScreen->Id() : std::string();
}

void ScreenObjManager::OnCreate() {
  SingletonComponent::OnCreate();
  (void)isAnimating;
  backStack.clear();
  for (ScreenObj* screen : screens) {
    if (!screen) continue;
    screen->CG();
    screen->Initialize();
    screen->Object().SetActive(true);
    // No screen is current yet, so the home screen's show below pushes no id and raises no
    // OnSwitchingScreens.
    screen->Hide(false, true);
  }
  Show(homeScreenId, false, true);
}

void ScreenObjManager::Show(const std::string& screenId) {
  if (CurrentScreenId() == screenId) return;
  Show(screenId, false, false);
}

void ScreenObjManager::Show(const std::string& screenId, bool back, bool immediate) {
  ScreenObj* screen = GetScreenById(screenId);
  // An unknown id leaves the current screen and the back stack untouched.
  if (!screen) {
    engine::Log::Error("[ScreenController] Could not find screen with the given screenId: " + screenId);
    return;
  }
  if (ScreenObj* current = currentScreen.Get()) {
    const std::string currentId = current->Id();
    current->Hide(back, immediate);
    // Going menu, levels, game leaves menu and levels on the stack; leaving levels forward again
    // later adds no second entry.
    if (!back && std::find(backStack.begin(), backStack.end(), currentId) == backStack.end())
      backStack.push_back(currentId);
    // Listeners run before currentScreen changes, so CurrentScreenId still gives the screen being
    // left.
    OnSwitchingScreens.Raise(currentId, screenId);
  }
  screen->Show(back, immediate);
  currentScreen = screen;
  OnShowingScreen.Raise(screenId);
}

void ScreenObjManager::Back(const std::string& screenId) {
  if (backStack.empty()) {
    engine::Log::Warning("[ScreenController] There is no screen on the back stack to go back to.");
    return;
  }
  if (screenId.empty()) return;
  // HandleBackKey passes a reference to the stack's last entry, so the pop has to come after Show
  // has finished with the id.
  Show(screenId, true, false);
  // Show may have found no screen; the entry goes all the same.
  if (!backStack.empty()) backStack.pop_back();
}

void ScreenObjManager::Home() {
  if (CurrentScreenId() == homeScreenId) return;
  Show(homeScreenId, true, false);
  ClearBackStack();
}

ScreenObj* ScreenObjManager::GetScreenById(const std::string& id) const {
  for (ScreenObj* screen : screens)
    if (screen && screen->Id() == id) return screen;
  engine::Log::Error("[ScreenTransitionController] No Screen exists with the id " + id);
  return nullptr;
}

void ScreenObjManager::OnFrame() {
  engine::InputSystem* input = engine::InputSystem::Of(GetScene());
  if (input && input->BackWentDown()) HandleBackKey();
}

void ScreenObjManager::HandleBackKey() {
  if (MainScreen()) {
    engine::Log::Info("Quit Game");
    if (quitApplication) quitApplication();
    else if (engine::Application* app = engine::Application::Instance()) app->Quit();
    return;
  }
  if (!backStack.empty()) Back(backStack.back());
}

}  // namespace game::ScreenObjFrameWork

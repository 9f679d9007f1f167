/*
 * Shows one theme tile and decides whether a click applies the theme or explains the lock. SetUp
 * derives the lock from the theme's required level and a saved flag, UnlockedTheme writes that
 * flag and opens the tile at once, and clicks follow the resulting isLocked.
 */
#include "game/presentation/screens/theme_item.h"

#include "engine/app/application.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/play/game_manager.h"
#include "game/presentation/popups/toast.h"

namespace game {

namespace {
// The hub's own store takes precedence over the application's; null when neither exists.
engine::PreferenceStore* Prefs() {
  if (GameManager::instance && GameManager::instance->prefs) return GameManager::instance->prefs;
  if (engine::Application* app = engine::Application::Instance()) return &app->Prefs();
  return nullptr;
}
std::string RequestText(int level) { return "Level " + std::to_string(level) + " to Unlock"; }
}  // namespace

void ThemeItem::SetUp(const ThemeData& data) {
  themeData = data;
  // A required level of 0 means the theme is open from the start, whatever the store holds.
  if (themeData.levelRequestUnlockTheme == 0) {
    isLocked = false;
  } else {
    engine::PreferenceStore* prefs = Prefs();
    // A flag never saved reads as 0, so the theme counts as locked, as it does without a store.
    isLocked = !prefs || prefs->GetInt(PrefKey(themeData.position), 0) == 0;
  }
  if (levelRequestText) levelRequestText->SetText(RequestText(themeData.levelRequestUnlockTheme));
  if (lockedObj) lockedObj->SetActive(isLocked);
  if (bkg) bkg->SetPicture(themeData.theme);
}

void ThemeItem::UnlockedTheme() {
  if (engine::PreferenceStore* prefs = Prefs()) prefs->SetInt(PrefKey(themeData.position), 1);
  if (lockedObj) lockedObj->SetActive(false);
  isLocked = false;
}

void ThemeItem::OnEventThemeClicked() {
  if (isLocked) {
    if (Toast::instance)
      Toast::instance->ShowMessage(levelRequestText ? levelRequestText->GetText()
                                                    : RequestText(themeData.levelRequestUnlockTheme),
                                   1.5f);
    return;
  }
  if (GameManager::instance) GameManager::instance->ChangeTheme(themeData.position);
}

}  // namespace game

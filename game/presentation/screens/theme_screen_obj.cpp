/*
 * Builds one tile per entry of the hub's theme list and sets the header title while the screen is
 * up. The same tile pointers go into themeItems and, as a separate list, to the hub. Without a hub
 * or a container no tiles are built.
 */
#include "game/presentation/screens/theme_screen_obj.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/play/game_manager.h"
#include "game/presentation/screens/theme_item.h"

namespace game {

void ThemeScreenObj::OnFirstFrame() {
  GameManager* hub = GameManager::instance;
  if (!hub || !themeContainer) return;
  std::vector<ThemeItem*> hubItems;
  for (std::size_t i = 0; i < hub->themeDatas.size(); ++i) {
    ThemeData& theme = hub->themeDatas[i];
    // The list index becomes the theme's position, written into the hub's own entry before SetUp
    // receives it.
    theme.position = static_cast<int>(i);
    engine::SceneObject& tile = themeItemTemplate.Make(GetScene(), themeContainer);
    ThemeItem* item = tile.GetComponent<ThemeItem>();
    if (!item) item = tile.AddComponent<ThemeItem>();
    item->SetUp(theme);
    themeItems.push_back(item);
    hubItems.push_back(item);
  }
  hub->SetThemeItems(std::move(hubItems));
}

void ThemeScreenObj::Show(bool back, bool immediate) {
  if (GameManager::instance) GameManager::instance->ShowHeaderInfor("Themes", "");
  ScreenObj::Show(back, immediate);
}

void ThemeScreenObj::Hide(bool back, bool immediate) {
  if (GameManager::instance) GameManager::instance->ShowHeaderInfor("", "");
  ScreenObj::Hide(back, immediate);
}

}  // namespace game

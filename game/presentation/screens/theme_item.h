#pragma once
// One tile of the theme chooser: the theme's picture and, while locked, a lock and the level that
// unlocks it. The level-complete popup unlocks tiles at the theme milestone ("Theme_{position}").
#include <string>

#include "engine/scene/component.h"
#include "game/core/theme_data.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class ThemeItem : public engine::Component {
 public:
  engine::SceneObject* lockedObj = nullptr;
  engine::Image* bkg = nullptr;
  engine::SceneObject* levelRequestContainer = nullptr;
  engine::Text* levelRequestText = nullptr;
  bool isLocked = false;

  const ThemeData& GetThemeData() const { return themeData; }
  static std::string PrefKey(int position) { return "Theme_" + std::to_string(position); }

  void SetUp(const ThemeData& data);
  void UnlockedTheme();
  void OnEventThemeClicked();

 private:
  ThemeData themeData;
};

}  // namespace game

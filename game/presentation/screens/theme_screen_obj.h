#pragma once
// The theme chooser: one tile per background theme, built at the first frame (whether or not the
// screen is ever shown) and handed to the hub, through which the level-complete popup unlocks them.
#include <vector>

#include "game/presentation/lists/scene_template.h"
#include "game/presentation/screens/screen_obj.h"

namespace game {

class ThemeItem;

class ThemeScreenObj : public ScreenObj {
 public:
  SceneTemplate themeItemTemplate;  // its object carries a ThemeItem
  engine::SceneObject* themeContainer = nullptr;
  std::vector<ThemeItem*> themeItems;

  void Show(bool back, bool immediate) override;
  void Hide(bool back, bool immediate) override;

 protected:
  void OnFirstFrame() override;
};

}  // namespace game

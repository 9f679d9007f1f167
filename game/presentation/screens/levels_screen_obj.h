#pragma once
// The level chooser ("levels"): the list of packs, built on the first show and refreshed on every
// later one so lock states and level icons follow the progress made since.
#include <memory>

#include "engine/math/vec.h"
#include "game/core/pack_data.h"
#include "game/presentation/lists/expandable_list_handler.h"
#include "game/presentation/lists/scene_template.h"
#include "game/presentation/screens/screen_obj.h"

namespace engine {
class ScrollView;
}

namespace game {

class LevelsScreenObj : public ScreenObj {
 public:
  SceneTemplate packItemTemplate;  // its object carries a PackItem
  engine::Vec2 packItemSize{1000, 200};
  engine::SceneObject* packListContainer = nullptr;
  engine::ScrollView* packScrollRect = nullptr;
  float expandAnimDuration = 0.5f;

  void Show(bool back, bool immediate) override;
  ScrollRectFrameWork::ExpandableListHandler<PackData>* GetList() const { return expandableListHandler.get(); }

 private:
  std::unique_ptr<ScrollRectFrameWork::ExpandableListHandler<PackData>> expandableListHandler;
};

}  // namespace game

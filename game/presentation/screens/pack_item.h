#pragma once
// One row of the level chooser's pack list: the pack's name, its lock state and a button for each
// of its levels. The row's buttons are made on demand and reused whenever the row is bound again.
#include <functional>
#include <vector>

#include "game/core/pack_data.h"
#include "game/presentation/lists/expandable_list_item.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class LevelItem;

class PackItem : public ScrollRectFrameWork::ExpandableListItem<PackData> {
 public:
  engine::Text* packNameText = nullptr;
  engine::SceneObject* levelContainer = nullptr;
  engine::SceneObject* headerUnlock = nullptr;
  engine::SceneObject* headerLocked = nullptr;
  engine::SceneObject* lockedObj = nullptr;
  std::vector<LevelItem*> levelItems;
  PackData packData;
  // Height the row grows by to show its level buttons (the header button toggles it).
  float expandHeight = 0;

  void Initialize(const PackData&) override {}
  void Setup(const PackData& dataObject, bool isExpanded) override;
  void Collapsed() override {}
  void Removed() override {}
  LevelItem* RegisterLevelItem();

  bool IsLocked() const { return isLocked_; }
  // The header's button: opens the row, or closes it when open. A locked pack stays closed.
  void OnEventHeaderClicked();

 private:
  bool isLocked_ = false;
};

}  // namespace game

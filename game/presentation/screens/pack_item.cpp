/*
 * Binds a list row to a pack and hands its levels to reusable buttons. Setup hides the old
 * buttons, works out the lock state from the hub's last level, then takes one button per existing
 * level from RegisterLevelItem. The header click reads the lock state Setup stored.
 */
#include "game/presentation/screens/pack_item.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/play/game_manager.h"
#include "game/presentation/lists/expandable_list_handler.h"
#include "game/presentation/screens/level_item.h"

namespace game {

void PackItem::Setup(const PackData& dataObject, bool /*isExpanded*/) {
  // Hiding the buttons first frees them for RegisterLevelItem to hand out again.
  for (LevelItem* item : levelItems) item->Object().SetActive(false);
  packData = dataObject;
  if (packNameText) packNameText->SetText(packData.packName);
  GameManager* hub = GameManager::instance;
  if (!hub) return;
  const int first = packData.index * GameManager::MAX_LEVEL_IN_PACK;
  // With 20 levels to a pack, for example, pack 2 would start at 40 and stay locked while
  // lastLevel is 39 or less.
  isLocked_ = hub->GetDataInGame().lastLevel < first;
  if (lockedObj) lockedObj->SetActive(isLocked_);
  if (headerLocked) headerLocked->SetActive(isLocked_);
  if (headerUnlock) headerUnlock->SetActive(!isLocked_);
  // Only levels that exist get a button: a short last pack shows fewer.
  const auto& levels = hub->GetAllLevel();
  for (int i = first; i < first + GameManager::MAX_LEVEL_IN_PACK && i < static_cast<int>(levels.size()); ++i) {
    if (LevelItem* item = RegisterLevelItem()) item->SetUp(levels[i]);
  }
}

LevelItem* PackItem::RegisterLevelItem() {
  for (LevelItem* item : levelItems) {
    if (!item->Object().ActiveInHierarchy()) {
      item->Object().SetActive(true);
      return item;
    }
  }
  GameManager* hub = GameManager::instance;
  // A null result makes Setup skip that level.
  if (!hub || !hub->GetLevelItem() || !levelContainer) return nullptr;
  engine::SceneObject& made = hub->GetLevelItem().Make(GetScene(), levelContainer);
  LevelItem* item = made.GetComponent<LevelItem>();
  if (!item) item = made.AddComponent<LevelItem>();
  levelItems.push_back(item);
  made.SetActive(true);
  return item;
}

void PackItem::OnEventHeaderClicked() {
  if (IsExpanded) {
    // Closing is tested before the lock, so an open row can be closed even if its pack is locked.
    Collapse();
  } else if (!isLocked_) {
    Expand(expandHeight);
  }
}

}  // namespace game

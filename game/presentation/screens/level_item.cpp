/*
 * Turns one level record into button state: the icon, the locked flag and whether the number
 * shows. Clicks then act on that stored state, so progress made later shows only after another
 * SetUp.
 */
#include "game/presentation/screens/level_item.h"

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/play/game_manager.h"

namespace game {

namespace {
enum Icon { kCurrent = 0, kCompleted = 1, kLocked = 2 };
}

void LevelItem::SetUp(const LevelData& data) {
  GameManager* hub = GameManager::instance;
  isComplete = data.IsLevelCompleted();
  if (levelText) {
    // Buttons are reused, so a number hidden for an earlier locked level has to be switched on
    // again.
    levelText->Object().SetActive(true);
    levelText->SetText(std::to_string(data.ID));
  }
  isLocked = false;
  int icon = kLocked;
  // The current level shows as current even when it was completed before.
  if (hub && data.ID == hub->GetDataInGame().lastLevel) {
    icon = kCurrent;
  } else if (isComplete) {
    icon = kCompleted;
  } else {
    isLocked = true;
    if (levelText) levelText->Object().SetActive(false);
  }
  // With too few icons in the hub the old picture stays.
  if (levelIcon && hub && icon < static_cast<int>(hub->GetLevelsIcon().size()))
    levelIcon->SetPicture(hub->GetLevelsIcon()[icon]);
  levelData = data;
}

void LevelItem::OnEventClicked() {
  if (isLocked || !GameManager::instance) return;
  GameManager::instance->PlayGameSelectedLevel(levelData.ID);
}

}  // namespace game

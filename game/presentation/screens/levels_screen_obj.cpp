/*
 * Brings the pack list up to date before the base transition starts, so rows already hold current
 * progress when the screen begins to appear.
 */
#include "game/presentation/screens/levels_screen_obj.h"

#include <string>

#include "engine/log/log.h"
#include "game/play/game_manager.h"

namespace game {

void LevelsScreenObj::Show(bool back, bool immediate) {
  if (!expandableListHandler) {
    // Without a hub or a container the handler stays null, and the next show tries again.
    if (GameManager* hub = GameManager::instance; hub && packListContainer) {
      engine::Log::Info("GameManager.instance.GetPacksData " + std::to_string(hub->GetPacksData().size()));
      expandableListHandler = std::make_unique<ScrollRectFrameWork::ExpandableListHandler<PackData>>(
          hub->GetPacksData(), packItemTemplate, packItemSize, packListContainer, packScrollRect, expandAnimDuration);
      expandableListHandler->Setup();
    }
  } else {
    expandableListHandler->Refresh();
  }
  ScreenObj::Show(back, immediate);
}

}  // namespace game

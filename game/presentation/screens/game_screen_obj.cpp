/*
 * Has the hub rewrite the level header before the base class starts the transition.
 */
#include "game/presentation/screens/game_screen_obj.h"

#include "game/play/game_manager.h"

namespace game {

void GameScreenObj::Show(bool back, bool immediate) {
  if (GameManager::instance) GameManager::instance->ShowLevelHeader();
  ScreenObj::Show(back, immediate);
}

}  // namespace game

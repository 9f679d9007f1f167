/*
 * Plays the button sound first, then passes the press to the base handler.
 */
#include "game/presentation/sound/sound_button.h"

#include "game/presentation/sound/sound_manager.h"

namespace game {

void SoundButton::OnPointerDown(const engine::PointerEvent& e) {
  SoundManager::ButtonClickedSound();
  PointerDownHandler::OnPointerDown(e);
}

}  // namespace game

#pragma once
// The settings popup ("setting"): the music, sound, notification and vibration toggles, and the
// help, levels, home and rate links.
#include "game/app/scene_refs.h"

namespace game::PopUpFrameWork {
class PopupManager;
}

namespace game {

// Inside the scene's build batch; registers the popup with `popups`.
void BuildSettings(SceneRefs& refs, PopUpFrameWork::PopupManager& popups);

}  // namespace game

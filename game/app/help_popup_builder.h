#pragma once
// The help popup ("help"): how to play, in five lines, and the button that closes it.
#include "game/app/scene_refs.h"

namespace game::PopUpFrameWork {
class PopupManager;
}

namespace game {

// Inside the scene's build batch; registers the popup with `popups`.
void BuildHelp(SceneRefs& refs, PopUpFrameWork::PopupManager& popups);

}  // namespace game

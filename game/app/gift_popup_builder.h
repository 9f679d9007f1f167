#pragma once
// The daily-gift popup ("gift"): a closed gift to tap, then the coins it held with the x2 and
// thanks buttons.
#include "game/app/scene_refs.h"

namespace game::PopUpFrameWork {
class PopupManager;
}

namespace game {

// Inside the scene's build batch; registers the popup with `popups`.
void BuildGift(SceneRefs& refs, PopUpFrameWork::PopupManager& popups);

}  // namespace game

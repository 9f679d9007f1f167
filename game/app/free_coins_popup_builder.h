#pragma once
// The free-coins popup ("awardvideo"): the offer of coins for a video and its watch button.
#include "game/app/scene_refs.h"

namespace game::PopUpFrameWork {
class PopupManager;
}

namespace game {

// Inside the scene's build batch; registers the popup with `popups`.
void BuildFreeCoins(SceneRefs& refs, PopUpFrameWork::PopupManager& popups);

}  // namespace game

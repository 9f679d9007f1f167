#pragma once
// The level-complete popup ("win"): the theme picture, the score, the coin and theme bars, the
// next button, and for the daily puzzle the claim and x2 buttons under the hub's claim caption;
// two bursts of particles. It takes in the background and caption the play screen made.
#include "game/app/scene_refs.h"

namespace game::PopUpFrameWork {
class PopupManager;
}

namespace game {

class WinPopup;

// Inside the scene's build batch; registers the popup with `popups`.
WinPopup* BuildWin(SceneRefs& refs, PopUpFrameWork::PopupManager& popups);

}  // namespace game

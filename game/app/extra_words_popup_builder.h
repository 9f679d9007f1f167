#pragma once
// The extra-words popup ("extraword"): the bar toward the next coin reward and the list of the
// extra words found, one row per word from a template.
#include "game/app/scene_refs.h"

namespace game::PopUpFrameWork {
class PopupManager;
}

namespace game {

// Inside the scene's build batch; registers the popup with `popups`.
void BuildExtraWords(SceneRefs& refs, PopUpFrameWork::PopupManager& popups);

}  // namespace game

#pragma once
// The play screen ("game"): its own objects, the theme background, the header with its title,
// subtitle, main caption and coin counter, the free-coins anchor, and the hub's pieces of the
// level-complete popup (its background and the daily claim caption), every hub reference among
// them; then, once the field is in, the screen itself with its settings button and the extra-word
// counter's press.
#include "game/app/scene_refs.h"

namespace engine {
class SceneObject;
}

namespace game {

class GameScreenObj;

// Inside the scene's build batch, after the canvas and roots of `refs` exist and before the hub's
// creation hook runs.
void BuildPlayScreen(SceneRefs& refs);

// Makes `playScreen` the "game" screen, after the field has been built into it.
GameScreenObj* BuildGameScreen(engine::SceneObject& playScreen);

}  // namespace game

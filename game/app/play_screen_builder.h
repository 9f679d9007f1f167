#pragma once
// The play screen's own objects: the theme background, the header with its title, subtitle, main
// caption and coin counter, the free-coins anchor, and the hub's pieces of the level-complete
// popup (its background and the daily claim caption). Every hub reference is filled here.
#include "game/app/scene_refs.h"

namespace engine {
class AutomationServer;
}

namespace game {

// Inside the scene's build batch, after the canvas and roots of `refs` exist and before the hub's
// creation hook runs.
void BuildPlayScreen(SceneRefs& refs);

// The hub's part of the automation state: coins, lastLevel, score and the level on the board.
void RegisterHubState(engine::AutomationServer& automation);

// {"cmd":"play"} starts the last unlocked level, {"cmd":"play","level":N} level N and
// {"cmd":"play","daily":true} the daily puzzle.
void RegisterHubCommands(engine::AutomationServer& automation);

}  // namespace game

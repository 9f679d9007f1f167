#pragma once
// The boosters and the daily puzzle in the scene: the booster bar at the foot of the play screen
// (three buttons, each with its price and coin icon or its stock) with the BoosterManager among
// the managers, and the DailyChallenge on the menu's daily-puzzle button.
//
// Layout of the booster bar (reference units): three 170-square buttons 300 apart, centred 130
// above the play screen's bottom edge, inside the 230 units the field leaves free; each carries a
// badge across its lower edge.
#include <vector>

#include "game/app/scene_refs.h"

namespace engine {
class PreferenceStore;
class SceneObject;
}  // namespace engine

namespace game {

class BoosterManager;
class DailyChallenge;

// The prices of the three boosters, in order, from scene/game.json "hintDatas" (a missing or
// broken entry keeps its default: 50, 40, 20).
std::vector<int> LoadBoosterCosts(const engine::TextResources* data);

// Inside the scene's build batch, after refs.managers and refs.playScreen exist.
BoosterManager* BuildBoosters(SceneRefs& refs);

// Makes `button` (a button with a "Label" text child) the daily-puzzle button: the component,
// its caption and the press.
DailyChallenge* AttachDailyChallenge(engine::SceneObject& button, engine::PreferenceStore* prefs);

}  // namespace game

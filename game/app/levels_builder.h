#pragma once
// The level chooser ("levels"): the back button and the scrolling list of packs, each row opening
// onto a grid of its levels; the row and the level button are templates the screen copies.
namespace engine {
class SceneObject;
}

namespace game {

class LevelsScreenObj;

// The level chooser as a full-screen child of `root`.
LevelsScreenObj* BuildLevels(engine::SceneObject& root);

// The level button template's build: the hub makes one per level of an open pack.
void BuildLevelButton(engine::SceneObject& o);

}  // namespace game

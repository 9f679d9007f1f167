#pragma once
// The theme chooser ("themes"): the back button and a grid of theme tiles, each showing its
// picture, or a lock with the level that unlocks it.
namespace engine {
class SceneObject;
}

namespace game {

class ThemeScreenObj;

// The theme chooser as a full-screen child of `root`.
ThemeScreenObj* BuildThemes(engine::SceneObject& root);

}  // namespace game

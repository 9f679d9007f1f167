#pragma once
// The menu ("menu"), the home screen: the title, the total score and the column of buttons (play,
// the daily puzzle, levels, themes, free coins, settings), which pop in one after another.
namespace engine {
class PreferenceStore;
class SceneObject;
}  // namespace engine

namespace game {

class MenuScreenObj;

// The menu as a full-screen child of `root`; `prefs` keeps the daily puzzle's times (may be null).
MenuScreenObj* BuildMenu(engine::SceneObject& root, engine::PreferenceStore* prefs);

}  // namespace game

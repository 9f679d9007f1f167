#pragma once
// Builds the screens and popups around the play field: the screen manager with the menu, the play
// screen (the object the play-screen builder made), the level chooser and the theme chooser; the
// popups "win", "help", "awardvideo", "setting", "extraword" and "gift" registered with the
// scene's popup manager. Each screen and popup has its own builder (menu_builder, levels_builder,
// themes_builder, play_screen_builder's BuildGameScreen, and one *_popup_builder per popup); this
// one makes the managers' lists and keeps the order in which they are built.
//
// Layout (reference units, 1080 x 1920 portrait): the header band (title, subtitle, coins) keeps
// the top 250 units; every screen lays out below it, centred across and anchored to the top, so a
// taller screen (20:9) only adds room at the bottom.
#include "game/app/scene_refs.h"

namespace game {

// Inside the scene's build batch, after the play screen is built and the popup manager added to
// refs.managers.
void BuildScreens(SceneRefs& refs);

}  // namespace game

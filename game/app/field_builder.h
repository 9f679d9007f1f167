#pragma once
// Builds the play field into the play screen: the hint-tile board, the selected-word display with
// the extra-word counter and the clear-selection button beside it, the walled ball field, the
// praise text; and the templates of the word ball and the letter tile.
//
// Layout of the play screen (reference units, 1080 x 1920, y up from the bottom):
//   board             top band, 250 to 710 below the top edge (a larger board is scaled into it)
//   selected word     a bar 720 to 810 below the top edge, counter left, clear button right
//   field             a 1000-wide box from 230 above the bottom up to 830 below the top
//   (the bottom 230 units are left for the booster buttons, the top 250 for the header)
#include "game/presentation/lists/scene_template.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace game {

class GameManager;
class ShowWordSelected;
class TemplateContainer;
class TextShowEffect;
class WordBallManager;
class WordHintTileManager;

struct FieldScene {
  WordBallManager* wordBallManager = nullptr;
  WordHintTileManager* wordHintTileManager = nullptr;
  ShowWordSelected* showWordSelected = nullptr;
  engine::SceneObject* extraWordcontainer = nullptr;
  engine::SceneObject* extraWordPoint = nullptr;
  engine::Button* clearSelectionButton = nullptr;
  TextShowEffect* praise = nullptr;
};

namespace field_layout {
inline constexpr float kBoardTopFromTop = 250.f;
inline constexpr float kBoardHeight = 460.f;
inline constexpr float kFieldBottom = 230.f;
inline constexpr float kFieldTopFromTop = 830.f;
inline constexpr float kFieldWidth = 1000.f;
inline constexpr float kWallThickness = 60.f;
// Walls reach this far above the field's top: spawns come 300 to 500 above it, and a shuffle push
// throws a ball up by about 350.
inline constexpr float kWallsAboveField = 800.f;
inline constexpr float kBallSize = 64.f;      // diameter at scale 1
inline constexpr float kBallMass = 0.01f;     // light, so the shuffle's 700 up throws it visibly
inline constexpr float kBallGravityScale = 3.f;  // falls in from its spawn within about a second
inline constexpr float kBallDamping = 0.3f;
}  // namespace field_layout

// Builds the field into `playScreen` (a full-canvas object), fills the ball and tile templates of
// `templates` and hands the hub (when given) its anchors: the board object, the extra-word counter
// and its point. Call it inside the scene's build batch.
FieldScene BuildField(engine::SceneObject& playScreen, GameManager* hub, TemplateContainer& templates);
inline FieldScene BuildField(engine::SceneObject& playScreen, GameManager& hub, TemplateContainer& templates) {
  return BuildField(playScreen, &hub, templates);
}

SceneTemplate MakeWordBallTemplate();
SceneTemplate MakeWordHintTileTemplate();

}  // namespace game

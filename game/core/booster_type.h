#pragma once
// The boosters of the play screen; NONE names none of them.
namespace game {

enum class BoosterType { NONE = 0, WORD_HINT_TILE = 1, WORD_BALL_SELECTED = 2, SHUFFLE = 3 };

}  // namespace game

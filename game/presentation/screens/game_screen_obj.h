#pragma once
// The play screen ("game"). The field, header and counters on it belong to their own parts.
#include "game/presentation/screens/screen_obj.h"

namespace game {

class GameScreenObj : public ScreenObj {};

}  // namespace game

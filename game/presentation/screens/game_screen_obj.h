#pragma once
// The play screen ("game"). The field, header and counters on it belong to their own parts.
// Whenever it becomes current while a level is set up or in play, the header shows that level's
// title and name again: the screens shown over it meanwhile (the level chooser) wrote their own.
#include "game/presentation/screens/screen_obj.h"

namespace game {

class GameScreenObj : public ScreenObj {
 public:
  void Show(bool back, bool immediate) override;
};

}  // namespace game

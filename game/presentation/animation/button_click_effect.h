#pragma once
// A button's punch: its scale goes to 1.1 over 0.2 s and back. A press during a punch is ignored;
// with oneClick the object punches once in its life.
#include "engine/scene/component.h"

namespace game {

class ButtonClickEffect : public engine::Component {
 public:
  bool oneClick = false;

  void ClickEffect();
  bool IsClick() const { return isClick; }

 protected:
  bool isClick = false;
};

}  // namespace game

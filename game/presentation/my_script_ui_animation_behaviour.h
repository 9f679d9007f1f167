#pragma once
// An empty framework component: its argument-less Shake does nothing.
#include "game/presentation/my_script_ui_base.h"

namespace game::MyScript {

class UIAnimationBehaviour : public UIBase {
 public:
  using UIBase::Shake;
  void Shake() {}
};

}  // namespace game::MyScript

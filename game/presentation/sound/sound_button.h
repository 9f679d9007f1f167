#pragma once
// Put on any pressable object: the button sound plays the moment the pointer goes down on it,
// whether or not the press ends as a click.
#include "engine/ui/pointer_down_handler.h"

namespace game {

class SoundButton : public engine::PointerDownHandler {
 public:
  void OnPointerDown(const engine::PointerEvent& e) override;
};

}  // namespace game

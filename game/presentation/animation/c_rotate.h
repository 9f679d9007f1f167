#pragma once
// Turns its object about its own z axis at a constant speed.
#include "engine/scene/component.h"

namespace game {

class CRotate : public engine::Component {
 public:
  float speed = 0;  // degrees per second

 protected:
  void OnFrame() override;
};

}  // namespace game

#pragma once
// Asks the application for 60 frames per second.
#include "engine/scene/component.h"

namespace game {

class Frame60Controller : public engine::Component {
 protected:
  void OnCreate() override;
};

}  // namespace game

#pragma once
// Base of the game hub: a scene component with one overridable hook that nothing calls, kept as
// the place for developer-only scene tooling.
#include "engine/scene/component.h"

namespace game {

class SceneHandler : public engine::Component {
 public:
  virtual void GUIEditor() {}
};

}  // namespace game

#pragma once
// Destroys its object destroyTime seconds after its first frame, or, with hideObject, hides it
// destroyTime seconds after each time it is shown (counted in physics steps).
#include "engine/scene/component.h"

namespace game {

class DestroyByTime : public engine::Component {
 public:
  bool hideObject = false;
  float destroyTime = 3;

  // Does not move a destruction already scheduled.
  void SetTime(float time) { destroyTime = time; }

 protected:
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnPhysicsStep() override;

  float elapsedTime = 0;
};

}  // namespace game

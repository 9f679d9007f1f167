#pragma once
// On the field's floor: hears every contact of a body with the floor and measures how far that
// body is from the floor's own position, the figure a landing sound would be scaled by. The game
// has no landing sound, so nothing uses the figure: a contact changes nothing. It holds no settings.
//
// Responsible for: listening to the floor's physics body while enabled. Not responsible for: any
// sound or any change to the field. Its builder puts it on an object with a PhysicsBody.
#include "engine/physics/physics_body.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/handle.h"

namespace game {

class BallSoundColliderGround : public engine::Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnContact(const engine::Contact& contact) const;

  engine::Handle<engine::PhysicsBody> body_;
  engine::EventToken token_ = 0;
};

}  // namespace game

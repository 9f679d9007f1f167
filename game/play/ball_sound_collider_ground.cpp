/*
 * Listens to contact starts on its object's PhysicsBody while enabled; the token kept by OnEnable
 * lets OnDisable remove the very callback that holds `this`, and an object without a body is
 * simply never subscribed.
 */
#include "game/play/ball_sound_collider_ground.h"

#include "engine/math/vec.h"
#include "engine/scene/layout_rect.h"
#include "engine/scene/scene_object.h"

namespace game {

void BallSoundColliderGround::OnEnable() {
  body_ = GetComponent<engine::PhysicsBody>();
  if (body_) token_ = body_->OnContactBegin.Add([this](const engine::Contact& c) { OnContact(c); });
}

void BallSoundColliderGround::OnDisable() {
  if (body_) body_->OnContactBegin.Remove(token_);
  body_.Reset();
  token_ = 0;
}

void BallSoundColliderGround::OnContact(const engine::Contact& contact) const {
  if (!contact.otherBody) return;
  [[maybe_unused]] const float distance =
      (contact.otherBody->Rect().WorldPosition().XY() - Rect().WorldPosition().XY()).Length();
}

}  // namespace game

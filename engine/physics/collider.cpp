/*
 * Keeps a collider's fixture in step with its settings, its object's scale and its body. Sync
 * makes, drops, resizes or replaces the fixture and reports whether the body's mass is out of
 * date. The hooks here then apply the mass at once, while PhysicsBody syncs its colliders first
 * and applies it a single time.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

namespace engine {

Collider::~Collider() { DropFixture(); }

// The lookup is cached against the component list's version. A null result is kept too, so an
// object without a body is searched again only after its components change.
PhysicsBody* Collider::Body() const {
  const std::uint64_t version = Object().ComponentsVersion();
  if (bodyFoundAt_ != version) {
    body_ = Object().GetComponent<PhysicsBody>();
    bodyFoundAt_ = version;
  }
  return body_;
}

float Collider::WorldScale() const { return std::fabs(Object().Rect().LossyScale().x); }

float Collider::PixelsPerMetre() const {
  const PhysicsBody* body = Body();
  return body ? body->PixelsPerMetre() : kPixelsPerMetre;
}

bool Collider::ShouldHaveFixture() const { return colliderEnabled_ && IsActiveAndEnabled() && !IsBeingDestroyed(); }

void Collider::SetColliderEnabled(bool enabled) {
  if (colliderEnabled_ == enabled) return;
  colliderEnabled_ = enabled;
  if (Sync())
    if (PhysicsBody* b = Body()) b->ApplyMass();
}

void Collider::OnEnable() {
  if (Sync())
    if (PhysicsBody* b = Body()) b->ApplyMass();
}

void Collider::OnDisable() {
  if (Sync())
    if (PhysicsBody* b = Body()) b->ApplyMass();
}

void Collider::DropFixture() {
  if (!fixture_) return;
  fixture_->GetBody()->DestroyFixture(fixture_);
  fixture_ = nullptr;
}

void Collider::ApplyMaterial(const PhysicsMaterial& material) {
  if (!fixture_) return;
  fixture_->SetFriction(material.friction);
  fixture_->SetRestitution(material.bounciness);
}

bool Collider::Sync() {
  PhysicsBody* body = Body();
  b2Body* b = body ? body->Body() : nullptr;
  if (!b || !ShouldHaveFixture()) {
    const bool had = fixture_ != nullptr;
    if (b) DropFixture();
    else fixture_ = nullptr;  // no body: its fixtures went with it
    // Losing a fixture changes the body's mass; having had none changes nothing.
    return had;
  }
  if (fixture_) {
    // Resizing in place keeps the fixture's contacts, so a pulsing ball resting on the floor
    // does not report a fresh touch every step.
    switch (Resize(*fixture_)) {
      case Fit::Same: return false;
      case Fit::Resized: return true;
      // The break leaves only the switch, so the code below makes the replacement in the same
      // call.
      case Fit::Rebuild: DropFixture(); break;
    }
  }
  const std::unique_ptr<b2Shape> shape = MakeShape();
  b2FixtureDef def;
  // CreateFixture clones the shape, so the local one can be freed on return.
  def.shape = shape.get();
  // Spreads weight by area only; ApplyMass scales the total to the body's own mass.
  def.density = 1.f;
  def.friction = body->Material().friction;
  def.restitution = body->Material().bounciness;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixture_ = b->CreateFixture(&def);
  return true;
}

}  // namespace engine

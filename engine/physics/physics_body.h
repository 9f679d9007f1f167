#pragma once
// A rigid body on a scene object, simulated by the scene's PhysicsWorld (add the world to the
// scene before any body is enabled).
//
// The Box2D body is made when the component is first enabled and leaves the world (is disabled)
// while the object is inactive or the body is not simulated. Whenever a body comes back into the
// world (object reactivated, or simulated switched on again) it starts at rest: a pooled object
// that is reused must not carry the motion it had before it was put away.
//
// Placements are the object's, in screen pixels, converted through the world's layout scale;
// velocities are in layout units per second and forces in layout-unit newtons (kg * units / s^2),
// so a force F on a body of mass m changes its velocity by F * dt / m layout units per second in
// one step, at every window size.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace engine {

class PhysicsWorld;
class Collider;
class PhysicsBody;

enum class BodyType { Dynamic, Static };

struct PhysicsMaterial {
  float friction = 0.4f;
  float bounciness = 0.f;  // restitution, 0 = no bounce, 1 = perfectly elastic
};

// What a contact-begin callback is told: the other side of the touch.
struct Contact {
  Collider* other = nullptr;
  PhysicsBody* otherBody = nullptr;
};

class PhysicsBody : public Component {
 public:
  explicit PhysicsBody(BodyType type = BodyType::Dynamic) : type_(type) {}
  ~PhysicsBody() override;

  BodyType Type() const { return type_; }

  float Mass() const { return mass_; }
  void SetMass(float kg);
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float LinearDamping() const { return linearDamping_; }
  void SetLinearDamping(float damping);
  const PhysicsMaterial& Material() const { return material_; }
  void SetMaterial(const PhysicsMaterial& material);

  // Layout units per second.
  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // Acts during the next world step only (Box2D clears forces after each step). Called from a
  // physics-step hook, that is the step of the same fixed tick.
  void AddForceForOneStep(Vec2 force);

  // Off: frozen in place, no gravity, no contacts. On again: resumes from rest.
  bool Simulated() const { return simulated_; }
  void SetSimulated(bool simulated);
  // In the world right now (created, simulated, enabled, object active).
  bool InWorld() const;

  Event<const Contact&> OnContactBegin;
  // Raised after a world step wrote the body's new position and rotation back to its object (only
  // for a body that was awake in that step), before contact callbacks.
  Event<> OnWrittenBack;

  // --- used by PhysicsWorld and colliders
  b2Body* Body() const { return body_; }
  void SyncBeforeStep();
  void WriteBack();
  void ApplyMass();
  void ForgetWorld();  // the world is going away
  // How far from its object's placement the body is drawn: back along its last step by `behind`
  // (0 to 1) of it, so frames between two steps still show it moving. None for a body placed
  // since its last step (teleported, taken out of the world) or that did not move in it.
  Vec2 DrawnOffset(float behind) const;
  // Moves the Box2D body to where its object is now, keeping its velocity (the layout scale changed).
  void PlaceFromObject();
  // Screen pixels per metre of the world the body is in.
  float PixelsPerMetre() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void EnsureBody();
  void ForgetFixtures();
  void UpdateEnabled();
  void RememberPlacement();
  // The object's colliders, looked up again only when its component list changed.
  const std::vector<Collider*>& Colliders() const;

  BodyType type_;
  float mass_ = 1.f;
  float gravityScale_ = 1.f;
  float linearDamping_ = 0.f;
  PhysicsMaterial material_{};
  bool simulated_ = true;
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  Vec2 lastPosition_{};  // world placement last written back (or taken), to spot teleports
  Vec2 stepFrom_{};      // world position before the last step (lastPosition_ when it did not move)
  float lastRotation_ = 0;
  mutable std::vector<Collider*> colliders_;
  mutable std::uint64_t collidersFoundAt_ = 0;
};

}  // namespace engine

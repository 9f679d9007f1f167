#pragma once
// Base of the shapes a PhysicsBody is made of. A collider belongs to the PhysicsBody on its own
// object (use a Static body for walls and floors). Its Box2D fixture exists while the collider is
// enabled (component and SetColliderEnabled) and its body exists.
#include <box2d/box2d.h>

#include "engine/math/vec.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace engine {

class Collider : public Component {
 public:
  ~Collider() override;

  bool ColliderEnabled() const { return colliderEnabled_; }
  // Off: the shape takes no contacts and no longer counts for the body.
  void SetColliderEnabled(bool enabled);

  Event<const Contact&> OnContactBegin;

  // --- used by PhysicsBody and PhysicsWorld
  PhysicsBody* Body() const;
  b2Fixture* Fixture() const { return fixture_; }
  // Makes, drops or resizes the fixture to match the collider and its object. Returns true when the
  // body's mass has to be recomputed.
  bool Sync();
  void DropFixture();
  void ForgetFixture() { fixture_ = nullptr; }
  void ApplyMaterial(const PhysicsMaterial& material);

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // The shape in metres, relative to the body origin, for the object's current world scale.
  virtual std::unique_ptr<b2Shape> MakeShape() const = 0;
  enum class Fit { Same, Resized, Rebuild };
  // Updates an existing fixture's shape in place when only its size changed, or asks for a rebuild.
  virtual Fit Resize(b2Fixture& fixture) const = 0;
  float WorldScale() const;  // the object's absolute horizontal world scale
  float PixelsPerMetre() const;  // screen pixels per metre of the body's world

 private:
  bool ShouldHaveFixture() const;
  bool colliderEnabled_ = true;
  b2Fixture* fixture_ = nullptr;
  // Body() as last looked up, valid while the object's component list is unchanged.
  mutable PhysicsBody* body_ = nullptr;
  mutable std::uint64_t bodyFoundAt_ = 0;
};

}  // namespace engine

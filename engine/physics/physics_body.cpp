/*
 * Carries placement both ways between a scene object and its Box2D body. Before a step, an object
 * moved by other code pushes its placement into the body and the colliders are synced; after it,
 * the body's result is written to the object. The last placement exchanged is remembered, and a
 * difference from it is how an outside move is noticed. The Box2D body is created disabled, and
 * UpdateEnabled alone decides when it enters or leaves the world.
 */
#include "engine/physics/physics_body.h"

#include <cmath>

#include "engine/log/log.h"
#include "engine/math/math_util.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {
constexpr float kTeleportEpsilon = 0.01f;  // layout units / degrees

// Takes the shorter way round: a gap of 358 between the normalised angles comes back as 2.
float AngleDifference(float a, float b) {
  const float d = std::fabs(math::NormalizeDegrees(a) - math::NormalizeDegrees(b));
  return d > 180.f ? 360.f - d : d;
}
}  // namespace

PhysicsBody::~PhysicsBody() {
  if (!world_) return;
  if (body_) {
    // DestroyBody frees the fixtures too, so the colliders must let go of their pointers first or
    // they would later drop a freed fixture.
    ForgetFixtures();
    world_->World().DestroyBody(body_);
  }
  world_->Unregister(this);
}

// Fixtures that still exist belong to live colliders (a destroyed collider drops its own), so the
// fixture list, not the object's component list, is safe to walk while the object is torn down.
void PhysicsBody::ForgetFixtures() {
  for (b2Fixture* f = body_ ? body_->GetFixtureList() : nullptr; f; f = f->GetNext())
    if (auto* c = reinterpret_cast<Collider*>(f->GetUserData().pointer)) c->ForgetFixture();
}

// Only clears pointers: the b2World frees its bodies and fixtures itself.
void PhysicsBody::ForgetWorld() {
  ForgetFixtures();
  body_ = nullptr;
  world_ = nullptr;
}

void PhysicsBody::OnEnable() {
  EnsureBody();
  UpdateEnabled();
}

void PhysicsBody::OnDisable() { UpdateEnabled(); }

void PhysicsBody::EnsureBody() {
  if (body_) return;
  if (!world_) {
    world_ = GetScene().GetSystem<PhysicsWorld>();
    if (!world_) {
      // Without a world the body is not registered either, so the next try comes with the next
      // enable.
      Log::Warning("no PhysicsWorld in the scene; " + DebugName() + " is not simulated");
      return;
    }
    world_->Register(this);
  }
  const Vec3 p = Rect().WorldPosition();
  const float ppm = world_->PixelsPerMetre();
  b2BodyDef def;
  def.type = type_ == BodyType::Dynamic ? b2_dynamicBody : b2_staticBody;
  def.position.Set(p.x / ppm, p.y / ppm);
  def.angle = math::Deg2Rad(Rect().WorldRotation());
  def.linearDamping = linearDamping_;
  def.gravityScale = gravityScale_;
  def.enabled = false;  // UpdateEnabled switches it on
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world_->World().CreateBody(&def);
  RememberPlacement();
  // Colliders enabled before this body had nothing to attach to. Their fixtures are made now,
  // which needs body_ to be set already because Sync reads it.
  for (Collider* c : Colliders()) c->Sync();
  ApplyMass();
}

const std::vector<Collider*>& PhysicsBody::Colliders() const {
  const std::uint64_t version = Object().ComponentsVersion();
  if (collidersFoundAt_ != version) {
    colliders_ = Object().GetComponents<Collider>();
    collidersFoundAt_ = version;
  }
  return colliders_;
}

bool PhysicsBody::InWorld() const { return body_ && body_->IsEnabled(); }

void PhysicsBody::UpdateEnabled() {
  if (!body_) return;
  const bool want = simulated_ && IsActiveAndEnabled() && !IsBeingDestroyed();
  // A repeated call must stop here, or it would wipe the motion of a body already in the world.
  if (want == body_->IsEnabled()) return;
  if (want) {
    // Back into the world at the object's current placement, from rest.
    const Vec3 p = Rect().WorldPosition();
    const float ppm = PixelsPerMetre();
    body_->SetTransform(b2Vec2(p.x / ppm, p.y / ppm), math::Deg2Rad(Rect().WorldRotation()));
    body_->SetLinearVelocity(b2Vec2_zero);
    body_->SetAngularVelocity(0);
    RememberPlacement();
  }
  body_->SetEnabled(want);
  if (want) body_->SetAwake(true);
}

void PhysicsBody::SetSimulated(bool simulated) {
  if (simulated_ == simulated) return;
  simulated_ = simulated;
  UpdateEnabled();
}

float PhysicsBody::PixelsPerMetre() const { return world_ ? world_->PixelsPerMetre() : kPixelsPerMetre; }

void PhysicsBody::PlaceFromObject() {
  if (!body_) return;
  const Vec3 p = Rect().WorldPosition();
  body_->SetTransform(b2Vec2(p.x / PixelsPerMetre(), p.y / PixelsPerMetre()), math::Deg2Rad(Rect().WorldRotation()));
  RememberPlacement();
}

// Reads the placement back from the object instead of taking the values just set, so rounding
// inside the object does not look like a move later. It also levels stepFrom_, which leaves no
// step to draw along.
void PhysicsBody::RememberPlacement() {
  lastPosition_ = Rect().WorldPosition().XY();
  lastRotation_ = Rect().WorldRotation();
  stepFrom_ = lastPosition_;
}

void PhysicsBody::SyncBeforeStep() {
  if (!body_ && IsActiveAndEnabled()) {
    EnsureBody();
    UpdateEnabled();
  }
  if (!body_ || !body_->IsEnabled()) return;
  const Vec2 p = Rect().WorldPosition().XY();
  const float r = Rect().WorldRotation();
  // Unmoved since the last write-back (a ball in play on almost every step): nothing to compare.
  const bool moved = p != lastPosition_ || r != lastRotation_;
  // A smaller difference is not remembered, so for a body that is not written back slow drift adds
  // up: at 0.004 a step, the third step reaches 0.012 and moves the body. The velocity is kept.
  if (moved && ((p - lastPosition_).Length() > kTeleportEpsilon || AngleDifference(r, lastRotation_) > kTeleportEpsilon)) {
    body_->SetTransform(b2Vec2(p.x / PixelsPerMetre(), p.y / PixelsPerMetre()), math::Deg2Rad(r));
    body_->SetAwake(true);
    RememberPlacement();
  }
  bool massChanged = false;
  // The |= does not short-circuit, so each collider is synced even after one has reported a
  // change.
  for (Collider* c : Colliders()) massChanged |= c->Sync();
  if (massChanged) ApplyMass();
  // A sleeping body gets no write-back, so without this it would stay drawn at its last step's
  // offset.
  stepFrom_ = lastPosition_;  // until the step moves it
}

void PhysicsBody::WriteBack() {
  if (!body_ || !body_->IsEnabled() || type_ != BodyType::Dynamic || !body_->IsAwake()) return;
  const b2Vec2 p = body_->GetPosition();
  const Vec2 from = lastPosition_;
  const float ppm = PixelsPerMetre();
  Rect().SetWorldPlacement({p.x * ppm, p.y * ppm}, math::Rad2Deg(body_->GetAngle()));
  RememberPlacement();
  // RememberPlacement has just levelled stepFrom_ with the new position; the old one goes back so
  // DrawnOffset has a step to draw along.
  stepFrom_ = from;
  OnWrittenBack.Raise();
}

// After a step from x = 10 to 16, a behind of 0.25 gives (10 - 16) * 0.25 = -1.5, so the body is
// drawn at 14.5.
Vec2 PhysicsBody::DrawnOffset(float behind) const {
  if (stepFrom_ == lastPosition_ || !InWorld() || Rect().WorldPosition().XY() != lastPosition_) return {};
  return (stepFrom_ - lastPosition_) * behind;
}

void PhysicsBody::ApplyMass() {
  if (!body_ || type_ != BodyType::Dynamic) return;
  // Recomputes from the fixtures first; otherwise GetMassData would return what the last
  // SetMassData stored. If they weigh 4 and mass_ is 2, the inertia is then halved.
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  if (md.mass > 0.f) {
    // Keep the shape's distribution, scaled to the mass asked for.
    md.I *= mass_ / md.mass;
  } else {
    md.center = b2Vec2_zero;
    md.I = 0.5f * mass_ * 0.01f;  // a small disc, so a shapeless body can still turn
  }
  md.mass = mass_;
  body_->SetMassData(&md);
}

void PhysicsBody::SetMass(float kg) {
  // Zero, negative and NaN all end at the small floor, since Box2D would turn a mass of zero into
  // 1 kg.
  mass_ = kg > 0.f ? kg : 1e-4f;
  ApplyMass();
}

void PhysicsBody::SetGravityScale(float scale) {
  // Stored as well as passed on, because EnsureBody reads it when the body is made later.
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void PhysicsBody::SetLinearDamping(float damping) {
  linearDamping_ = damping;
  if (body_) body_->SetLinearDamping(damping);
}

void PhysicsBody::SetMaterial(const PhysicsMaterial& material) {
  material_ = material;
  for (Collider* c : Colliders()) c->ApplyMaterial(material);
}

// Uses the fixed constant, not the world's scaled figure, so a speed in layout units does not
// depend on the window size.
Vec2 PhysicsBody::Velocity() const {
  if (!body_) return {};
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x * kPixelsPerMetre, v.y * kPixelsPerMetre};
}

// Takes lasting effect only once the body is in the world: without a body the value is dropped,
// and UpdateEnabled zeroes the velocity on entry.
void PhysicsBody::SetVelocity(Vec2 v) {
  if (body_) body_->SetLinearVelocity(b2Vec2(v.x / kPixelsPerMetre, v.y / kPixelsPerMetre));
}

float PhysicsBody::AngularVelocity() const { return body_ ? math::Rad2Deg(body_->GetAngularVelocity()) : 0.f; }

void PhysicsBody::SetAngularVelocity(float degreesPerSecond) {
  if (body_) body_->SetAngularVelocity(math::Deg2Rad(degreesPerSecond));
}

void PhysicsBody::AddForceForOneStep(Vec2 force) {
  if (!InWorld()) return;
  body_->ApplyForceToCenter(b2Vec2(force.x / kPixelsPerMetre, force.y / kPixelsPerMetre), true);
}

}  // namespace engine

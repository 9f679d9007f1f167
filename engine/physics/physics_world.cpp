/*
 * Runs the scene's Box2D world in fixed steps. Each step syncs the bodies from their objects,
 * advances Box2D, writes the results back and only then raises the contact events gathered on the
 * way. Between steps, bodies are drawn a little behind their objects so that motion looks even,
 * and the world reports how soon it next has work.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"

namespace engine {
namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
}  // namespace

PhysicsWorld::PhysicsWorld(Vec2 gravity) : world_(b2Vec2(gravity.x / kPixelsPerMetre, gravity.y / kPixelsPerMetre)) {
  world_.SetContactListener(&contacts_);
}

PhysicsWorld::~PhysicsWorld() {
  // The scene tears its objects down before its systems, so normally nothing is left here.
  for (PhysicsBody* b : bodies_) b->ForgetWorld();
  world_.SetContactListener(nullptr);
}

Vec2 PhysicsWorld::Gravity() const {
  const b2Vec2 g = world_.GetGravity();
  return {g.x * kPixelsPerMetre, g.y * kPixelsPerMetre};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
  world_.SetGravity(b2Vec2(gravity.x / kPixelsPerMetre, gravity.y / kPixelsPerMetre));
}

void PhysicsWorld::SetLayoutScale(float pixelsPerUnit) {
  // Written as a negated test so that NaN is refused along with zero and negative scales.
  if (!(pixelsPerUnit > 0.f) || pixelsPerUnit == layoutScale_) return;
  layoutScale_ = pixelsPerUnit;
  // Only placements move here; the shapes follow at the next sync, which measures them with the
  // new scale.
  for (PhysicsBody* b : bodies_) b->PlaceFromObject();
}

void PhysicsWorld::Register(PhysicsBody* body) {
  if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end()) bodies_.push_back(body);
}

void PhysicsWorld::Unregister(PhysicsBody* body) { std::erase(bodies_, body); }

// Only notes the pair, because Box2D is locked during Step and a handler could not create or
// destroy bodies or fixtures.
void PhysicsWorld::ContactCollector::BeginContact(b2Contact* contact) {
  auto* a = reinterpret_cast<Collider*>(contact->GetFixtureA()->GetUserData().pointer);
  auto* b = reinterpret_cast<Collider*>(contact->GetFixtureB()->GetUserData().pointer);
  if (a && b) begun.emplace_back(a, b);
}

double PhysicsWorld::SecondsToNextWork(const Scene& scene) const {
  const double next = scene.GetClock().ToNextPhysicsStep();
  for (const b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody && b->IsEnabled() && b->IsAwake()) return next;
  // An active component still without a Box2D body needs a step too, as SyncBeforeStep is what
  // makes it.
  for (const PhysicsBody* b : bodies_)
    if (!b->Body() && b->IsActiveAndEnabled()) return next;
  return SceneSystem::SecondsToNextWork(scene);
}

void PhysicsWorld::LatePhase(Scene& scene) {
  // Right after a step the fraction is 0 and behind is 1, which draws the previous position; at
  // 0.75 a quarter of the step is left.
  const auto behind = static_cast<float>(1.0 - std::clamp(scene.GetClock().PhysicsStepFraction(), 0.0, 1.0));
  for (PhysicsBody* b : bodies_) b->Object().SetDrawnOffset(b->DrawnOffset(behind));
}

void PhysicsWorld::PhysicsStep(Scene& /*scene*/, float dt) {
  syncing_.assign(bodies_.begin(), bodies_.end());  // as the list stands: a sync may register a body
  for (PhysicsBody* b : syncing_) b->SyncBeforeStep();

  contacts_.begun.clear();
  world_.Step(dt, kVelocityIterations, kPositionIterations);

  // Write-back is finished for the whole list before any contact event, so handlers see objects at
  // their places after the step.
  for (PhysicsBody* b : bodies_) b->WriteBack();

  const auto begun = std::move(contacts_.begun);
  contacts_.begun.clear();
  auto raise = [](Collider* self, Collider* other) {
    Contact c{other, other->Body()};
    self->OnContactBegin.Raise(c);
    if (PhysicsBody* body = self->Body()) body->OnContactBegin.Raise(c);
  };
  for (const auto& [ha, hb] : begun) {
    // A handler may have destroyed or switched off either side since the step.
    if (Collider* a = ha.Get(); a && hb.Get() && a->Fixture()) raise(a, hb.Get());
    // The handles are read again because the first side's handler has run in between. A side that
    // was switched off has no fixture and is not told.
    if (Collider* b = hb.Get(); b && ha.Get() && b->Fixture()) raise(b, ha.Get());
  }
}

}  // namespace engine

#pragma once
// The one Box2D world of a scene. Added with scene.AddSystem; bodies and colliders find it there.
//
// Each fixed physics step, after every component's physics-step hook:
//   1. bodies and colliders catch up with their objects (lazy creation, teleports, collider scale),
//   2. one world step of the fixed dt,
//   3. every awake dynamic body writes its position and z-rotation back to its object's rectangle,
//   4. contact-begin callbacks collected during the step are raised (the world is unlocked then,
//      so handlers may freely switch bodies and colliders).
// Each frame, in the late phase, every body's object is given the offset at which it is drawn:
// between its positions before and after the last step, as far along as the time since that step
// has gone into the next. The steps keep their fixed rate and outcomes; a 60 Hz window shows
// motion in every frame instead of repeating one in six.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"

namespace engine {

class PhysicsBody;
class Collider;

// Layout units per Box2D metre (screen pixels at layout scale 1). Box2D is tuned for objects of
// 0.1 to 10 m, which at this scale covers balls and walls of 10 to 1000 layout units.
inline constexpr float kPixelsPerMetre = 100.f;

class PhysicsWorld : public SceneSystem {
 public:
  // Gravity in layout units per second squared (y up); the default is Earth's at our scale.
  explicit PhysicsWorld(Vec2 gravity = {0.f, -9.81f * kPixelsPerMetre});
  ~PhysicsWorld() override;

  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);

  // Screen pixels per layout unit where the bodies live (the canvas's scale there), 1 by default.
  // Placements and shapes are read from objects in screen pixels and converted through it, while
  // velocities, forces and gravity are in layout units: so a body moves alike, in layout units,
  // at every window size. A change re-places every body where its object is, keeping its motion.
  float LayoutScale() const { return layoutScale_; }
  void SetLayoutScale(float pixelsPerUnit);
  // Screen pixels per metre: kPixelsPerMetre times the layout scale.
  float PixelsPerMetre() const { return kPixelsPerMetre * layoutScale_; }

  void PhysicsStep(Scene& scene, float dt) override;
  // Sets every body's drawn offset for the time passed since the last step (see DrawnOffset).
  void LatePhase(Scene& scene) override;
  // The next physics step while a dynamic body is awake, or a body waits to enter the world.
  double SecondsToNextWork(const Scene& scene) const override;

  b2World& World() { return world_; }
  std::size_t BodyCount() const { return bodies_.size(); }

  // Used by PhysicsBody.
  void Register(PhysicsBody* body);
  void Unregister(PhysicsBody* body);

 private:
  class ContactCollector : public b2ContactListener {
   public:
    void BeginContact(b2Contact* contact) override;
    std::vector<std::pair<Handle<Collider>, Handle<Collider>>> begun;
  };

  b2World world_;
  ContactCollector contacts_;
  std::vector<PhysicsBody*> bodies_;
  std::vector<PhysicsBody*> syncing_;  // kept between steps, so a step allocates nothing
  float layoutScale_ = 1.f;
};

}  // namespace engine

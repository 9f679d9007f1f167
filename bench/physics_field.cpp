// Cost of one frame of physics for a full word-ball field: N balls piled in a walled field, with
// write-back to the layout. Measured with every ball kept awake and one ball's scale pulsed each
// frame (which resizes its collider): a pile in motion, as after a shuffle, the cost that matters
// for a smooth frame; beside it BM_BareFieldStepAwake, a plain Box2D world of the same bodies
// disturbed alike, its floor. And with the pile left to fall asleep and nothing disturbing it (a
// resting field, where Box2D skips sleeping bodies). The "awake" counter gives the share of balls
// awake over the run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"

namespace {

using namespace engine;

constexpr float kRadius = 45.f, kDamping = 0.5f, kPulse = 1.2f;
struct Wall {
  Vec2 at, size;
};
constexpr Wall kWalls[] = {{{0, -25}, {1200, 50}}, {{-525, 1000}, {50, 2000}}, {{525, 1000}, {50, 2000}}};
Vec2 BallStart(int i) { return {static_cast<float>((i * 97) % 900 - 450), 300.f + 60.f * static_cast<float>(i)}; }

double AwakeShare(const std::vector<b2Body*>& bodies) {
  double awake = 0;
  for (const b2Body* b : bodies) awake += b->IsAwake();
  return awake / static_cast<double>(bodies.size());
}

void FieldStep(benchmark::State& state, bool keepAwake) {
  const int balls = static_cast<int>(state.range(0));
  Scene scene;
  scene.AddSystem(std::make_unique<PhysicsWorld>());
  for (const Wall& w : kWalls) {
    auto& o = scene.CreateObject("wall");
    o.Rect().SetAnchoredPosition(w.at);
    o.AddComponent<PhysicsBody>(BodyType::Static);
    o.AddComponent<BoxCollider>(w.size);
  }
  std::vector<SceneObject*> objects;
  for (int i = 0; i < balls; ++i) {
    auto& o = scene.CreateObject("ball");
    o.Rect().SetAnchoredPosition(BallStart(i));
    o.AddComponent<PhysicsBody>()->SetLinearDamping(kDamping);
    o.AddComponent<CircleCollider>(kRadius);
    objects.push_back(&o);
  }
  scene.Advance(3.0, 0.02);  // let the pile form
  std::vector<b2Body*> bodies;
  for (SceneObject* o : objects) bodies.push_back(o->GetComponent<PhysicsBody>()->Body());
  if (keepAwake) {
    for (b2Body* b : bodies) b->SetSleepingAllowed(false);
  } else {
    for (int i = 0; i < 3000 && AwakeShare(bodies) > 0; ++i) scene.RunFrame(0.02);  // to sleep, 60 s at most
  }
  int frame = 0;
  double awake = 0;
  for (auto _ : state) {
    if (keepAwake) {
      SceneObject* pulsed = objects[static_cast<std::size_t>(frame % balls)];
      const float s = frame % 2 ? 1.f : kPulse;
      pulsed->Rect().SetLocalScale({s, s, 1});
    }
    scene.RunFrame(0.02);
    if (++frame % 8 == 0) awake += AwakeShare(bodies);  // sampled: a look at every body is cheap, but not free
  }
  state.SetItemsProcessed(state.iterations() * balls);
  state.counters["awake"] = frame >= 8 ? awake / static_cast<double>(frame / 8) : 0;
}

void BM_FieldStepAwake(benchmark::State& state) { FieldStep(state, true); }
BENCHMARK(BM_FieldStepAwake)->Arg(10)->Arg(30)->Arg(60)->Arg(200);

// The same walls and balls (circle, damping, mass 1 with the shape's inertia scaled to it, the
// default material) in a plain Box2D world, kept awake, one ball's radius pulsed each frame.
void BM_BareFieldStepAwake(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  const float ppm = kPixelsPerMetre;
  const PhysicsMaterial material;
  b2World world({0, -9.81f});
  for (const Wall& w : kWalls) {
    b2BodyDef def;
    def.position.Set(w.at.x / ppm, w.at.y / ppm);
    b2PolygonShape box;
    box.SetAsBox(w.size.x / 2 / ppm, w.size.y / 2 / ppm);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.friction = material.friction;
    world.CreateBody(&def)->CreateFixture(&fixture);
  }
  auto setMass = [](b2Body* body) {  // as PhysicsBody::ApplyMass: the shape's inertia, scaled to 1 kg
    body->ResetMassData();
    b2MassData mass;
    body->GetMassData(&mass);
    mass.I /= mass.mass;
    mass.mass = 1.f;
    body->SetMassData(&mass);
  };
  std::vector<b2Body*> bodies;
  for (int i = 0; i < balls; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(BallStart(i).x / ppm, BallStart(i).y / ppm);
    def.linearDamping = kDamping;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = kRadius / ppm;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.f;
    fixture.friction = material.friction;
    body->CreateFixture(&fixture);
    setMass(body);
    bodies.push_back(body);
  }
  for (int i = 0; i < 150; ++i) world.Step(0.02f, 8, 3);
  for (b2Body* b : bodies) b->SetSleepingAllowed(false);
  int frame = 0;
  for (auto _ : state) {
    b2Body* pulsed = bodies[static_cast<std::size_t>(frame % balls)];
    static_cast<b2CircleShape*>(pulsed->GetFixtureList()->GetShape())->m_radius = kRadius / ppm * (frame % 2 ? 1.f : kPulse);
    setMass(pulsed);
    world.Step(0.02f, 8, 3);
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * balls);
}
BENCHMARK(BM_BareFieldStepAwake)->Arg(10)->Arg(30)->Arg(60)->Arg(200);

void BM_FieldStepResting(benchmark::State& state) { FieldStep(state, false); }
BENCHMARK(BM_FieldStepResting)->Arg(10)->Arg(30)->Arg(60)->Arg(200);

}  // namespace

BENCHMARK_MAIN();

// Cost of one frame of physics for a full word-ball field: N balls piled in a walled field,
// each pulsing its scale now and then (which resizes its collider), with write-back to the layout.
// Measured twice: with every ball kept awake (a pile in motion, as after a shuffle: the cost that
// matters for a smooth frame), and with the pile left to fall asleep (a resting field, where Box2D
// skips sleeping bodies). The "awake" counter gives the share of balls awake over the run.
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

void FieldStep(benchmark::State& state, bool keepAwake) {
  const int balls = static_cast<int>(state.range(0));
  Scene scene;
  scene.AddSystem(std::make_unique<PhysicsWorld>());
  auto wall = [&](Vec2 at, Vec2 size) {
    auto& o = scene.CreateObject("wall");
    o.Rect().SetAnchoredPosition(at);
    o.AddComponent<PhysicsBody>(BodyType::Static);
    o.AddComponent<BoxCollider>(size);
  };
  wall({0, -25}, {1200, 50});
  wall({-525, 1000}, {50, 2000});
  wall({525, 1000}, {50, 2000});
  std::vector<SceneObject*> objects;
  for (int i = 0; i < balls; ++i) {
    auto& o = scene.CreateObject("ball");
    o.Rect().SetAnchoredPosition({static_cast<float>((i * 97) % 900 - 450), 300.f + 60.f * static_cast<float>(i)});
    o.AddComponent<PhysicsBody>()->SetLinearDamping(0.5f);
    o.AddComponent<CircleCollider>(45.f);
    objects.push_back(&o);
  }
  scene.Advance(3.0, 0.02);  // let the pile form
  std::vector<b2Body*> bodies;
  for (SceneObject* o : objects) bodies.push_back(o->GetComponent<PhysicsBody>()->Body());
  if (keepAwake)
    for (b2Body* b : bodies) b->SetSleepingAllowed(false);
  int frame = 0;
  double awake = 0;
  for (auto _ : state) {
    SceneObject* pulsed = objects[static_cast<std::size_t>(frame % balls)];
    const float s = frame % 2 ? 1.f : 1.2f;
    pulsed->Rect().SetLocalScale({s, s, 1});
    scene.RunFrame(0.02);
    if (++frame % 8 == 0)  // sampled: a look at every body is cheap, but not free
      for (b2Body* b : bodies) awake += b->IsAwake();
  }
  state.SetItemsProcessed(state.iterations() * balls);
  state.counters["awake"] = frame >= 8 ? awake / (static_cast<double>(frame / 8) * balls) : 0;
}

void BM_FieldStepAwake(benchmark::State& state) { FieldStep(state, true); }
BENCHMARK(BM_FieldStepAwake)->Arg(10)->Arg(30)->Arg(60)->Arg(200);
void BM_FieldStepResting(benchmark::State& state) { FieldStep(state, false); }
BENCHMARK(BM_FieldStepResting)->Arg(10)->Arg(30)->Arg(60)->Arg(200);

}  // namespace

BENCHMARK_MAIN();

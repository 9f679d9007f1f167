// Cost of one frame of physics for a full word-ball field: N balls piled in a walled field,
// each pulsing its scale now and then (which resizes its collider), with write-back to the layout.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"

namespace {

using namespace engine;

void BM_FieldStep(benchmark::State& state) {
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
  int frame = 0;
  for (auto _ : state) {
    SceneObject* pulsed = objects[static_cast<std::size_t>(frame % balls)];
    const float s = frame % 2 ? 1.f : 1.2f;
    pulsed->Rect().SetLocalScale({s, s, 1});
    scene.RunFrame(0.02);
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * balls);
}
BENCHMARK(BM_FieldStep)->Arg(10)->Arg(30)->Arg(60);

}  // namespace

BENCHMARK_MAIN();

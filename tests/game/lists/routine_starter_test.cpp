// The routine starter, in both forms: the routine runs to its end as a nested routine of the
// starter, whose object then goes away.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/presentation/lists/routine_starter.h"

namespace {

using game::ScrollRectFrameWork::RoutineStarter;

// The counter is held by reference across both waits, so it must outlive the routine. Each step
// shows how far the routine has got.
engine::Routine TwoFrames(int& steps) {
  ++steps;
  co_await engine::WaitNextFrame();
  ++steps;
  co_await engine::WaitNextFrame();
  ++steps;
}

TEST(RoutineStarter, EachFormRunsTheRoutineToItsEndThenRemovesItsHost) {
  struct Case {
    const char* what;
    // Starts the routine; answers the host object.
    std::function<engine::SceneObject*(engine::Scene&, engine::Routine)> start;
  };
  const Case cases[] = {
      {"static, on a host of its own",
       [](engine::Scene& scene, engine::Routine r) {
         // RunRoutine gives no host back, so the test finds it under the root by its name.
         RoutineStarter::RunRoutine(std::move(r));
         return scene.Root().Find("routine");
       }},
      {"instance, on an existing starter",
       [](engine::Scene& scene, engine::Routine r) {
         engine::SceneObject& host = scene.CreateObject("mine");
         host.AddComponent<RoutineStarter>()->RunRoutineInstance(std::move(r));
         return &host;
       }},
  };
  for (const Case& c : cases) {
    engine::Scene scene;
    int steps = 0;
    engine::SceneObject* host = nullptr;
    scene.Build([&] { host = c.start(scene, TwoFrames(steps)); });
    ASSERT_NE(host, nullptr) << c.what;
    // The raw pointer would dangle once the host is removed; the handle can still be asked whether
    // the object exists.
    const engine::Handle<engine::SceneObject> alive(host);
    // The routine has already run to its first wait by the end of Build, before any frame.
    EXPECT_EQ(steps, 1) << c.what;
    scene.RunFrame(1.0 / 60);
    EXPECT_EQ(steps, 2) << c.what;
    EXPECT_TRUE(alive) << c.what << ": the host stays while the routine runs";
    // The first of these frames takes the routine to step 3; the second leaves time for the host
    // to be removed.
    scene.RunFrame(1.0 / 60);
    scene.RunFrame(1.0 / 60);
    EXPECT_EQ(steps, 3) << c.what;
    EXPECT_FALSE(alive) << c.what << ": the host went with the routine's end";
  }
}

}  // namespace

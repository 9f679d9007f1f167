/*
 * Checks the two object pools, which hand out copies of a scene template and take them back, and
 * the spawner that draws its objects from such a pool. The fixture supplies a scene, a holder for
 * idle copies and a list that acts as the parent of copies in use. GetObject moves a copy from the
 * holder to the list, making a new one when none is idle, and the return calls move it back. The
 * spawner test steps the scene through exact frame times and lets one spawned object fade out,
 * which returns it to the pool for the next spawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/visibility_group.h"
#include "game/presentation/lists/my_script_object_pool.h"
#include "game/presentation/lists/object_pool.h"
#include "game/presentation/lists/object_spawner.h"
#include "game/presentation/lists/spawn_object.h"
#include "tests/support/log_capture.h"

using Pool = game::ScrollRectFrameWork::ObjectPool;
using Behaviour = Pool::PoolBehaviour;

namespace {

// An empty marker, so that the typed GetObject can be asked for a component that only the template
// adds.
struct Row : engine::Component {};

game::SceneTemplate RowTemplate() {
  return {"row", [](engine::SceneObject& o) {
            o.AddComponent<engine::Image>();
            o.AddComponent<Row>();
          }};
}

// The scene must stay the first member: the initialisers of holder and list use it.
struct PoolTest : ::testing::Test {
  engine::Scene scene;
  engine::SceneObject& holder = *Pool::CreatePoolContainer(scene.Root(), "pool_container");
  engine::SceneObject& list = scene.CreateObject("list");
};

TEST_F(PoolTest, HandsOutTheFirstIdleCopyAndGrowsWithoutBound) {
  Pool pool(RowTemplate(), 1, &holder, Behaviour::Deactivate);
  EXPECT_FALSE(holder.ActiveSelf());
  // Starts as true so that the false expected below proves GetObject wrote to it.
  bool instantiated = true;
  engine::SceneObject* a = pool.GetObject(&list, instantiated);
  EXPECT_FALSE(instantiated) << "the initial copy goes first";
  engine::SceneObject* b = pool.GetObject(&list, instantiated);
  EXPECT_TRUE(instantiated);
  EXPECT_NE(a, b);
  std::vector<engine::SceneObject*> more;
  for (int i = 0; i < 20; ++i) more.push_back(pool.GetObject(&list));
  // One initial copy, one for b and 20 from the loop make 22.
  EXPECT_EQ(pool.Count(), 22u);

  pool.ReturnObjectToPool(b->GetComponent<game::ScrollRectFrameWork::PoolObject>());
  // If the second return listed b as idle again, two later callers would be given the same object.
  Pool::ReturnObjectToPool(*b);  // twice: still one idle copy
  EXPECT_EQ(b->Parent(), &holder);
  EXPECT_EQ(pool.GetObject(&list), b);

  pool.ReturnAllObjectsToPool();
  EXPECT_EQ(pool.GetObject(), a) << "after returning all, in order of making";
  EXPECT_EQ(pool.GetObject(), b);
  EXPECT_EQ(pool.GetObject<Row>(), more[0]->GetComponent<Row>());
}

TEST_F(PoolTest, DeactivateAndFadeHideIdleCopiesDifferently) {
  struct Case {
    Behaviour behaviour;
    bool idleActive;
  };
  for (const Case& c : {Case{Behaviour::Deactivate, false}, Case{Behaviour::Fade, true}}) {
    SCOPED_TRACE(c.behaviour == Behaviour::Fade ? "fade" : "deactivate");
    // This holder stays active, unlike the fixture's, because idle copies of a fade pool remain
    // active and are hidden by their alpha alone.
    engine::SceneObject& shown = scene.CreateObject("shown");
    Pool pool(RowTemplate(), 1, &shown, c.behaviour);
    engine::SceneObject* copy = pool.GetObject();
    auto* group = copy->GetComponent<engine::VisibilityGroup>();
    EXPECT_EQ(group != nullptr, c.behaviour == Behaviour::Fade) << "only a fade pool gives copies a group";
    EXPECT_TRUE(copy->ActiveSelf());
    if (group) {
      EXPECT_EQ(group->Alpha(), 1);
      EXPECT_TRUE(group->Interactable());
      EXPECT_TRUE(group->BlocksInput());
    }
    pool.ReturnAllObjectsToPool();
    EXPECT_EQ(copy->ActiveSelf(), c.idleActive);
    if (group) {
      EXPECT_EQ(group->Alpha(), 0);
      EXPECT_FALSE(group->Interactable());
      EXPECT_FALSE(group->BlocksInput()) << "idle copies let taps through";
    }
  }
}

TEST_F(PoolTest, EachClassReturnsOnlyItsOwnCopiesAndForgottenCopiesBelongToNone) {
  qrvtest::LogCapture logs;
  Pool rows(RowTemplate(), 0, &holder, Behaviour::Deactivate);
  game::MyScript::ObjectPool framework(RowTemplate(), 0, &holder, game::MyScript::ObjectPool::PoolBehaviour::Deactivate);
  engine::SceneObject* row = rows.GetObject(&list);
  engine::SceneObject* other = framework.GetObject(&list);
  // Each copy is handed to the other class on purpose. Neither return may move it, and each logs
  // one warning.
  game::MyScript::ObjectPool::ReturnObjectToPool(*row);
  Pool::ReturnObjectToPool(*other);
  EXPECT_EQ(row->Parent(), &list);
  EXPECT_EQ(other->Parent(), &list);
  EXPECT_EQ(logs.Count(engine::LogType::Warning), 2);
  EXPECT_TRUE(logs.Contains("[ObjectPool] ReturnToPool: The sceneNode row does not belong to any pool."));

  EXPECT_EQ(rows.GetObject<engine::VisibilityGroup>(&list), nullptr) << "no such component";
  EXPECT_EQ(rows.Count(), 2u) << "yet the copy was handed out";

  logs.Clear();
  // The pool only forgets its copies here: row is still a live object after the next frame, but
  // returning it now warns as for an object that no pool made.
  rows.DestroyAllObjects();
  scene.RunFrame(0.1);
  Pool::ReturnObjectToPool(*row);
  EXPECT_EQ(logs.Count(engine::LogType::Warning), 1);
  EXPECT_EQ(row->Parent(), &list) << "the copy stays where it is";

  // Despite its name, this handle must still be valid at the end. It refers to a copy made by
  // framework, and emptying another pool must not touch it.
  engine::Handle<engine::SceneObject> destroyed(framework.GetObject(&list));
  Pool more(RowTemplate(), 2, &holder, Behaviour::Deactivate);
  more.DestroyAllSceneNodes();
  scene.RunFrame(0.1);
  EXPECT_EQ(more.Count(), 0u);
  EXPECT_TRUE(destroyed);
}

struct Blip : game::MyScript::SpawnObject {
  // Shared by all copies and kept between tests, so the spawner test resets it first.
  static inline int spawned = 0;
  void Spawned() override {
    ++spawned;
    FadeIn(0.25f);
  }
  void Leave() { FadeOut(0.25f); }
};

TEST_F(PoolTest, SpawnerSpawnsInTheFirstFrameThenOncePerIntervalDroppingOvershoot) {
  Blip::spawned = 0;
  auto* spawner = scene.CreateObject("spawner").AddComponent<game::MyScript::ObjectSpawner>();
  spawner->spawnObjectTemplate = {"blip", [](engine::SceneObject& o) { o.AddComponent<Blip>(); }};
  spawner->spawnRate = 1;
  scene.RunFrame(0.25);
  EXPECT_EQ(Blip::spawned, 1);
  // The interval counts from the first spawn: these three frames reach 0.75 s, and the fourth
  // reaches the full second.
  for (int i = 0; i < 3; ++i) scene.RunFrame(0.25);
  EXPECT_EQ(Blip::spawned, 1);
  scene.RunFrame(0.25);
  EXPECT_EQ(Blip::spawned, 2) << "one second later";
  scene.RunFrame(1.5);
  EXPECT_EQ(Blip::spawned, 3) << "a long frame spawns once";
  scene.RunFrame(0.25);
  EXPECT_EQ(Blip::spawned, 3) << "the timer restarted at the interval, not below it";

  game::MyScript::ObjectPool& pool = *spawner->SpawnObjectPool();
  ASSERT_EQ(pool.Count(), 3u);
  engine::SceneObject* first = spawner->Object().Child(0);
  ASSERT_NE(first, nullptr);
  auto* group = first->GetComponent<engine::VisibilityGroup>();
  EXPECT_FLOAT_EQ(group->Alpha(), 1) << "faded in";
  first->GetComponent<Blip>()->Leave();
  // Two frames of 0.125 s add up to the 0.25 s fade, whose end hands the object back to the pool.
  for (int i = 0; i < 2; ++i) scene.RunFrame(0.125);
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
  EXPECT_FALSE(group->BlocksInput()) << "faded out and back in the pool";
  EXPECT_TRUE(first->ActiveSelf());
  // The timer has run 0.25 + 0.25 s since the long frame, so this frame completes the second. The
  // count stays 3 because the idle copy is used again.
  scene.RunFrame(0.5);  // next spawn takes the returned copy
  EXPECT_EQ(pool.Count(), 3u);
}

}  // namespace

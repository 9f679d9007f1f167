/*
 * Checks how a scene-wide manager is registered and looked up: which of two instances wins, what a
 * lookup finds before creation has run, and what happens when the manager is inactive or
 * destroyed. Components are added to a local scene, then the tests compare Instance() with the
 * pointers they kept and read the captured log for warnings. The registration belongs to the type
 * rather than to a scene, so the tests for TestManager all go through the same static lookup.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "game/core/singleton_component.h"
#include "tests/support/log_capture.h"

// A manager outside any namespace names itself plainly in the warnings.
struct SingletonProbe : game::ScreenObjFrameWork::SingletonComponent<SingletonProbe> {};

namespace game::coretest {
struct TestManager : ScreenObjFrameWork::SingletonComponent<TestManager> {
  int created = 0;
  void OnCreate() override {
    // The count goes up only after the base call returns, so a value of 1 on a refused instance
    // shows that refusal does not cut its creation short.
    SingletonComponent::OnCreate();
    ++created;
  }
};
}  // namespace game::coretest

namespace {

using game::coretest::TestManager;

// Asks for the manager from its own creation work, before the manager's creation has run.
struct EarlyAsker : engine::Component {
  TestManager* seen = nullptr;
  void OnCreate() override { seen = TestManager::Instance(); }
};

TEST(SingletonComponentTest, SecondRegistrationIsRefusedAndTheFirstStays) {
  qrvtest::LogCapture logs;
  engine::Scene scene;
  TestManager *first = nullptr, *second = nullptr;
  scene.Build([&] {
    first = scene.CreateObject("a").AddComponent<TestManager>();
    second = scene.CreateObject("b").AddComponent<TestManager>();
  });
  EXPECT_EQ(TestManager::Instance(), first);
  EXPECT_EQ(second->created, 1) << "the refused one goes on with its creation work";
  ASSERT_EQ(logs.Count(engine::LogType::Warning), 1);
  EXPECT_EQ(logs.Entries()[0].message, "[SingletonComponent] Instance already set for type coretest.TestManager");

  logs.Clear();
  scene.Build([&] {
    scene.CreateObject("p1").AddComponent<SingletonProbe>();
    scene.CreateObject("p2").AddComponent<SingletonProbe>();
  });
  // Two managers but one entry: the first registers without a message and only the second is
  // warned about.
  ASSERT_EQ(logs.Entries().size(), 1u);
  EXPECT_EQ(logs.Entries()[0].message, "[SingletonComponent] Instance already set for type SingletonProbe");
}

TEST(SingletonComponentTest, InstanceFoundBeforeTheManagersCreationRegistersItQuietly) {
  qrvtest::LogCapture logs;
  engine::Scene scene;
  EarlyAsker* asker = nullptr;
  TestManager* manager = nullptr;
  // The asker is added first and still has to see a manager added after it, so this relies on
  // Build running the creation work once the whole lambda is done.
  scene.Build([&] {
    asker = scene.CreateObject("asker").AddComponent<EarlyAsker>();
    manager = scene.CreateObject("manager").AddComponent<TestManager>();
  });
  EXPECT_EQ(asker->seen, manager);
  EXPECT_EQ(manager->created, 1);
  EXPECT_TRUE(logs.Entries().empty());
}

TEST(SingletonComponentTest, InactiveManagerIsNotFoundAndEachAskWarns) {
  qrvtest::LogCapture logs;
  engine::Scene scene;
  auto& obj = scene.CreateObject("manager");
  // Switched off before the manager is added, so the component is never on an active object.
  obj.SetActive(false);
  obj.AddComponent<TestManager>();
  EXPECT_EQ(TestManager::Instance(), nullptr);
  EXPECT_EQ(TestManager::Instance(), nullptr);
  EXPECT_FALSE(TestManager::Exists());
  // Three calls but two entries: each Instance() warns, while Exists() answers without logging.
  ASSERT_EQ(logs.Entries().size(), 2u);
  EXPECT_EQ(logs.Entries()[1].message,
            "[SingletonComponent] Returning null instance for component of type coretest.TestManager.");
}

TEST(SingletonComponentTest, DestroyedManagerIsReplacedByAnotherLiveOne) {
  qrvtest::LogCapture logs;
  engine::Scene scene;
  TestManager *first = nullptr, *second = nullptr;
  scene.Build([&] {
    first = scene.CreateObject("a").AddComponent<TestManager>();
    second = scene.CreateObject("b").AddComponent<TestManager>();
  });
  first->Object().Destroy();
  scene.RunFrame(1.0 / 60);
  // The second manager was refused while the first lived, yet it is found now: a refusal is not
  // permanent.
  EXPECT_EQ(TestManager::Instance(), second);
  EXPECT_TRUE(TestManager::Exists());
}

}  // namespace

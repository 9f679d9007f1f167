/*
 * Checks routines, delayed calls and the physics clock by stepping a scene by hand. Coroutines
 * push words into a log vector, and a test compares that log with the expected order after
 * RunFrame (one frame) or Advance (a span of time). The routine tests share a fixture with one
 * object and a host component that starts the routines.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/scene/scene.h"

using engine::Routine;
using engine::RoutineHandle;
using engine::Scene;
using engine::WaitEndOfFrame;
using engine::WaitNextFrame;
using engine::WaitRoutine;
using engine::WaitSeconds;

namespace {

constexpr double kDt = 1.0 / 60;

struct Host : engine::Component {};

// Member order matters: obj is made from scene and host from obj, so they must be declared in this
// order.
struct Fixture : ::testing::Test {
  Scene scene;
  engine::SceneObject& obj = scene.CreateObject("host");
  Host* host = obj.AddComponent<Host>();
  std::vector<std::string> log;
};

using RoutineTest = Fixture;

// The coroutine keeps only a reference to the log, so the vector has to stay alive until the
// routine's last resume.
Routine Steps(std::vector<std::string>& log) {
  log.push_back("before");
  co_await WaitSeconds(0.3f);
  log.push_back("after");
}

TEST_F(RoutineTest, PartBeforeTheFirstWaitRunsInsideStart) {
  host->StartRoutine(Steps(log));
  EXPECT_EQ(log, (std::vector<std::string>{"before"}));
}

TEST_F(RoutineTest, WaitSecondsResumesOnTheFirstFrameAtOrPastTheTime) {
  auto h = host->StartRoutine(Steps(log));
  // 0.3 - 1/60 is about 0.283 s, one frame short of the wait; the RunFrame below brings the total
  // to 0.3 s.
  scene.Advance(0.3 - kDt);
  EXPECT_EQ(log.size(), 1u);
  scene.RunFrame(kDt);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, DeactivationEndsARoutineForGood) {
  auto h = host->StartRoutine(Steps(log));
  scene.RunFrame(kDt);
  obj.SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  obj.SetActive(true);
  // A second is far past the 0.3 s wait, so a routine that was merely paused would log "after"
  // here.
  scene.Advance(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"before"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
  engine::Log::SetConsoleEnabled(false);
  obj.SetActive(false);
  auto h = host->StartRoutine(Steps(log));
  engine::Log::SetConsoleEnabled(true);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log.empty());
}

// Takes a pointer to the handle because the handle exists only once StartRoutine has returned; the
// first wait makes sure it is assigned before *self is read.
Routine StopsItself(Host* host, RoutineHandle* self, std::vector<std::string>& log) {
  co_await WaitNextFrame();
  host->StopRoutine(*self);
  log.push_back("still runs to the next wait");
  co_await WaitNextFrame();
  log.push_back("never");
}

TEST_F(RoutineTest, StoppingTheRunningRoutineIsSafe) {
  RoutineHandle self;
  self = host->StartRoutine(StopsItself(host, &self, log));
  scene.Advance(0.2);
  EXPECT_EQ(log, (std::vector<std::string>{"still runs to the next wait"}));
  EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

// The tag is taken by value: the coroutine frame then owns a copy, while a reference to the
// caller's temporary would dangle after the first wait.
Routine Tagged(std::vector<std::string>& log, std::string tag, bool endOfFrame) {
  if (endOfFrame)
    co_await WaitEndOfFrame();
  else
    co_await WaitNextFrame();
  log.push_back(tag);
}

struct LateHook : engine::Component {
  std::vector<std::string>* log;
  void OnLatePhase() override { log->push_back("late"); }
};

TEST_F(RoutineTest, EndOfFrameRunsAfterTheFrameOfItsStartAndAfterLatePhase) {
  // The pointer has no initial value, so it must be set before the first frame reaches the late
  // phase.
  obj.AddComponent<LateHook>()->log = &log;
  scene.RunFrame(kDt);  // first frame for the late hook
  log.clear();
  // Started first but expected last, so the order must come from the phases and not from the order
  // of the starts.
  host->StartRoutine(Tagged(log, "eof", true));
  host->StartRoutine(Tagged(log, "next", false));
  scene.RunFrame(kDt);
  // Started between frames: the next frame's routines phase, then its late phase, then end of frame.
  EXPECT_EQ(log, (std::vector<std::string>{"next", "late", "eof"}));
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child start");
  co_await WaitSeconds(0.1f);
  log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
  co_await Child(log);
  log.push_back("parent after child");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItInsideTheAwaitingOne) {
  host->StartRoutine(Parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"child start"}));
  scene.Advance(0.2);
  EXPECT_EQ(log, (std::vector<std::string>{"child start", "child end", "parent after child"}));
}

Routine Waiter(RoutineHandle other, std::vector<std::string>& log) {
  co_await WaitRoutine(other);
  log.push_back("other ended");
}

TEST_F(RoutineTest, WaitRoutineResumesWhenTheOtherIsStopped) {
  auto other = host->StartRoutine(Steps(log));
  auto& o2 = scene.CreateObject("o2");
  o2.AddComponent<Host>()->StartRoutine(Waiter(other, log));
  // The waiter sits through a whole frame while the other routine is still running, and logs
  // nothing.
  scene.RunFrame(kDt);
  host->StopRoutine(other);
  scene.RunFrame(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"before", "other ended"}));
}

Routine Throws() {
  co_await WaitNextFrame();
  throw std::runtime_error("routine broke");
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndEndsOnlyThatRoutine) {
  std::vector<engine::LogEntry> seen;
  engine::Log::SetConsoleEnabled(false);
  int t = engine::Log::Subscribe([&](const engine::LogEntry& e) { seen.push_back(e); });
  host->StartRoutine(Throws());
  // Started after the throwing routine, so its "after" shows that the exception did not stop the
  // ones behind it.
  host->StartRoutine(Steps(log));
  scene.Advance(0.5);
  // The callback holds a reference to the local vector, so it must be removed before the test
  // returns.
  engine::Log::Unsubscribe(t);
  engine::Log::SetConsoleEnabled(true);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].type, engine::LogType::Exception);
  EXPECT_EQ(seen[0].message, "routine broke");
  EXPECT_EQ(log.back(), "after");
}

TEST_F(RoutineTest, DelayedCallRunsOnceAfterItsTimeAndCanBeCancelled) {
  int fired = 0, cancelled = 0;
  host->InvokeLater(0.5f, [&] { ++fired; });
  auto id = host->InvokeLater(0.5f, [&] { ++cancelled; });
  host->CancelInvoke(id);
  scene.Advance(0.5 - kDt);
  EXPECT_EQ(fired, 0);
  // The total is now about 1.48 s, nearly three times the delay, so a repeating call would have
  // fired more than once.
  scene.Advance(1.0);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(cancelled, 0);
}

TEST_F(RoutineTest, DelayedCallIsDroppedWithItsDestroyedComponent) {
  int fired = 0;
  host->InvokeLater(0.1f, [&] { ++fired; });
  host->Destroy();
  scene.Advance(0.5);
  EXPECT_EQ(fired, 0);
}

struct PhysicsCounter : engine::Component {
  int steps = 0;
  void OnPhysicsStep() override { ++steps; }
};

TEST(Clock, PhysicsRunsAtFiftyHertzWhateverTheFrameRate) {
  Scene scene;
  auto* c = scene.CreateObject("p").AddComponent<PhysicsCounter>();
  // 60 frames share 50 steps here, so some frames take none; at 30 frames per second some take
  // two. The count per second stays 50.
  scene.Advance(1.0, 1.0 / 60);
  EXPECT_EQ(c->steps, 50);
  scene.Advance(1.0, 1.0 / 30);
  EXPECT_EQ(c->steps, 100);
  EXPECT_NEAR(scene.GetClock().Time(), 2.0, 1e-9);
}

}  // namespace

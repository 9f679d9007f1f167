/*
 * Covers both uses of Timer: the static calls that run a task later on a host component, and the
 * object that adds up ticks until an alarm. The scheduling tests move the scene's clock by hand
 * and count runs, so no real time passes.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/scene/scene.h"
#include "game/core/timer.h"
#include "tests/support/log_capture.h"

using game::Timer;

namespace {

struct Host : engine::Component {};

struct TimerTest : ::testing::Test {
  // Declaration order matters: the parent and host objects are created from the scene, and the
  // host component from its object.
  engine::Scene scene;
  engine::SceneObject& parent = scene.CreateObject("parent");
  engine::SceneObject& obj = scene.CreateObject("host", &parent);
  Host* host = obj.AddComponent<Host>();
  int runs = 0;
  Timer::Task count = [this] { ++runs; };
};

TEST_F(TimerTest, RunsOnceAfterTheDelayAndNeverInsideTheCall) {
  Timer::Schedule(host, 0.0f, count);
  EXPECT_EQ(runs, 0) << "a zero delay still defers the task";
  scene.RunFrame(1.0 / 60);
  EXPECT_EQ(runs, 1);

  Timer::Schedule(host, 2.0f, count);
  Timer::Schedule(host, 2.0f, count);  // independent: both run
  scene.Advance(1.9);
  EXPECT_EQ(runs, 1);
  // 1.9 + 0.2 = 2.1 passes the 2.0 delay, so both tasks run and the count goes from 1 to 3.
  scene.Advance(0.2);
  EXPECT_EQ(runs, 3);
  scene.Advance(5.0);
  EXPECT_EQ(runs, 3);
}

TEST_F(TimerTest, InactiveHostDropsTheTaskForGood) {
  qrvtest::LogCapture logs;
  parent.SetActive(false);  // inactive through a parent
  Timer::Schedule(host, 0.5f, count);
  parent.SetActive(true);
  scene.Advance(2.0);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(logs.Entries().empty()) << "dropping is silent";
}

TEST_F(TimerTest, HostDeactivatedBeforeTheDelayEndsThePendingTask) {
  Timer::Schedule(host, 2.0f, count);
  scene.Advance(1.0);
  obj.SetActive(false);
  // Active again with a second of the delay left, but the task does not resume.
  obj.SetActive(true);
  scene.Advance(3.0);
  EXPECT_EQ(runs, 0);
}

TEST_F(TimerTest, StopScheduleStopsEveryRoutineOfAnActiveHostOnly) {
  Timer::Schedule(host, 1.0f, count);
  Timer::StopSchedule(host);
  scene.Advance(2.0);
  EXPECT_EQ(runs, 0);

  Timer::Schedule(host, 1.0f, count);
  scene.Advance(2.0);
  EXPECT_EQ(runs, 1) << "a stopped host can schedule again";
}

// The comparison is strict and firing resets the sum to zero: 0.6 + 0.6 = 1.2 fires and leaves 0,
// not 0.2, while 0.5 + 0.5 only equals the alarm and stays at 1.0. A tick of 3.0 fires once, not
// three times.
TEST(TickTimerTest, FiresOnlyWhenTheSumPassesTheAlarmAndDropsTheExcess) {
  // {alarm, ticks, expected results, currentTime afterwards}
  const std::vector<std::tuple<float, std::vector<float>, std::vector<bool>, float>> cases = {
      {1.0f, {0.6f, 0.6f}, {false, true}, 0.0f},
      {1.0f, {0.5f, 0.5f}, {false, false}, 1.0f},
      {1.0f, {3.0f, 0.2f}, {true, false}, 0.2f},
  };
  for (const auto& [alarm, ticks, expected, after] : cases) {
    Timer t(alarm);
    std::vector<bool> got;
    for (float tick : ticks) got.push_back(t.Tick(tick));
    EXPECT_EQ(got, expected) << "alarm " << alarm;
    EXPECT_FLOAT_EQ(t.currentTime, after);
  }
  Timer t(1.0f);
  t.Tick(0.7f);
  t.Clear();
  // Without the Clear the sum would be 1.4 and this tick would fire.
  EXPECT_FALSE(t.Tick(0.7f));
}

}  // namespace

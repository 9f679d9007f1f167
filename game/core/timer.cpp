#include "game/core/timer.h"

#include <utility>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"

namespace game {

namespace {

// Takes the task by value: the coroutine frame keeps its own copy.
engine::Routine RunLater(float delay, Timer::Task task) {
  co_await engine::WaitSeconds(delay);
  if (task) task();
}

}  // namespace

void Timer::Schedule(engine::Component* host, float delay, Task task) {
  if (!host || !host->Object().ActiveInHierarchy()) return;
  host->StartRoutine(RunLater(delay, std::move(task)));
}

void Timer::StopSchedule(engine::Component* host) {
  if (!host || !host->Object().ActiveInHierarchy()) return;
  host->StopAllRoutines();
}

bool Timer::Tick(float time) {
  currentTime += time;
  if (currentTime > alarmTime) {
    currentTime = 0;  // the excess is dropped on purpose
    return true;
  }
  return false;
}

}  // namespace game

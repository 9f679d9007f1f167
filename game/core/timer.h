#pragma once
// Delayed steps of the game: a task runs once, some seconds from now, as a timed routine of the
// component that asked for it, so it dies with that component's object (deactivated or destroyed).
#include <functional>

namespace engine {
class Component;
}

namespace game {

class Timer {
 public:
  using Task = std::function<void()>;

  // Dropped without a trace when the host's object is inactive in the hierarchy. Never runs
  // inside this call, even with a zero delay.
  static void Schedule(engine::Component* host, float delay, Task task);
  // Stops every timed routine of an active host, its own routines included.
  static void StopSchedule(engine::Component* host);

  // A small tick timer: Tick reports true once the accumulated time passes the period.
  Timer() = default;
  explicit Timer(float time) : alarmTime(time) {}
  bool Tick(float time);
  void Clear() { currentTime = 0; }

  float alarmTime = 0;
  float currentTime = 0;
};

}  // namespace game

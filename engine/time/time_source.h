#pragma once
// Where every timer of the engine and the game reads the time: the machine's clocks, or, while a
// Driver holds it (the application under --automation), a driven clock that stands still until
// the driver advances it, frame by frame with the game clock.
//
// Responsible for: the steady time that timer threads wait on (the advert network's delays, the
// store's retries); the wall time the game reads (dates, cooldowns, countdowns); making each
// Advance return only once every timer thread has done what was due by then (its Follower), so a
// driven run does the same whatever the pace of its driver. Not responsible for: the game clock
// (engine/scene/clock.h) or time zones. One per process, made by nobody: the application drives
// it under --automation, tests may drive it.
//
// Driven, steady time starts where the real one stood when driving began, and wall time at noon,
// local time, of that day; both then move by exactly what Advance adds. The date is the real one,
// so two driven runs on the same day read the same times.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace engine {

class TimeSource {
 public:
  using SteadyPoint = std::chrono::steady_clock::time_point;
  using WallPoint = std::chrono::system_clock::time_point;

  static SteadyPoint Now();
  static WallPoint WallNow();
  static bool Driven();

  // A thread that runs work at due times on the steady clock. Under a driven clock it must run
  // nothing by itself: each Advance calls CatchUp on the driver's thread, which lets it run what
  // is due by `now` and returns once that is done. Registered with Follow, removed with Unfollow
  // before it goes (Unfollow waits for a CatchUp in progress).
  class Follower {
   public:
    virtual void CatchUp(SteadyPoint now) = 0;

   protected:
    ~Follower() = default;
  };
  static void Follow(Follower* follower);
  static void Unfollow(Follower* follower);
  // The longest a CatchUp waits for its thread before it gives up and logs it (a handler that
  // never returns must not hang the driver).
  static constexpr std::chrono::seconds kCatchUpLimit{10};

  // Drives the clock for its lifetime; one at a time.
  class Driver {
   public:
    Driver();
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    // Moves both clocks by `seconds` and catches every follower up.
    void Advance(double seconds);
  };

  // A worker thread's wait between rounds of its work, on the caller's mutex and condition
  // variable. Real clock: up to `period`, or until `stop`. Driven: until an Advance reaches
  // `period` after the end of the previous wait (or after Arm); that Advance returns once the
  // worker waits again or has stopped.
  class Pause final : public Follower {
   public:
    Pause(std::mutex& mutex, std::condition_variable& wake);
    ~Pause();
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;
    // On the thread that starts the worker, under the mutex, before it starts: the first round is
    // due a period from now, and from here on each Advance waits for the worker to reach its wait.
    void Arm();
    // On the worker, with `lock` held on the mutex. True when `stop` ended it.
    bool Wait(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds period, const std::function<bool()>& stop);
    void CatchUp(SteadyPoint now) override;

   private:
    std::mutex& mutex_;
    std::condition_variable& wake_;
    SteadyPoint from_{}, due_{}, released_{};
    bool armed_ = false, waiting_ = false, releasing_ = false, stopped_ = false;
  };
};

}  // namespace engine

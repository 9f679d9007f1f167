#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the frame loop.
//
//   engine::Routine Blink(Image* img) {
//     img->SetVisible(false);          // runs synchronously inside StartRoutine
//     co_await engine::WaitSeconds(0.3f);
//     img->SetVisible(true);
//   }
//   RoutineHandle h = StartRoutine(Blink(img));
//
// A routine can await another routine directly (`co_await Child();` runs it as part of this one)
// or wait for a separately started one (`co_await WaitRoutine(handle)`). It ends for good when its
// component's object is deactivated or destroyed, and never resumes on reactivation.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>

namespace engine {

class Scene;
class Component;
struct RoutineState;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;  // the routine that awaits this one, if nested
    std::exception_ptr error;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it inside the awaiting one; its waits suspend both.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume();

 private:
  friend class Scene;
  friend class RoutineScheduler;
  Handle h_;
};

// What a started routine is waiting for.
enum class WaitKind { None, Seconds, UnscaledSeconds, NextFrame, EndOfFrame, Routine };

struct RoutineState {
  std::uint64_t id = 0;
  Scene* scene = nullptr;
  Component* owner = nullptr;
  Routine root;
  std::coroutine_handle<> current;
  WaitKind wait = WaitKind::None;
  double wakeTime = 0;
  std::uint64_t waitFrame = 0;
  bool waitSetAtEndOfFrame = false;
  std::weak_ptr<RoutineState> waitTarget;
  bool running = false;
  bool stopped = false;
  bool finished = false;
};

// A started routine, held weakly: reads as not running once it has ended or been stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopped;
  }
  explicit operator bool() const { return IsRunning(); }
  const std::weak_ptr<RoutineState>& State() const { return state_; }

 private:
  std::weak_ptr<RoutineState> state_;
};

struct WaitSeconds {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Wall-clock seconds, unaffected by the time scale.
struct WaitUnscaledSeconds {
  float seconds;
  explicit WaitUnscaledSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes after this frame is drawn, before it is presented (a screenshot reads pixels here).
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits until a separately started routine has ended (resumes at once if it already has).
struct WaitRoutine {
  RoutineHandle target;
  explicit WaitRoutine(RoutineHandle t) : target(std::move(t)) {}
  bool await_ready() const noexcept { return !target.IsRunning(); }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine

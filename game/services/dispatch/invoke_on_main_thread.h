#pragma once
// Carries work from other threads (the advertising SDK's callbacks) to the main thread: queued
// actions run in the order they were queued, during the component's per-frame step.
//
// The drain runs each action without holding the lock, so an action may wait for a thread that is
// queuing (removing adverts waits for the SDK to finish raising an event, and that event queues
// here). Work the main thread queues while the queue drains runs in the same drain; work another
// thread queues meanwhile is held back and goes behind it, for the next frame.
#include <any>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace game::MyScript {

class InvokeOnMainThread : public engine::Component {
 public:
  using QueuedAction = std::function<void(const std::any&)>;

  ~InvokeOnMainThread() override;

  // Makes the one queue object (kept across scene changes) unless a live one exists.
  static void CreateInstance();
  static InvokeOnMainThread* Instance();
  // From any thread. Dropped, with a warning, while there is no queue.
  static void Action(QueuedAction action, std::any arg = {});

  void QueueAction(QueuedAction action, std::any arg);
  void Init();
  // Queued and not yet run (tests look at it).
  std::size_t PendingCount() const;

 protected:
  void OnFrame() override;

 private:
  // Re-entrant (Action takes it and queues under it). Guards the lists, the drain flag and the
  // instance; never held while an action runs.
  static std::recursive_mutex& LockObj();
  static inline engine::Handle<InvokeOnMainThread> instance_;

  std::deque<QueuedAction> actions;
  std::deque<std::any> args;
  // Queued by other threads while a drain runs: appended behind `actions` when it ends.
  std::deque<QueuedAction> heldActions_;
  std::deque<std::any> heldArgs_;
  bool draining_ = false;
  std::thread::id drainThread_;
};

}  // namespace game::MyScript

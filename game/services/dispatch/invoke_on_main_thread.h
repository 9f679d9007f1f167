#pragma once
// Carries work from other threads (the advertising SDK's callbacks) to the main thread: queued
// actions run in the order they were queued, during the component's per-frame step.
#include <any>
#include <functional>
#include <mutex>
#include <vector>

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
  // Re-entrant: an action run by the drain may queue more on the main thread, and that runs in
  // the same drain. Guards both lists and the instance.
  static std::recursive_mutex& LockObj();
  static inline engine::Handle<InvokeOnMainThread> instance_;

  std::vector<QueuedAction> actions;
  std::vector<std::any> args;
};

}  // namespace game::MyScript

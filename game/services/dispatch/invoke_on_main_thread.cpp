/*
 * Keeps a queue of actions that threads fill and one component empties in OnFrame. Action finds
 * the registered queue and passes the work to QueueAction, which picks the live lists or the held
 * ones depending on who is calling during a drain. Every list change happens under one shared
 * lock, and each action travels with its argument at the same position in a parallel list.
 * CreateInstance has to run before Action can deliver anything.
 */
#include "game/services/dispatch/invoke_on_main_thread.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace game::MyScript {

std::recursive_mutex& InvokeOnMainThread::LockObj() {
  static std::recursive_mutex lock;
  return lock;
}

InvokeOnMainThread::~InvokeOnMainThread() {
  // Another thread may be queuing right now; once this returns it finds no queue.
  std::lock_guard guard(LockObj());
  // A queue that is not the registered one leaves the registration alone when it goes.
  if (instance_.Get() == this) instance_.Reset();
}

void InvokeOnMainThread::CreateInstance() {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return;
  {
    // Held just for the check, so the object is created below without the lock.
    std::lock_guard guard(LockObj());
    if (instance_) return;
  }
  engine::SceneObject& object = scene->CreateObject("InvokeOnMainThread");
  auto* queue = object.AddComponent<InvokeOnMainThread>();
  object.SetKeepAcrossScenes(true);
  std::lock_guard guard(LockObj());
  instance_ = queue;
  // Still under the lock taken above: Init empties the lists, so an action queued between
  // registration and this call would be lost.
  queue->Init();
}

InvokeOnMainThread* InvokeOnMainThread::Instance() {
  std::lock_guard guard(LockObj());
  return instance_.Get();
}

void InvokeOnMainThread::Action(QueuedAction action, std::any arg) {
  std::lock_guard guard(LockObj());
  if (InvokeOnMainThread* queue = instance_.Get()) {
    queue->QueueAction(std::move(action), std::move(arg));
  } else {
    engine::Log::Warning("[InvokeOnMainThread] No queue yet; an action was dropped.");
  }
}

void InvokeOnMainThread::QueueAction(QueuedAction action, std::any arg) {
  std::lock_guard guard(LockObj());
  // The draining thread's own work goes to the live lists, where the running loop will still reach
  // it.
  if (draining_ && std::this_thread::get_id() != drainThread_) {
    heldActions_.push_back(std::move(action));
    heldArgs_.push_back(std::move(arg));
    return;
  }
  actions.push_back(std::move(action));
  args.push_back(std::move(arg));
}

void InvokeOnMainThread::Init() {
  std::lock_guard guard(LockObj());
  actions.clear();
  args.clear();
  heldActions_.clear();
  heldArgs_.clear();
}

std::size_t InvokeOnMainThread::PendingCount() const {
  std::lock_guard guard(LockObj());
  // Actions and arguments are added and removed in pairs, so counting actions is enough. An action
  // already taken off to run is not counted.
  return actions.size() + heldActions_.size();
}

void InvokeOnMainThread::OnFrame() {
  {
    std::lock_guard guard(LockObj());
    // An action that leads back into this method must not start a second drain; the outer loop
    // carries on with the rest.
    if (draining_) return;
    draining_ = true;
    drainThread_ = std::this_thread::get_id();
  }
  std::string failure;
  bool failed = false;
  for (;;) {
    QueuedAction action;
    std::any arg;
    {
      std::lock_guard guard(LockObj());
      // Suppose A, B and C are queued, A queues D from this thread, another thread queues X
      // meanwhile, and B throws. The next frame then runs C, D, X.
      if (failed || actions.empty()) {
        // What other threads queued during the drain goes behind whatever is left, for next frame.
        for (auto& held : heldActions_) actions.push_back(std::move(held));
        for (auto& held : heldArgs_) args.push_back(std::move(held));
        heldActions_.clear();
        heldArgs_.clear();
        // Cleared under the same lock as the merge, so no action can slip into the held lists
        // after they were emptied.
        draining_ = false;
        break;
      }
      // Taken off both lists together before it runs: a failing action is never run again.
      action = std::move(actions.front());
      arg = std::move(args.front());
      actions.pop_front();
      args.pop_front();
    }
    // An exception that escaped here would leave draining_ set, and every later frame would return
    // at once.
    try {
      // An empty function is skipped, since calling one would throw.
      if (action) action(arg);
    } catch (const std::exception& e) {
      failed = true;
      failure = e.what();
    } catch (...) {
      failed = true;
      failure = "unknown error";
    }
  }
  // The rest waits for the next frame.
  if (failed) engine::Log::Error("[InvokeOnMainThread] A queued action failed: " + failure);
}

}  // namespace game::MyScript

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
  if (instance_.Get() == this) instance_.Reset();
}

void InvokeOnMainThread::CreateInstance() {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return;
  {
    std::lock_guard guard(LockObj());
    if (instance_) return;
  }
  engine::SceneObject& object = scene->CreateObject("InvokeOnMainThread");
  auto* queue = object.AddComponent<InvokeOnMainThread>();
  object.SetKeepAcrossScenes(true);
  std::lock_guard guard(LockObj());
  instance_ = queue;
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
  actions.push_back(std::move(action));
  args.push_back(std::move(arg));
}

void InvokeOnMainThread::Init() {
  std::lock_guard guard(LockObj());
  actions.clear();
  args.clear();
}

std::size_t InvokeOnMainThread::PendingCount() const {
  std::lock_guard guard(LockObj());
  return actions.size();
}

void InvokeOnMainThread::OnFrame() {
  bool failed = false;
  std::string failure;
  {
    std::lock_guard guard(LockObj());
    // By index from the front: actions may append while they run. The run entries are erased in
    // one go at the end, so the two lists only ever change together under the lock.
    std::size_t done = 0;
    while (!failed && done < actions.size()) {
      QueuedAction action = std::move(actions[done]);
      std::any arg = std::move(args[done]);
      ++done;
      try {
        if (action) action(arg);
      } catch (const std::exception& e) {
        failed = true;
        failure = e.what();
      } catch (...) {
        failed = true;
        failure = "unknown error";
      }
    }
    actions.erase(actions.begin(), actions.begin() + static_cast<std::ptrdiff_t>(done));
    args.erase(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(done));
  }
  // The rest waits for the next frame.
  if (failed) engine::Log::Error("[InvokeOnMainThread] A queued action failed: " + failure);
}

}  // namespace game::MyScript

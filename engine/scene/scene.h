#pragma once
// The scene: the object tree, the clock, timed routines, delayed calls and the frame loop.
//
// One frame, in this order:
//   1. input (systems' BeforeFrame)
//   2. physics steps at a fixed 50 Hz: each component's physics-step hook, then the systems'
//      PhysicsStep (world step, write-back of bodies to their objects, contact callbacks)
//   3. first-frame hooks of components that have not had theirs, then every-frame hooks
//   4. delayed calls that are due, then resumed timed routines
//   5. late phase: components' late hooks, then the systems' LatePhase (scroll events)
//   6. pending layout rebuilds (systems' Layout)
//   7. draw (systems' Draw)
//   8. end-of-frame routines
//   9. deferred destroys
//  10. present (systems' Present)
// An exception escaping any hook or routine is logged as an exception and the frame goes on.
//
// Between 6 and 7 the scene notes whether anything drawn changed since the last frame's note
// (ChangeCounter): FrameChanged tells the renderer whether this frame is a new picture, and, with
// SecondsToNextWork, tells the window loop whether it may sleep until input or the next due work.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/clock.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Scene;

// Runtime services that take part in the frame (input, physics, layout, drawing...).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void BeforeFrame(Scene&) {}
  virtual void PhysicsStep(Scene&, float /*dt*/) {}
  virtual void LatePhase(Scene&) {}
  virtual void Layout(Scene&) {}
  virtual void Draw(Scene&) {}
  virtual void Present(Scene&) {}
  // Game seconds until the system next has work of its own that nothing else schedules (the next
  // physics step while bodies are awake; now while tweens run); infinity when it has none.
  virtual double SecondsToNextWork(const Scene&) const;
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene the game is running in (set while a Scene exists; the newest one wins).
  static Scene* Current();

  SceneObject& Root() { return *root_; }
  // A new object under the root (or under `parent`).
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);

  // Builds a batch of objects: creation hooks of everything added inside `build` run after it
  // returns, in the order the components were added, so a component's creation work can find any
  // other component of the batch. Templates use this as well.
  void Build(const std::function<void()>& build);
  // Builds an object from a template under `parent` and returns it.
  SceneObject& Instantiate(const std::function<void(SceneObject&)>& buildTemplate, SceneObject* parent,
                           std::string name = "clone");

  // The first component of type T on an active object, depth first in tree order (also one
  // whose creation hook has not run yet).
  template <class T>
  T* FindFirst() const {
    return root_->GetComponentInChildren<T>(false);
  }
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    return root_->GetComponentsInChildren<T>(includeInactive);
  }

  // --- systems
  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back(std::move(system));
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // --- time and frames
  const Clock& GetClock() const { return clock_; }
  Clock& MutableClock() { return clock_; }
  // Runs one frame that advances the clock by dt seconds of real time.
  void RunFrame(double dt);
  // Runs frames of `step` seconds until `seconds` have passed (rounded to whole frames).
  void Advance(double seconds, double step = 1.0 / 60.0);
  // Whether the last frame changed anything drawn (noted before its draw phase).
  bool FrameChanged() const { return frameChanged_; }
  // Real seconds from now until the next scheduled work: a timed routine, a delayed call or a
  // system's own work that falls due. 0 when a routine waits for the next frame or the end of one;
  // infinity when nothing is scheduled.
  double SecondsToNextWork() const;
  // Destroys every object now, running their disable and destruction hooks (the quit path).
  void DestroyAll();
  // Tells every active component that the application was paused or resumed.
  void SendAppPause(bool paused);
  // Runs a callback with exceptions caught and logged (used for hooks and system work).
  template <class Fn>
  static void Guarded(std::string_view where, Fn&& fn) {
    try {
      fn();
    } catch (...) {
      ReportException(where);
    }
  }
  // The same for a component's hook; the component's name is built only when something throws.
  template <class Fn>
  static void GuardedHook(const Component* c, const char* hook, Fn&& fn) {
    try {
      fn();
    } catch (...) {
      ReportException(c->DebugName() + " " + hook);
    }
  }
  // Logs the exception being handled as an exception that happened `where`.
  static void ReportException(std::string_view where);

  // --- routines (used through Component)
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines(Component* owner);
  std::size_t RunningRoutineCount() const;
  bool InEndOfFrame() const { return phase_ == Phase::EndOfFrame; }

  InvokeId Invoke(Component* owner, float seconds, std::function<void()> call);
  void CancelInvoke(InvokeId id);
  void CancelAllInvokes(Component* owner);

  // --- used by SceneObject/Component
  void QueueDestroy(SceneObject* object);
  void QueueDestroy(Component* component);
  void ComponentAttached(Component* c);
  void CreateComponent(Component* c);  // creation + enable
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);

 private:
  enum class Phase { Frame, EndOfFrame };
  void RunFirstFrameHooks();
  void RunInvokes();
  void ResumeRoutines(Phase phase);
  void Resume(const std::shared_ptr<RoutineState>& state);
  void Cleanup(const std::shared_ptr<RoutineState>& state);
  void FlushDestroys();
  void DestroyNow(SceneObject* object);
  void DestroyComponentNow(Component* c);
  // Calls fn for every live component whose type has the hook, in tree order (depth first), as the
  // tree stood when the pass began; each is checked again just before its call.
  template <class Fn>
  void ForEachLiveComponent(std::uint8_t hook, Fn&& fn);
  void RebuildHookLists();
  static void CollectHooked(const SceneObject& object, std::vector<Component*>* lists);  // depth first

  std::unique_ptr<SceneObject> root_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  Clock clock_;
  int buildDepth_ = 0;
  std::vector<Handle<Component>> pendingCreate_;
  std::vector<Handle<Component>> pendingFirstFrame_;
  // Components in pendingFirstFrame_ that were waiting (inactive or disabled) at the last look, and
  // the hook-list epoch then: nothing can have become ready while both still hold.
  std::size_t firstFrameWaiting_ = 0;
  std::uint64_t firstFrameCheckedAt_ = 0;
  struct HookList {
    std::uint64_t builtAt = 0;
    std::shared_ptr<const std::vector<Component*>> components;  // shared: a pass keeps its snapshot
  };
  static constexpr std::size_t kHookLists = 4;
  HookList hookLists_[kHookLists];  // by the bit index of the hook
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::uint64_t nextRoutineId_ = 1;
  struct PendingInvoke {
    InvokeId id;
    Component* owner;
    std::weak_ptr<char> ownerLife;
    double due;
    std::uint64_t frameSet;
    std::function<void()> call;
  };
  std::vector<PendingInvoke> invokes_;
  InvokeId nextInvokeId_ = 1;
  std::vector<Handle<SceneObject>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  Phase phase_ = Phase::Frame;
  std::uint64_t changesNoted_ = 0;
  bool frameChanged_ = true;
};

}  // namespace engine

#pragma once
// Base of everything that lives on a scene object. The frame loop calls the hooks below; all of them
// run only while the object is active in the hierarchy (creation and destruction aside).
#include <functional>
#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/routine.h"

namespace engine {

class SceneObject;
class Scene;
class LayoutRect;
class Clock;

using InvokeId = std::uint64_t;

class Component : public Lifetime {
 public:
  Component() = default;
  virtual ~Component() = default;

  SceneObject& Object() const { return *object_; }
  Scene& GetScene() const;
  LayoutRect& Rect() const;
  const Clock& Time() const;

  // Enabled components on active objects get their hooks.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Takes effect at the end of the frame; from then on handles read none.
  void Destroy();
  bool IsBeingDestroyed() const { return destroying_; }

  // Timed routines owned by this component. Starting one on an inactive object does nothing
  // (the returned handle reads as not running) and logs a warning.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // A delayed call of one of this component's own operations, after `seconds` of game time.
  // Runs whether or not the object is active (like the platform's delayed calls); dropped when the
  // component is destroyed.
  InvokeId InvokeLater(float seconds, std::function<void()> call);
  void CancelInvoke(InvokeId id);
  void CancelAllInvokes();

  template <class T>
  T* GetComponent() const;

  // A name for logs: the type and the object's path.
  std::string DebugName() const;

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnLatePhase() {}
  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnDestroyed() {}

 private:
  friend class SceneObject;
  friend class Scene;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enableFired_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;      // first-frame hook ran
  bool destroying_ = false;
};

}  // namespace engine

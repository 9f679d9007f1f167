#pragma once
// Base of everything that lives on a scene object. The frame loop calls the hooks below; all of them
// run only while the object is active in the hierarchy (creation and destruction aside).
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/scene/change_counter.h"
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

  // What a component is to the walks over the whole tree each frame (drawing, opacity), so that
  // they find the components they want, and skip objects holding none, without a dynamic_cast per
  // component. A type declares its kinds as `static constexpr std::uint32_t kKinds`; subclasses
  // inherit them. Each kind is one class of the layers above and what derives from it.
  enum Kind : std::uint32_t {
    kDrawnKind = 1,         // draws itself into the frame (a graphic)
    kParticlesKind = 2,     // particles the renderer draws
    kOpacityGroupKind = 4,  // fades and gates input for its subtree (a visibility group)
    kClipKind = 8,          // clips its subtree's drawing to its rectangle
  };
  std::uint32_t Kinds() const { return kinds_; }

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

  // The every-frame hooks. The scene dispatches each only to components whose type overrides it,
  // from lists kept per hook and rebuilt whenever what they hold may have changed.
  enum Hook : std::uint8_t {
    kPhysicsStepHook = 1,
    kFrameHook = 2,
    kLatePhaseHook = 4,
    kAppPauseHook = 8,
    kAllHooks = 15,
  };
  // A type that names a hook as Component's own (or whose override cannot be seen from here, e.g. a
  // private one, which counts as overriding) does not override it.
  template <class T>
  static constexpr std::uint8_t HooksOf() {
    std::uint8_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>; })
      hooks |= kPhysicsStepHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>; })
      hooks |= kFrameHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnLatePhase), void (Component::*)()>; })
      hooks |= kLatePhaseHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnAppPause), void (Component::*)(bool)>; })
      hooks |= kAppPauseHook;
    return hooks;
  }
  template <class T>
  static constexpr std::uint32_t KindsOf() {
    if constexpr (requires { T::kKinds; })
      return T::kKinds;
    else
      return 0;
  }
  // Called on every change of what the hook lists are built from: a component started, enabled,
  // disabled or destroyed, an object's activity, parent or sibling order changed, or one was removed.
  static void HookListsChanged() {
    ++hookListsEpoch_;
    ChangeCounter::Bump();  // each of these also changes what is drawn
  }
  inline static std::uint64_t hookListsEpoch_ = 1;

  std::uint8_t hooks_ = kAllHooks;
  std::uint32_t kinds_ = 0;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enableFired_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;      // first-frame hook ran
  bool destroying_ = false;
};

}  // namespace engine

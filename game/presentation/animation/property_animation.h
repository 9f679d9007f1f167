#pragma once
// The machinery shared by the two property-animation components (UIAnimation and
// MyScript::UIAnimation): one UI property of the component's object animated from a start value to
// an end value over a duration, eased, optionally delayed and looped.
//
// Both classes derive from PropertyAnimation<Themselves, ...>, so a factory of one never takes over
// a component of the other. kAddsVisibilityGroup says whether an Alpha animation adds the group it
// needs (and removes it again when it removes itself).
//
// Every scene object here has a layout rectangle, so the factories that animate a rectangle take
// the object that owns it.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "engine/math/curve.h"
#include "engine/math/math_util.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/visibility_group.h"
#include "game/core/utilities.h"

namespace game {

// Nested in both animation classes through their common base.
struct PropertyAnimationKinds {
  enum class Type : std::int32_t {
    PositionX = 0,
    PositionY = 1,
    ScaleX = 2,
    ScaleY = 3,
    RotationZ = 4,
    Width = 5,
    Height = 6,
    Color = 7,
    Alpha = 8,
  };
  enum class LoopType : std::int32_t { None = 0, Repeat = 1, Reverse = 2 };
  enum class Style : std::int32_t { Linear = 0, EaseIn = 1, EaseOut = 2, Custom = 3 };

  static const char* TypeName(Type type);
};

// The first visibility group of an object that is not on its way out (a group being removed at
// the end of this frame must not be picked up by a new user).
engine::VisibilityGroup* LiveVisibilityGroup(const engine::SceneObject& object);

template <class Self, bool kAddsVisibilityGroup>
class PropertyAnimation : public engine::Component, public PropertyAnimationKinds {
 public:
  using FinishedEvent = engine::Event<engine::SceneObject*>;

  // Stored with the scene.
  std::string id;
  Type type = Type::PositionX;
  LoopType loopType = LoopType::None;
  Style style = Style::Linear;
  float duration = 0;
  float startDelay = 0;
  bool startOnFirstFrame = false;
  bool useCurrentFrom = false;
  bool playOnStart = false;
  engine::AnimationCurve animationCurve;  // empty: a Custom animation runs linear
  float elapsedTime = 0;

  float FromValue() const { return fromValue_; }
  float ToValue() const { return toValue_; }
  engine::Color FromColor() const { return fromColor_; }
  engine::Color ToColor() const { return toColor_; }
  void SetFromValue(float v) { fromValue_ = v; }
  void SetToValue(float v) { toValue_ = v; }
  void SetFromColor(engine::Color c) { fromColor_ = c; }
  void SetToColor(engine::Color c) { toColor_ = c; }
  bool DestroyOnFinish() const { return destroyOnFinish_; }
  void SetDestroyOnFinish(bool on) { destroyOnFinish_ = on; }
  bool IsDestroyed() const { return isDestroyed_; }

  bool IsPlaying() const { return isPlaying_; }
  // Raised with the animated object at the end of a non-looping pass. Callers may add to it,
  // clear it or assign a new one.
  FinishedEvent& OnAnimationFinished() { return onAnimationFinished_; }

  // --- factories: find or add the component of the kind, set it up, leave it unstarted.
  static Self* PositionX(engine::SceneObject& rectT, float to, float duration) {
    return Numeric(rectT, Type::PositionX, to, duration);
  }
  static Self* PositionX(engine::SceneObject& rectT, float from, float to, float duration) {
    return Numeric(rectT, Type::PositionX, from, to, duration);
  }
  static Self* PositionY(engine::SceneObject& rectT, float to, float duration) {
    return Numeric(rectT, Type::PositionY, to, duration);
  }
  static Self* PositionY(engine::SceneObject& rectT, float from, float to, float duration) {
    return Numeric(rectT, Type::PositionY, from, to, duration);
  }
  static Self* ScaleX(engine::SceneObject& rectT, float to, float duration) {
    return Numeric(rectT, Type::ScaleX, to, duration);
  }
  static Self* ScaleX(engine::SceneObject& rectT, float from, float to, float duration) {
    return Numeric(rectT, Type::ScaleX, from, to, duration);
  }
  static Self* ScaleY(engine::SceneObject& rectT, float to, float duration) {
    return Numeric(rectT, Type::ScaleY, to, duration);
  }
  static Self* ScaleY(engine::SceneObject& rectT, float from, float to, float duration) {
    return Numeric(rectT, Type::ScaleY, from, to, duration);
  }
  static Self* RotationZ(engine::SceneObject& rectT, float to, float duration) {
    return Numeric(rectT, Type::RotationZ, to, duration);
  }
  static Self* RotationZ(engine::SceneObject& rectT, float from, float to, float duration) {
    return Numeric(rectT, Type::RotationZ, from, to, duration);
  }
  static Self* Width(engine::SceneObject& rectT, float to, float duration) {
    return Numeric(rectT, Type::Width, to, duration);
  }
  static Self* Width(engine::SceneObject& rectT, float from, float to, float duration) {
    return Numeric(rectT, Type::Width, from, to, duration);
  }
  static Self* Height(engine::SceneObject& rectT, float to, float duration) {
    return Numeric(rectT, Type::Height, to, duration);
  }
  static Self* Height(engine::SceneObject& rectT, float from, float to, float duration) {
    return Numeric(rectT, Type::Height, from, to, duration);
  }
  static Self* Color(engine::Graphic& graphic, engine::Color to, float duration) {
    return CreateColorAnimation(graphic.Object(), true, {}, to, duration);
  }
  static Self* Color(engine::Graphic& graphic, engine::Color from, engine::Color to, float duration) {
    return CreateColorAnimation(graphic.Object(), false, from, to, duration);
  }

  // --- operations on every animation component of one object, in component order
  static void PlayAllById(engine::SceneObject& targetSceneNode, const std::string& animationId) {
    for (Self* a : targetSceneNode.GetComponents<Self>())
      if (a->id == animationId) a->Play();
  }
  static void StopAllById(engine::SceneObject& targetSceneNode, const std::string& animationId) {
    for (Self* a : targetSceneNode.GetComponents<Self>())
      if (a->id == animationId) a->isPlaying_ = false;
  }
  // May return one already marked destroyed.
  static Self* GetAnimation(engine::SceneObject& targetSceneNode, Type animType) {
    for (Self* a : targetSceneNode.GetComponents<Self>())
      if (a->type == animType) return a;
    return nullptr;
  }
  static std::vector<Self*> GetAnimationsById(engine::SceneObject& targetSceneNode, const std::string& animationId) {
    std::vector<Self*> out;
    for (Self* a : targetSceneNode.GetComponents<Self>())
      if (a->id == animationId) out.push_back(a);
    return out;
  }
  static void DestroyAllAnimations(engine::SceneObject& targetSceneNode) {
    for (Self* a : targetSceneNode.GetComponents<Self>()) a->DestroyAnimation();
  }

  // Starts a pass: resolves and checks the target, reads the start value when asked, shows the
  // first frame when asked, then starts advancing (after the start delay, if any).
  void Play() {
    if (!ResolveTarget()) {
      engine::Log::Error(std::string("[UIAnimation] Cannot play ") + TypeName(type) + " animation on SceneNode " +
                         Object().Name() + ": There is no " + MissingTargetName() + " component.");
      return;
    }
    if (useCurrentFrom) ReadStartValue();
    if (startOnFirstFrame) ApplyValue(0);
    if (startDelay > 0) {
      // A running pass goes on until the delay ends; a stopped one stays still meanwhile.
      StartRoutine(PlayAnimationAfterDelay(startDelay));
    } else {
      isPlaying_ = true;
      elapsedTime = 0;
    }
  }

  // Freezes the property where it is. A pending delayed start still fires.
  void Stop() { isPlaying_ = false; }

 protected:
  void OnFirstFrame() override {
    if (playOnStart) Play();
  }

  void OnFrame() override {
    if (!isPlaying_) return;
    elapsedTime += Time().DeltaTime();
    ApplyValue(elapsedTime);
    if (elapsedTime < duration) return;
    isPlaying_ = false;
    switch (loopType) {
      case LoopType::Repeat:
        Play();
        break;
      case LoopType::Reverse:
        useCurrentFrom = false;
        std::swap(fromValue_, toValue_);
        std::swap(fromColor_, toColor_);
        Play();
        break;
      default:
        if (destroyOnFinish_) DestroyAnimation();
        if (!onAnimationFinished_.Empty()) onAnimationFinished_.Raise(&Object());
        break;
    }
  }

  // The first live component of the kind on the object, or a new one.
  static Self* GetUIAnimation(engine::SceneObject& sceneNode, Type animType) {
    for (Self* a : sceneNode.GetComponents<Self>())
      if (!a->isDestroyed_ && !a->IsBeingDestroyed() && a->type == animType) return a;
    Self* made = sceneNode.AddComponent<Self>();
    made->type = animType;
    return made;
  }

  // Steps 1 and 2 alone: the component of the kind, its duration, start-from-current and
  // self-removal; values untouched.
  static Self* CreateUIAnimation(engine::SceneObject& sceneNode, Type animType, float animDuration,
                                 bool currentFrom) {
    return CreateAnimation<float>(animType, sceneNode, currentFrom, std::nullopt, std::nullopt, animDuration);
  }

  static Self* CreateColorAnimation(engine::SceneObject& sceneNode, bool currentFrom, engine::Color from,
                                    engine::Color to, float animDuration) {
    return CreateAnimation<engine::Color>(Type::Color, sceneNode, currentFrom, from, to, animDuration);
  }

  static Self* Numeric(engine::SceneObject& sceneNode, Type animType, float to, float animDuration) {
    return CreateAnimation<float>(animType, sceneNode, true, std::nullopt, to, animDuration);
  }
  static Self* Numeric(engine::SceneObject& sceneNode, Type animType, float from, float to, float animDuration) {
    return CreateAnimation<float>(animType, sceneNode, false, from, to, animDuration);
  }

  // Every factory's steps, written once: (1) the first live component of the kind on the object,
  // or a new one; (2) duration, start-from-current and self-removal; (3) the start value, set only
  // when not starting from the current one, and the end value, each where given. T is float for
  // the numeric kinds and Color for Color. Nothing else of a component taken over is touched.
  template <class T>
  static Self* CreateAnimation(Type animType, engine::SceneObject& sceneNode, bool currentFrom, std::optional<T> from,
                               std::optional<T> to, float animDuration) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, engine::Color>);
    Self* a = GetUIAnimation(sceneNode, animType);
    a->duration = animDuration;
    a->useCurrentFrom = currentFrom;
    a->destroyOnFinish_ = true;
    T& fromSlot = [a]() -> T& {
      if constexpr (std::is_same_v<T, float>) return a->fromValue_;
      else return a->fromColor_;
    }();
    T& toSlot = [a]() -> T& {
      if constexpr (std::is_same_v<T, float>) return a->toValue_;
      else return a->toColor_;
    }();
    if (from && !currentFrom) fromSlot = *from;
    if (to) toSlot = *to;
    return a;
  }

 private:
  // Rectangle kinds always find one: every object here has a layout rectangle.
  bool ResolveTarget() {
    switch (type) {
      case Type::Color:
        graphic_ = GetComponent<engine::Graphic>();
        return static_cast<bool>(graphic_);
      case Type::Alpha:
        visibilityGroup_ = LiveVisibilityGroup(Object());
        if (!visibilityGroup_ && kAddsVisibilityGroup) {
          auto* added = Object().template AddComponent<engine::VisibilityGroup>();
          added->SetBlocksInput(false);
          visibilityGroup_ = added;
          visibilityGroupAdded_ = true;
        }
        return static_cast<bool>(visibilityGroup_);
      default:
        return true;
    }
  }

  const char* MissingTargetName() const { return type == Type::Color ? "Graphic" : "VisibilityGroup"; }

  void ReadStartValue() {
    engine::LayoutRect& r = Object().Rect();
    switch (type) {
      case Type::PositionX: fromValue_ = r.AnchoredPosition().x; break;
      case Type::PositionY: fromValue_ = r.AnchoredPosition().y; break;
      case Type::ScaleX: fromValue_ = r.LocalScale().x; break;
      case Type::ScaleY: fromValue_ = r.LocalScale().y; break;
      case Type::RotationZ: fromValue_ = r.LocalRotation(); break;
      case Type::Width: fromValue_ = r.SizeDelta().x; break;
      case Type::Height: fromValue_ = r.SizeDelta().y; break;
      case Type::Color:
        if (graphic_) fromColor_ = graphic_->GetColor();
        break;
      case Type::Alpha:
        if (visibilityGroup_) fromValue_ = visibilityGroup_->Alpha();
        break;
    }
  }

  float Eased(float p) const {
    switch (style) {
      case Style::EaseIn: return Utilities::EaseIn(p);
      case Style::EaseOut: return Utilities::EaseOut(p);
      case Style::Custom: return animationCurve.Empty() ? p : animationCurve.Evaluate(p);
      default: return p;
    }
  }

  void ApplyValue(float tau) {
    const float p = duration == 0 ? 1.f : std::min(tau, duration) / duration;
    const float e = Eased(p);
    if (type == Type::Color) {
      if (graphic_) graphic_->SetColor(engine::math::Lerp(fromColor_, toColor_, e));
      return;
    }
    const float v = fromValue_ + (toValue_ - fromValue_) * e;  // unclamped: curves may overshoot
    engine::LayoutRect& r = Object().Rect();
    switch (type) {
      case Type::PositionX: r.SetAnchoredPosition({v, r.AnchoredPosition().y}); break;
      case Type::PositionY: r.SetAnchoredPosition({r.AnchoredPosition().x, v}); break;
      case Type::ScaleX: { auto s = r.LocalScale(); s.x = v; r.SetLocalScale(s); break; }
      case Type::ScaleY: { auto s = r.LocalScale(); s.y = v; r.SetLocalScale(s); break; }
      case Type::RotationZ: r.SetLocalRotation(v); break;
      case Type::Width: r.SetSizeDelta({v, r.SizeDelta().y}); break;
      case Type::Height: r.SetSizeDelta({r.SizeDelta().x, v}); break;
      case Type::Alpha:
        if (visibilityGroup_) visibilityGroup_->SetAlpha(v);
        break;
      default: break;  // an unknown kind only keeps time
    }
  }

  // Marked at once so that a factory called later in this frame adds a fresh component.
  void DestroyAnimation() {
    isDestroyed_ = true;
    Destroy();
    if (visibilityGroupAdded_ && visibilityGroup_) visibilityGroup_->Destroy();
  }

  engine::Routine PlayAnimationAfterDelay(float delay) {
    co_await engine::WaitSeconds(delay);
    isPlaying_ = true;
    elapsedTime = 0;
  }

  float fromValue_ = 0;
  float toValue_ = 0;
  engine::Color fromColor_ = engine::Color::White();
  engine::Color toColor_ = engine::Color::White();
  bool isPlaying_ = false;
  bool destroyOnFinish_ = false;
  bool isDestroyed_ = false;
  engine::Handle<engine::Graphic> graphic_;
  engine::Handle<engine::VisibilityGroup> visibilityGroup_;
  bool visibilityGroupAdded_ = false;
  FinishedEvent onAnimationFinished_;
};

}  // namespace game

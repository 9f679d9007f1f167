#pragma once
// One running value tween. Made by TweenRunner (ScaleTo, FloatTo) and configured by chaining:
//
//   TweenRunner::ScaleTo(obj, {1.1f, 1.1f, 1.1f}, 0.2f)->SetLoops(2, LoopType::Yoyo).OnComplete(done);
//
// The start value is read when the tween starts, after its delay. Each loop lasts the duration;
// a yoyo loop plays the previous one backwards. The completion callback runs exactly once, when
// the last loop ends or when the tween is killed with completion; never after a plain kill.
#include <functional>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class Tween {
 public:
  // Called once at start; returns the setter that applies an eased progress (0 = start value,
  // 1 = target, beyond for overshooting curves).
  using Starter = std::function<std::function<void(float)>()>;

  Tween(Starter starter, float duration, SceneObject* tiedTo);

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease, float overshoot = kBackOvershoot);
  // loops < 0 repeats for ever (the callback never runs unless the tween is killed with completion).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& OnComplete(std::function<void()> callback);

  // Stops the tween. With complete, it first jumps to its end value and runs the callback.
  void Kill(bool complete = false);

  bool IsActive() const { return !done_; }
  bool Started() const { return started_; }
  float Duration() const { return duration_; }
  float Elapsed() const { return elapsed_; }
  SceneObject* Target() const { return target_.Get(); }
  bool TiedTo(const SceneObject* object) const { return tied_ && target_.Get() == object; }

  // Used by TweenRunner: moves the tween on by dt seconds.
  void Advance(float dt);
  std::uint64_t CreatedFrame() const { return createdFrame_; }
  void SetCreatedFrame(std::uint64_t frame) { createdFrame_ = frame; }

 private:
  void Start();
  void Apply(float progress);  // progress through one loop, 0..1
  void Finish();
  float EndProgress() const;

  Starter starter_;
  std::function<void(float)> setter_;
  std::function<void()> onComplete_;
  Handle<SceneObject> target_;
  bool tied_ = false;
  float duration_;
  float delay_ = 0;
  float elapsed_ = 0;
  Ease ease_ = kDefaultEase;
  float overshoot_ = kBackOvershoot;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool started_ = false;
  bool done_ = false;
  std::uint64_t createdFrame_ = 0;
};

}  // namespace engine

/*
 * Runs one tween from elapsed time: Advance waits out the delay, calls the starter once for a
 * setter, then feeds it eased progress until the loops are used up. Finish and Kill both set
 * done_, after which Advance and Kill do nothing.
 */
#include "engine/tween/tween.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kTimeEpsilon = 1e-5f;  // frame steps add up with float error
}

Tween::Tween(Starter starter, float duration, SceneObject* tiedTo)
    : starter_(std::move(starter)), target_(tiedTo), tied_(tiedTo != nullptr), duration_(duration < 0 ? 0 : duration) {}

Tween& Tween::SetDelay(float seconds) {
  delay_ = seconds < 0 ? 0 : seconds;
  return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
  ease_ = ease;
  overshoot_ = overshoot;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops == 0 ? 1 : loops;
  loopType_ = type;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}

void Tween::Start() {
  started_ = true;
  // Runs after the delay, not at construction, so the starter sees the state of that moment.
  if (starter_) setter_ = starter_();
}

void Tween::Apply(float progress) {
  if (setter_) setter_(Evaluate(ease_, progress, overshoot_));
}

float Tween::EndProgress() const {
  // An even number of yoyo loops ends back where it started.
  return loopType_ == LoopType::Yoyo && loops_ % 2 == 0 ? 0.f : 1.f;
}

void Tween::Finish() {
  done_ = true;
  // Moved out and cleared before the call, so a callback that calls Kill finds the tween done and
  // cannot run twice.
  auto callback = std::move(onComplete_);
  onComplete_ = nullptr;
  if (callback) callback();
}

void Tween::Kill(bool complete) {
  if (done_) return;
  if (!complete) {
    done_ = true;
    onComplete_ = nullptr;
    return;
  }
  // A destroyed target is not written to, but the completion callback still runs.
  if (!tied_ || target_) {
    if (!started_) Start();
    Apply(EndProgress());
  }
  Finish();
}

void Tween::Advance(float dt) {
  if (done_) return;
  if (tied_ && !target_) {  // its object was destroyed: the tween goes with it, silently
    Kill(false);
    return;
  }
  elapsed_ += dt;
  if (elapsed_ + kTimeEpsilon < delay_) return;
  if (!started_) Start();
  const float t = elapsed_ - delay_;
  // A negative loop count never ends here unless the duration is zero.
  if (duration_ <= 0.f || (loops_ > 0 && t + kTimeEpsilon >= duration_ * static_cast<float>(loops_))) {
    Apply(EndProgress());
    Finish();
    return;
  }
  const float loop = std::floor((t + kTimeEpsilon) / duration_);
  // The epsilon can round the loop up early: duration 1 and t = 0.999995 give loop 1 and a
  // slightly negative remainder, held at 0.
  const float local = std::fmax(0.f, (t - loop * duration_) / duration_);
  const bool backwards = loopType_ == LoopType::Yoyo && static_cast<long long>(loop) % 2 == 1;
  // For a yoyo of duration 1, t = 1.25 is loop 1 with local 0.25, so 0.75 is applied.
  Apply(backwards ? 1.f - local : local);
}

}  // namespace engine

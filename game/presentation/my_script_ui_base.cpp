/*
 * Plays shake, pulse and twist as chains of short animations, each started by a routine that then
 * waits out its duration before the next step. The public calls stop the running routine of their
 * kind, start a new one and keep its handle, which the routine clears at its end. The Is...
 * queries read these handles.
 */
#include "game/presentation/my_script_ui_base.h"

#include "engine/scene/scene_object.h"
#include "game/presentation/animation/my_script_ui_animation.h"
#include "game/presentation/ui_base.h"

namespace game::MyScript {

engine::VisibilityGroup& UIBase::CG() { return CachedVisibilityGroup(Object(), visibilityGroup); }

void UIBase::Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration) {
  // Stopped first, so that two shake routines don't steer the same position in turn.
  StopRoutine(shakeRoutine);
  shakeRoutine = StartRoutine(StartShake(origX, shakeAmount, shakeForce, shakeAnimDuration));
}

void UIBase::Pulse(engine::Vec2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration) {
  StopRoutine(pulseRoutine);
  pulseRoutine = StartRoutine(StartPulse(origScale, pulseAmount, pulseForce, pulseAnimDuration));
}

void UIBase::Twist(int twistAmount, float twistForce, float twistAnimDuration) {
  StopRoutine(twistRoutine);
  twistRoutine = StartRoutine(StartTwist(twistAmount, twistForce, twistAnimDuration));
}

engine::Routine UIBase::StartShake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration) {
  for (int i = 0; i < shakeAmount; ++i) {
    // Targets are measured from origX, not from the current position, so errors don't add up:
    // origX 100, force 5 and three moves give 95, 105, 95, then 100.
    const float to = i % 2 == 0 ? origX - shakeForce : origX + shakeForce;
    UIAnimation::PositionX(Object(), to, shakeAnimDuration)->Play();
    co_await engine::WaitSeconds(shakeAnimDuration);
  }
  // The routine ends as the settling move starts.
  UIAnimation::PositionX(Object(), origX, shakeAnimDuration)->Play();
  shakeRoutine = {};
}

engine::Routine UIBase::StartPulse(engine::Vec2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration) {
  const float half = pulseAnimDuration / 2;
  for (int i = 0; i < pulseAmount; ++i) {
    UIAnimation::ScaleX(Object(), origScale.x * pulseForce, half)->Play();
    UIAnimation::ScaleY(Object(), origScale.y * pulseForce, half)->Play();
    co_await engine::WaitSeconds(half);
    UIAnimation::ScaleX(Object(), origScale.x, half)->Play();
    UIAnimation::ScaleY(Object(), origScale.y, half)->Play();
    co_await engine::WaitSeconds(half);
  }
  // Unlike the shake, the last move back has had its full time here.
  pulseRoutine = {};
}

engine::Routine UIBase::StartTwist(int twistAmount, float twistForce, float twistAnimDuration) {
  UIAnimation::RotationZ(Object(), 0, -twistForce, twistAnimDuration)->Play();
  co_await engine::WaitSeconds(twistAnimDuration);
  // Holds the angle where the last swing stopped, for the move back to 0. With force 10 and two
  // swings: 0 to -10, -10 to 10, 10 to -10, then -10 to 0.
  float end = twistForce;
  for (int i = 0; i < twistAmount; ++i) {
    const float from = i % 2 == 0 ? -twistForce : twistForce;
    end = -from;
    UIAnimation::RotationZ(Object(), from, end, twistAnimDuration)->Play();
    co_await engine::WaitSeconds(twistAnimDuration);
  }
  UIAnimation::RotationZ(Object(), end, 0, twistAnimDuration)->Play();
  twistRoutine = {};
}

}  // namespace game::MyScript

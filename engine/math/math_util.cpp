/*
 * Blends colours, wraps angles, smooths values toward a target and shapes progress with easing
 * curves. The functions keep no state: SmoothDamp's velocity belongs to the caller, who must pass
 * the same variable back on each step.
 */
#include "engine/math/math_util.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

Color Lerp(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Works for a falling range too: a = 10, b = 0, v = 4 gives 0.6.
float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.f;
  return Clamp01((v - a) / (b - a));
}

float WrapDegrees(float degrees) {
  // fmod keeps the sign of its input: -390 becomes -30, then 330.
  float d = std::fmod(degrees, 360.f);
  if (d < 0) d += 360.f;
  if (d >= 360.f) d -= 360.f;  // fmod of a tiny negative can round up to 360
  return d;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  // Padé approximation of exp(-x), accurate for the frame-sized steps this is used with.
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  // From 0 to 10 with smoothTime 0.2, dt 0.02 and no velocity: omega is 10, decay about 0.819, the
  // result about 0.17 and the new velocity about 16.4.
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0.f) == (result > target)) {
    result = target;
    velocity = dt > 0 ? (result - target) / dt : 0.f;
  }
  return result;
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float dt) {
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt)};
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}

float EaseInCubic(float t) { return t * t * t; }
float EaseOutCubic(float t) { float u = 1.f - t; return 1.f - u * u * u; }
// The two halves meet at 0.5 when t = 0.5.
float EaseInOutQuad(float t) { return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f; }
float EaseOutBack(float t, float s) {
  const float u = t - 1.f;
  return 1.f + (s + 1.f) * u * u * u + s * u * u;
}
// Dips below 0 before rising: with s = 1.70158, t = 0.5 gives about -0.088.
float EaseInBack(float t, float s) { return (s + 1.f) * t * t * t - s * t * t; }

}  // namespace engine::math

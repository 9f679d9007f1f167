#pragma once
// Scalar helpers: clamp, lerp, angles, easing and the critically damped smoothing spring.
#include "engine/math/vec.h"

namespace engine::math {

constexpr float kPi = 3.14159265358979323846f;

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamp01(t); }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
Color Lerp(const Color& a, const Color& b, float t);
// Inverse of Lerp: where v lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float v);

// Degrees normalised to [0, 360). Inline for the common cases, an angle in range or one turn
// below it: every rotation set asks, several times for each ball on each physics step.
float WrapDegrees(float degrees);  // any angle, through fmod
inline float NormalizeDegrees(float degrees) {
  if (degrees >= 0.f && degrees < 360.f) return degrees;
  if (degrees > -360.f && degrees < 0.f) {
    const float up = degrees + 360.f;
    return up >= 360.f ? up - 360.f : up;
  }
  return WrapDegrees(degrees);
}
constexpr float Deg2Rad(float d) { return d * kPi / 180.f; }
constexpr float Rad2Deg(float r) { return r * 180.f / kPi; }

// Critically damped spring toward target with a kept velocity (no speed limit). smoothTime is
// roughly the time to reach the target; dt is the frame's delta time.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float dt);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt);

// Easing curves over t in [0, 1].
float EaseInCubic(float t);
float EaseOutCubic(float t);
float EaseInOutQuad(float t);
float EaseOutBack(float t, float overshoot = 1.70158f);
float EaseInBack(float t, float overshoot = 1.70158f);

}  // namespace engine::math

#pragma once
// Animation curve: keyframes (time, value, in/out tangents) joined by cubic Hermite segments.
// Tangents are free, so a curve may overshoot its keys (a "back" or "bounce" feel).
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Straight line from (t0, v0) to (t1, v1); ease-in-out with flat ends.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // Before the first key the first value holds; after the last, the last value.
  float Evaluate(float time) const;
  const std::vector<Keyframe>& Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }
  void AddKey(Keyframe key);

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine

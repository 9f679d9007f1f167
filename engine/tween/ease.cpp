/*
 * Picks a curve by enum value, working out some here and passing the others to the math helpers.
 * The input is not clamped here.
 */
#include "engine/tween/ease.h"

#include "engine/math/math_util.h"

namespace engine {

float Evaluate(Ease ease, float t, float overshoot) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.f - t);
    case Ease::InOutQuad:
      return math::EaseInOutQuad(t);
    case Ease::InCubic:
      return math::EaseInCubic(t);
    case Ease::OutCubic:
      return math::EaseOutCubic(t);
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.f * t * t * t;
      // Mirrors the first half: t = 0.75 gives u = 0.5 and a result of 0.9375.
      const float u = -2.f * t + 2.f;
      return 1.f - u * u * u / 2.f;
    }
    case Ease::InBack:
      return math::EaseInBack(t, overshoot);
    case Ease::OutBack:
      return math::EaseOutBack(t, overshoot);
    case Ease::InOutBack: {
      const float s = overshoot * 1.525f;
      // Both halves give 0.5 at the middle, whatever the overshoot, so the curve has no jump
      // there.
      if (t < 0.5f) {
        const float u = 2.f * t;
        return u * u * ((s + 1.f) * u - s) / 2.f;
      }
      const float u = 2.f * t - 2.f;
      return (u * u * ((s + 1.f) * u + s) + 2.f) / 2.f;
    }
  }
  return t;
}

}  // namespace engine

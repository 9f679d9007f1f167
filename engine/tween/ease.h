#pragma once
// Easing curves for value tweens, over t in [0, 1]; every curve maps 0 to 0 and 1 to 1.
namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack, InOutBack };

inline constexpr float kBackOvershoot = 1.70158f;

// The easing a tween gets unless it asks for another.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t, float overshoot = kBackOvershoot);

}  // namespace engine

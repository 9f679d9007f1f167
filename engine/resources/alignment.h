#pragma once
// Nine-way placement of text inside its rectangle and of children inside a layout group.
namespace engine {

enum class Alignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// 0 = left, 0.5 = centre, 1 = right.
inline float AlignmentX(Alignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 = bottom, 0.5 = middle, 1 = top (world space has y up).
inline float AlignmentY(Alignment a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace engine

/*
 * Builds rotations and placements from degrees and inverts transforms, with (a, b) and (c, d) as
 * the images of the x and y axes.
 */
#include "engine/math/affine.h"

#include <cmath>

#include "engine/math/math_util.h"

namespace engine {

Affine Affine::Rotation(float degrees) {
  const float r = math::Deg2Rad(degrees);
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

Affine Affine::TRS(Vec2 t, float degrees, Vec2 s) {
  if (degrees == 0.f) return {s.x, 0, 0, s.y, t.x, t.y};  // most placements are not turned
  const float r = math::Deg2Rad(degrees);
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// Inverts the 2x2 part, then sends the old translation through it, negated. Scale 2 with tx 10
// gives a = 0.5 and tx = -5, so x = 12 maps back to 1.
Affine Affine::Inverse() const {
  const float det = a * d - b * c;
  if (det == 0.f) return {0, 0, 0, 0, -tx, -ty};  // degenerate (zero scale): collapse to a point
  const float inv = 1.f / det;
  Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

}  // namespace engine

/*
 * Turns a box's size and offset in layout units into a Box2D polygon in metres. The same extent
 * feeds new shapes and the test of whether an existing fixture still fits.
 */
#include "engine/physics/box_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

namespace engine {

BoxCollider::Extent BoxCollider::WorldExtent() const {
  const Vec3 s = Object().Rect().LossyScale();
  const float ppm = PixelsPerMetre();
  // At scale 2 and 100 pixels per metre, a size of 100 gives a half width of 100 * 2 / 2 / 100 =
  // 1. A mirrored object has a negative scale, hence fabs; the floor of 0.001 keeps a box shrunk
  // to nothing from having zero area.
  return {std::max(0.001f, std::fabs(size_.x * s.x) / 2.f / ppm), std::max(0.001f, std::fabs(size_.y * s.y) / 2.f / ppm),
          b2Vec2(offset_.x * s.x / ppm, offset_.y * s.y / ppm)};
}

std::unique_ptr<b2Shape> BoxCollider::MakeShape() const {
  const Extent e = WorldExtent();
  auto shape = std::make_unique<b2PolygonShape>();
  shape->SetAsBox(e.halfWidth, e.halfHeight, e.centre, 0.f);
  return shape;
}

Collider::Fit BoxCollider::Resize(b2Fixture& fixture) const {
  // Walls rarely change; compare the corners (in SetAsBox's order) and rebuild when they differ.
  const Extent e = WorldExtent();
  const b2Vec2 want[4] = {{e.centre.x - e.halfWidth, e.centre.y - e.halfHeight},
                          {e.centre.x + e.halfWidth, e.centre.y - e.halfHeight},
                          {e.centre.x + e.halfWidth, e.centre.y + e.halfHeight},
                          {e.centre.x - e.halfWidth, e.centre.y + e.halfHeight}};
  // The cast holds because MakeShape gives this collider's fixture a polygon.
  const auto* now = static_cast<const b2PolygonShape*>(fixture.GetShape());
  for (int i = 0; i < 4; ++i)
    if ((now->m_vertices[i] - want[i]).LengthSquared() > 1e-12f) return Fit::Rebuild;
  return Fit::Same;
}

}  // namespace engine

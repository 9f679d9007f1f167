#include "engine/physics/box_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

namespace engine {

b2PolygonShape BoxCollider::Shape() const {
  const Vec3 s = Object().Rect().LossyScale();
  const float hx = std::max(0.001f, std::fabs(size_.x * s.x) / 2.f / kPixelsPerMetre);
  const float hy = std::max(0.001f, std::fabs(size_.y * s.y) / 2.f / kPixelsPerMetre);
  b2PolygonShape shape;
  shape.SetAsBox(hx, hy, b2Vec2(offset_.x * s.x / kPixelsPerMetre, offset_.y * s.y / kPixelsPerMetre), 0.f);
  return shape;
}

std::unique_ptr<b2Shape> BoxCollider::MakeShape() const { return std::make_unique<b2PolygonShape>(Shape()); }

Collider::Fit BoxCollider::Resize(b2Fixture& fixture) const {
  // Walls rarely change; compare the vertices and rebuild when they differ.
  const b2PolygonShape want = Shape();
  const auto* now = static_cast<const b2PolygonShape*>(fixture.GetShape());
  for (int i = 0; i < 4; ++i)
    if ((now->m_vertices[i] - want.m_vertices[i]).LengthSquared() > 1e-12f) return Fit::Rebuild;
  return Fit::Same;
}

}  // namespace engine

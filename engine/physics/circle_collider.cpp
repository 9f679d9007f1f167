#include "engine/physics/circle_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {
constexpr float kMinRadius = 0.001f;  // metres; a shrunk-to-zero ball keeps a valid shape
}

float CircleCollider::WorldRadius() const { return radius_ * WorldScale(); }

std::unique_ptr<b2Shape> CircleCollider::MakeShape() const {
  auto shape = std::make_unique<b2CircleShape>();
  const float s = WorldScale(), ppm = PixelsPerMetre();
  shape->m_radius = std::max(kMinRadius, WorldRadius() / ppm);
  shape->m_p.Set(offset_.x * s / ppm, offset_.y * s / ppm);
  return shape;
}

Collider::Fit CircleCollider::Resize(b2Fixture& fixture) const {
  auto* circle = static_cast<b2CircleShape*>(fixture.GetShape());
  const float s = WorldScale(), ppm = PixelsPerMetre();
  const float r = std::max(kMinRadius, WorldRadius() / ppm);
  const b2Vec2 p(offset_.x * s / ppm, offset_.y * s / ppm);
  if (std::fabs(circle->m_radius - r) < 1e-6f && (circle->m_p - p).LengthSquared() < 1e-12f) return Fit::Same;
  // Box2D refreshes the broad-phase box of awake dynamic bodies each step; a static one would keep
  // its stale box, so it is rebuilt instead.
  if (fixture.GetBody()->GetType() != b2_dynamicBody) return Fit::Rebuild;
  circle->m_radius = r;
  circle->m_p = p;
  fixture.GetBody()->SetAwake(true);
  return Fit::Resized;  // the body re-applies its mass for the new size
}

}  // namespace engine

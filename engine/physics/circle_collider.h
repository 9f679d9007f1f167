#pragma once
// A circle around the object's pivot (plus an offset). The radius is in layout units at scale 1
// and follows the object's world scale every step, so a pulse or a shrink resizes the shape.
#include "engine/physics/collider.h"

namespace engine {

class CircleCollider : public Collider {
 public:
  explicit CircleCollider(float radius = 50.f, Vec2 offset = {}) : radius_(radius), offset_(offset) {}

  float Radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset) { offset_ = offset; }
  // The radius the physics world uses now, in screen pixels.
  float WorldRadius() const;

 protected:
  std::unique_ptr<b2Shape> MakeShape() const override;
  Fit Resize(b2Fixture& fixture) const override;

 private:
  float radius_;
  Vec2 offset_;
};

}  // namespace engine

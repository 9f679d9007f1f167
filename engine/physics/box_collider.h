#pragma once
// An axis-aligned box (in the object's frame) for walls and floors: size and offset in layout
// units at scale 1, scaled by the object's world scale.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec2 size = {100.f, 100.f}, Vec2 offset = {}) : size_(size), offset_(offset) {}

  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset) { offset_ = offset; }

 protected:
  std::unique_ptr<b2Shape> MakeShape() const override;
  Fit Resize(b2Fixture& fixture) const override;

 private:
  // Half sizes and centre in metres, for the object's current world scale.
  struct Extent {
    float halfWidth, halfHeight;
    b2Vec2 centre;
  };
  Extent WorldExtent() const;
  Vec2 size_;
  Vec2 offset_;
};

}  // namespace engine

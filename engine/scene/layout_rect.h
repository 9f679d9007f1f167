#pragma once
// Every scene object's placement: a layout rectangle inside its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle; the pivot is a fraction of this rectangle and is
// the origin of the object's local space. The anchored position places the pivot relative to the
// anchor reference point; the size delta is the size beyond the span between the anchors. World
// space is screen pixels with y up and the origin at the bottom left (the canvas maps it).
//
// Size, local position and the local-to-world transform depend on every ancestor, and physics and
// drawing ask for them many times a frame, so they are cached. Any setter here, or a new parent,
// marks the cache of this rectangle and of every descendant stale, and it is rebuilt when next read;
// a placement nothing changed is read without a walk up the chain.
#include "engine/math/affine.h"
#include "engine/math/math_util.h"
#include "engine/math/vec.h"
#include "engine/scene/change_counter.h"

namespace engine {

class SceneObject;

struct RectF {
  float x = 0, y = 0, width = 0, height = 0;
  float XMin() const { return x; }
  float YMin() const { return y; }
  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const RectF&) const = default;
};

class LayoutRect {
 public:
  explicit LayoutRect(SceneObject* owner) : owner_(owner) {}

  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v) {
    if (anchorMin_ == v) return;
    anchorMin_ = v;
    Touch();
  }
  void SetAnchorMax(Vec2 v) {
    if (anchorMax_ == v) return;
    anchorMax_ = v;
    Touch();
  }
  void SetAnchors(Vec2 min, Vec2 max) {
    if (anchorMin_ == min && anchorMax_ == max) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Touch();
  }
  // Keeps the anchored position, so the rectangle moves around its new pivot.
  void SetPivot(Vec2 v) {
    if (pivot_ == v) return;
    pivot_ = v;
    Touch();
  }
  void SetAnchoredPosition(Vec2 v) {
    if (anchoredPosition_ == v) return;
    anchoredPosition_ = v;
    Touch();
  }
  void SetSizeDelta(Vec2 v) {
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    Touch();
  }
  // Stretch to fill the parent with the given insets (left/bottom, right/top).
  void Stretch(Vec2 offsetMin = {}, Vec2 offsetMax = {});

  // Corner offsets from the anchors; setting one corner keeps the other where it is.
  Vec2 OffsetMin() const { return anchoredPosition_ - Vec2::Scale(sizeDelta_, pivot_); }
  Vec2 OffsetMax() const { return anchoredPosition_ + Vec2::Scale(sizeDelta_, Vec2{1, 1} - pivot_); }
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);

  // The rectangle in local space (origin at the pivot).
  RectF Rect() const;
  Vec2 Size() const { return Resolved().size_; }
  float Width() const { return Size().x; }
  float Height() const { return Size().y; }
  // Resizes along one axis (0 = x, 1 = y) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // Placement in the parent's local space.
  Vec3 LocalPosition() const { return Resolved().localPosition_; }
  void SetLocalPosition(Vec3 p);
  float LocalRotation() const { return rotation_; }  // z, degrees, normalised to [0, 360)
  void SetLocalRotation(float degrees);
  Vec3 LocalScale() const { return scale_; }
  void SetLocalScale(Vec3 s) {
    if (scale_ == s) return;
    scale_ = s;
    Touch();
  }

  // World placement (through the parent chain).
  Affine LocalToWorld() const { return Resolved().localToWorld_; }
  Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 p);
  float WorldRotation() const { return math::NormalizeDegrees(Resolved().worldRotation_); }  // [0, 360)
  void SetWorldRotation(float degrees);
  Vec3 LossyScale() const { return Resolved().lossyScale_; }
  // SetWorldPosition and SetWorldRotation at once, keeping the depth: a body written back.
  void SetWorldPlacement(Vec2 position, float degrees);
  Vec2 LocalToWorldPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 WorldToLocalPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void WorldCorners(Vec2 out[4]) const;
  // Axis-aligned bounds of the world corners.
  RectF WorldBounds() const;

 private:
  friend class SceneObject;
  Vec2 ParentSize() const;
  RectF ParentRect() const;
  // In the parent's local space; kept with the placement, worked out afresh while that is stale.
  Vec2 AnchorReference() const { return stale_ ? WorkOutAnchorReference() : anchorReference_; }
  Vec2 WorkOutAnchorReference() const;
  const LayoutRect* ParentRectPtr() const;
  // Brings the cached placement up to date with this rectangle and its ancestors.
  const LayoutRect& Resolved() const { return stale_ ? Rebuild() : *this; }
  const LayoutRect& Rebuild() const;
  void SetSizeAndPosition(Vec2 sizeDelta, Vec2 anchoredPosition);
  // Setters call it only when a value really changed: the frame counts it as a new picture.
  void Touch() {
    ChangeCounter::Bump();
    if (!stale_) MarkSubtreeStale();
  }
  void MarkSubtreeStale();

  SceneObject* owner_;
  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  float z_ = 0;
  float rotation_ = 0;
  Vec3 scale_{1, 1, 1};

  // The cache. A stale rectangle's descendants are all stale too (a change marks the whole subtree,
  // and a rectangle is rebuilt only after its parent), so marking stops at one already stale.
  mutable bool stale_ = true;
  mutable Vec2 size_{};
  mutable Vec2 anchorReference_{};
  mutable Vec3 localPosition_{};
  mutable Affine localToWorld_{};
  mutable float worldZ_ = 0;
  mutable float worldRotation_ = 0;  // the sum of the chain's rotations, not yet normalised
  mutable Vec3 lossyScale_{1, 1, 1};
};

}  // namespace engine

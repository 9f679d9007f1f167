/*
 * Works out a rectangle's size, transform and world placement from its anchors, pivot and parent,
 * and turns requested offsets and positions back into the stored anchored values. Setters change
 * only the stored inputs and then call Touch; nothing is recomputed until a reader goes through
 * Resolved. Rebuild resolves the parent first, so one read at the bottom of a stale chain
 * refreshes every ancestor that needs it.
 */
#include "engine/scene/layout_rect.h"

#include "engine/math/math_util.h"
#include "engine/scene/scene_object.h"

namespace engine {

void LayoutRect::Stretch(Vec2 offsetMin, Vec2 offsetMax) {
  SetAnchors({0, 0}, {1, 1});
  SetOffsetMin(offsetMin);
  SetOffsetMax(offsetMax);
}

// Moves one corner and holds the other, so size and position must change together. With pivot 0.5,
// position 0 and size 100 the offsets are -50 and 50; setting the minimum to -30 gives size 80 and
// position -30 + 80 * 0.5 = 10, and the maximum is still 10 + 40 = 50.
void LayoutRect::SetOffsetMin(Vec2 v) {
  const Vec2 max = OffsetMax();
  SetSizeAndPosition(max - v, v + Vec2::Scale(max - v, pivot_));
}

void LayoutRect::SetOffsetMax(Vec2 v) {
  const Vec2 min = OffsetMin();
  SetSizeAndPosition(v - min, min + Vec2::Scale(v - min, pivot_));
}

void LayoutRect::SetSizeAndPosition(Vec2 sizeDelta, Vec2 anchoredPosition) {
  if (sizeDelta_ == sizeDelta && anchoredPosition_ == anchoredPosition) return;
  sizeDelta_ = sizeDelta;
  anchoredPosition_ = anchoredPosition;
  Touch();
}

const LayoutRect* LayoutRect::ParentRectPtr() const {
  const SceneObject* p = owner_ ? owner_->Parent() : nullptr;
  return p ? &p->Rect() : nullptr;
}

Vec2 LayoutRect::ParentSize() const {
  const LayoutRect* p = ParentRectPtr();
  return p ? p->Size() : Vec2{};
}

RectF LayoutRect::ParentRect() const {
  const LayoutRect* p = ParentRectPtr();
  return p ? p->Rect() : RectF{};
}

void LayoutRect::MarkSubtreeStale() {
  stale_ = true;
  if (!owner_) return;
  for (const auto& child : owner_->Children())
    if (!child->Rect().stale_) child->Rect().MarkSubtreeStale();
}

const LayoutRect& LayoutRect::Rebuild() const {
  const LayoutRect* parent = ParentRectPtr();
  // Has to come first, because the parent's cached fields are read directly below.
  if (parent) parent->Resolved();

  const Vec2 ps = parent ? parent->size_ : Vec2{};
  // Anchors at 0.25 and 0.75 in a parent 200 wide span 100, so a size delta of 20 gives a width of
  // 120. With equal anchors the size delta is the whole size.
  size_ = {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  anchorReference_ = WorkOutAnchorReference();
  const Vec2 lp = anchorReference_ + anchoredPosition_;
  localPosition_ = {lp.x, lp.y, z_};
  const Affine local = Affine::TRS(lp, rotation_, {scale_.x, scale_.y});
  localToWorld_ = parent ? parent->localToWorld_ * local : local;
  worldZ_ = parent ? parent->worldZ_ + z_ : z_;
  worldRotation_ = parent ? rotation_ + parent->worldRotation_ : rotation_;
  lossyScale_ = parent ? Vec3{scale_.x * parent->lossyScale_.x, scale_.y * parent->lossyScale_.y,
                              scale_.z * parent->lossyScale_.z}
                       : scale_;
  stale_ = false;
  return *this;
}

RectF LayoutRect::Rect() const {
  const Vec2 s = Size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// Solves Rebuild's size formula for the delta: a width of 50 in a parent 200 wide with anchors 0
// and 1 needs a delta of 50 - 200 = -150. Any axis other than 0 counts as y.
void LayoutRect::SetSizeWithCurrentAnchors(int axis, float size) {
  const Vec2 ps = ParentSize();
  Vec2 d = sizeDelta_;
  if (axis == 0)
    d.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
  else
    d.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(d);
}

// Picks the point within the anchor span that the pivot selects, measured from the parent's pivot.
// A parent 200 wide with pivot 0.5 runs from -100 to 100; anchors 0 and 0.5 land on -100 and 0,
// and a pivot of 0.25 then gives -75. Without a parent the result is zero.
Vec2 LayoutRect::WorkOutAnchorReference() const {
  const RectF pr = ParentRect();
  const Vec2 aMin{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
  const Vec2 aMax{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
  return {aMin.x + (aMax.x - aMin.x) * pivot_.x, aMin.y + (aMax.y - aMin.y) * pivot_.y};
}

void LayoutRect::SetLocalPosition(Vec3 p) {
  const Vec2 anchored = Vec2{p.x, p.y} - AnchorReference();
  if (anchoredPosition_ == anchored && z_ == p.z) return;
  anchoredPosition_ = anchored;
  z_ = p.z;
  Touch();
}

void LayoutRect::SetLocalRotation(float degrees) {
  // Normalised before the comparison, so asking for -90 on a rectangle already at 270 changes
  // nothing.
  const float r = math::NormalizeDegrees(degrees);
  if (rotation_ == r) return;
  rotation_ = r;
  Touch();
}

// Converts position and angle into the parent's space and stores both with a single Touch, leaving
// z_ alone.
void LayoutRect::SetWorldPlacement(Vec2 position, float degrees) {
  if (const LayoutRect* parent = ParentRectPtr()) {
    position = parent->WorldToLocal().Apply(position);
    degrees -= parent->WorldRotation();
  }
  const Vec2 anchored = position - AnchorReference();
  const float rotation = math::NormalizeDegrees(degrees);
  if (anchoredPosition_ == anchored && rotation_ == rotation) return;
  anchoredPosition_ = anchored;
  rotation_ = rotation;
  Touch();
}

Vec3 LayoutRect::WorldPosition() const {
  // A fresh rectangle has a fresh parent, so after this the parent's matrix can be read directly.
  Resolved();
  const LayoutRect* p = ParentRectPtr();
  if (!p) return localPosition_;
  const Vec2 w = p->localToWorld_.Apply({localPosition_.x, localPosition_.y});
  return {w.x, w.y, worldZ_};
}

void LayoutRect::SetWorldPosition(Vec3 w) {
  const SceneObject* p = owner_ ? owner_->Parent() : nullptr;
  if (!p) {
    SetLocalPosition(w);
    return;
  }
  const Vec2 l = p->Rect().WorldToLocal().Apply({w.x, w.y});
  // Depth adds up along the chain, so a world depth of 5 under a parent at 2 is stored as 3.
  SetLocalPosition({l.x, l.y, w.z - p->Rect().WorldPosition().z});
}

void LayoutRect::SetWorldRotation(float degrees) {
  const SceneObject* p = owner_ ? owner_->Parent() : nullptr;
  SetLocalRotation(p ? degrees - p->Rect().WorldRotation() : degrees);
}

void LayoutRect::WorldCorners(Vec2 out[4]) const {
  const RectF r = Rect();
  const Affine m = LocalToWorld();
  out[0] = m.Apply({r.XMin(), r.YMin()});
  out[1] = m.Apply({r.XMin(), r.YMax()});
  out[2] = m.Apply({r.XMax(), r.YMax()});
  out[3] = m.Apply({r.XMax(), r.YMin()});
}

RectF LayoutRect::WorldBounds() const {
  Vec2 c[4];
  WorldCorners(c);
  // Seeded from a real corner; starting from zero would stretch the bounds to the world origin.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = p.x < x0 ? p.x : x0;
    x1 = p.x > x1 ? p.x : x1;
    y0 = p.y < y0 ? p.y : y0;
    y1 = p.y > y1 ? p.y : y1;
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine

/*
 * Measures and places the children of a layout group in a row or column. PreferredSizeOf and
 * LayoutGroup::PreferredSize call each other, so nested groups are measured from the inside out.
 * Arrange sets the size and position of direct children only; it does not run the layout of groups
 * nested in them.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// Measuring and arranging share this filter, so an inactive or dying child takes neither space nor
// spacing in either.
std::vector<SceneObject*> LaidOutChildren(const SceneObject& o) {
  std::vector<SceneObject*> out;
  for (auto& c : o.Children())
    if (c->ActiveSelf() && !c->IsBeingDestroyed()) out.push_back(c.get());
  return out;
}

}  // namespace

Vec2 PreferredSizeOf(const SceneObject& object) {
  // An enabled layout group wins over a text on the same object; with neither, the current size
  // counts as preferred.
  if (auto* g = object.GetComponent<LayoutGroup>(); g && g->Enabled()) return g->PreferredSize();
  if (auto* t = object.GetComponent<Text>(); t && t->Enabled()) return t->PreferredSize();
  return object.Rect().Size();
}

Vec2 LayoutGroup::PreferredSize() const {
  const auto children = LaidOutChildren(Object());
  float along = 0, across = 0;
  for (auto* c : children) {
    const Vec2 p = PreferredSizeOf(*c);
    const Vec2 cur = c->Rect().Size();
    // A side that the group does not control keeps the child's current size, which then counts
    // towards the total.
    const float w = controlWidth_ ? p.x : cur.x, h = controlHeight_ ? p.y : cur.y;
    along += vertical_ ? h : w;
    across = std::max(across, vertical_ ? w : h);
  }
  // Spacing lies only between children: three children at spacing 10 add 20. The check also keeps
  // the unsigned subtraction from wrapping on an empty group.
  if (children.size() > 1) along += spacing_ * static_cast<float>(children.size() - 1);
  const float padX = padding_.left + padding_.right, padY = padding_.top + padding_.bottom;
  return vertical_ ? Vec2{across + padX, along + padY} : Vec2{along + padX, across + padY};
}

void LayoutGroup::Arrange() {
  const auto children = LaidOutChildren(Object());
  const Vec2 size = Object().Rect().Size();
  const float innerW = size.x - padding_.left - padding_.right;
  const float innerH = size.y - padding_.top - padding_.bottom;
  // Sizes are collected first because the starting cursor depends on their total.
  std::vector<Vec2> sizes;
  float total = 0;
  for (auto* c : children) {
    const Vec2 cur = c->Rect().Size();
    Vec2 s = cur;
    if (vertical_) {
      if (controlWidth_) s.x = innerW;
      if (controlHeight_) s.y = PreferredSizeOf(*c).y;
      total += s.y;
    } else {
      if (controlWidth_) s.x = PreferredSizeOf(*c).x;
      if (controlHeight_) s.y = innerH;
      total += s.x;
    }
    sizes.push_back(s);
  }
  if (children.size() > 1) total += spacing_ * static_cast<float>(children.size() - 1);
  // With ay = 1 the block starts at the top. An inner height of 300 with a total of 200 and ay =
  // 0.5 starts it 50 down.
  const float ax = AlignmentX(alignment_), ay = AlignmentY(alignment_);
  // The block of children is aligned along the stacking axis, each child across it.
  float cursor = vertical_ ? (innerH - total) * (1 - ay) : (innerW - total) * ax;
  for (std::size_t i = 0; i < children.size(); ++i) {
    LayoutRect& r = children[i]->Rect();
    const Vec2 s = sizes[i];
    float left, top;  // offsets of the child's top-left corner from the inner area's top-left
    if (vertical_) {
      left = (innerW - s.x) * ax;
      top = cursor;
      cursor += s.y + spacing_;
    } else {
      left = cursor;
      top = (innerH - s.y) * (1 - ay);
      cursor += s.x + spacing_;
    }
    // Anchoring to the parent's top-left corner makes the position below a plain offset from that
    // corner; both anchors coincide, so the size delta is the size itself.
    r.SetAnchors({0, 1}, {0, 1});
    r.SetSizeDelta(s);
    const Vec2 pivot = r.Pivot();
    // The position refers to the pivot, and y is negative because it runs upwards. With padding
    // 10, no further offset, size 100 x 40 and a centred pivot, this gives {60, -30}.
    r.SetAnchoredPosition({padding_.left + left + pivot.x * s.x, -(padding_.top + top + (1 - pivot.y) * s.y)});
  }
}

}  // namespace engine

#pragma once
// Stacks the active children of its object in sibling order: horizontally left to right or
// vertically top to bottom, with padding, spacing and a child alignment for the block of
// children. Control-child-size makes the group set the children's size: along the stacking axis
// to their preferred size, across it to the inner width/height. Otherwise children keep their
// sizes. Children are re-anchored to the group's top-left corner.
//
// Layout runs when asked: LayoutRebuilder::RebuildNow or MarkForRebuild (next layout pass).
#include "engine/math/vec.h"
#include "engine/resources/alignment.h"
#include "engine/scene/component.h"

namespace engine {

class SceneObject;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  Padding GetPadding() const { return padding_; }
  void SetPadding(Padding p) { padding_ = p; }
  float Spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; }
  Alignment ChildAlignment() const { return alignment_; }
  void SetChildAlignment(Alignment a) { alignment_ = a; }
  bool ControlChildWidth() const { return controlWidth_; }
  bool ControlChildHeight() const { return controlHeight_; }
  void SetControlChildSize(bool width, bool height) { controlWidth_ = width; controlHeight_ = height; }

  // Padding plus the children's sizes and the spacing between them.
  Vec2 PreferredSize() const;
  // Sizes and places the children now (children's own layouts are not touched).
  void Arrange();

 protected:
  explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
  Padding padding_;
  float spacing_ = 0;
  Alignment alignment_ = Alignment::UpperLeft;
  bool controlWidth_ = false, controlHeight_ = false;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(true) {}
};

// The preferred size of an object as layout sees it: a layout group's, else a graphic's (text),
// else its current size.
Vec2 PreferredSizeOf(const SceneObject& object);

}  // namespace engine

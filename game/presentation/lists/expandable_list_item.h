#pragma once
// Base of the rows of an expandable list: the index of the data object shown, the list that owns
// the row and whether it is the expanded one. The list calls the four row operations.
#include "engine/scene/component.h"
#include "engine/scene/layout_rect.h"
#include "engine/scene/scene_object.h"

namespace game::ScrollRectFrameWork {

template <class T>
class ExpandableListHandler;

template <class T>
class ExpandableListItem : public engine::Component {
 public:
  int Index = 0;
  ExpandableListHandler<T>* ExpandableListHandler_ = nullptr;
  bool IsExpanded = false;

  ExpandableListHandler<T>* GetExpandableListHandler() const { return ExpandableListHandler_; }
  engine::LayoutRect& RectT() const { return Object().Rect(); }

  virtual void Initialize(const T& dataObject) = 0;
  virtual void Setup(const T& dataObject, bool isExpanded) = 0;
  virtual void Collapsed() = 0;
  virtual void Removed() = 0;

  // For controls on a row.
  void Expand(float extraHeight);
  void Collapse();
};

}  // namespace game::ScrollRectFrameWork

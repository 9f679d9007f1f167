/*
 * Setup creates the placeholders, lays them out and fills the view; from then on scroll events
 * lead to UpdateList, which returns rows that left the view and adds those that entered it. The
 * range topItemIndex_ to bottomItemIndex_ says where rows are held, and both steps work outwards
 * or inwards from it. Expanding and collapsing animate a placeholder's height and the content's
 * position together, with scrolling disabled and a routine refreshing the rows each frame.
 * isExpandingOrCollapsing_ blocks further expand and collapse requests until the animation
 * finishes.
 */
#pragma once
// A virtualised vertical list over a scroll view. Every data object gets an empty placeholder in
// the scroll view's content (a vertical layout that fits its height to its children), so the
// content always has its full height; only placeholders overlapping the viewport hold a row, taken
// from a pool as they scroll in and returned as they scroll out. At most one row is expanded: its
// placeholder grows in an animation and the list scrolls the row to the middle of the viewport.
//
// Geometry: c is the content's anchored y (0 at the top, growing as the list scrolls down); a
// placeholder's anchored y is that of its centre, negative below the content's top; v is the
// viewport's height.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/scroll_view.h"
#include "game/presentation/animation/ui_animation.h"
#include "game/presentation/lists/expandable_list_item.h"
#include "game/presentation/lists/object_pool.h"
#include "game/presentation/lists/routine_starter.h"
#include "game/presentation/lists/scene_template.h"

namespace game::ScrollRectFrameWork {

// Holds plain pointers to the container, scroll view and placeholders and owns none of them. Rows,
// the scroll callback and animation callbacks point back to this object, so it must stay at one
// address.
template <class T>
class ExpandableListHandler {
 public:
  using Item = ExpandableListItem<T>;

  // `listItemTemplate` builds a row (its object carries an ExpandableListItem<T>); every row that
  // is not expanded is `listItemSize` tall.
  ExpandableListHandler(std::vector<T> dataObjects, SceneTemplate listItemTemplate, engine::Vec2 listItemSize,
                        engine::SceneObject* listContainer, engine::ScrollView* listScrollRect,
                        float expandAnimDuration)
      : dataObjects_(std::move(dataObjects)),
        listItemSize_(listItemSize),
        listContainer_(listContainer),
        listScrollRect_(listScrollRect),
        expandAnimDuration_(expandAnimDuration),
        listItemPool_(std::move(listItemTemplate), 0,
                      ObjectPool::CreatePoolContainer(*listContainer, "pool_container"),
                      ObjectPool::PoolBehaviour::Deactivate),
        life_(std::make_shared<char>(0)) {}

  // Removes the scroll callback, which captures this. The scroll view is reached through a plain
  // pointer, so it must still exist here.
  ~ExpandableListHandler() {
    if (listScrollRect_ && scrollToken_) listScrollRect_->onValueChanged.Remove(scrollToken_);
  }
  ExpandableListHandler(const ExpandableListHandler&) = delete;
  ExpandableListHandler& operator=(const ExpandableListHandler&) = delete;

  // Called once for each row the pool newly builds, before its Initialize. Set it before Setup,
  // which already creates the first rows.
  std::function<void(Item*)> OnItemCreated;
  bool IsExpandingOrCollapsing() const { return isExpandingOrCollapsing_; }
  engine::Vec2 ListItemSize() const { return listItemSize_; }
  int TopItemIndex() const { return topItemIndex_; }
  int BottomItemIndex() const { return bottomItemIndex_; }
  int ExpandedItemIndex() const { return expandedItemIndex_; }
  float ExpandedHeight() const { return expandedHeight_; }
  const std::vector<engine::SceneObject*>& Placeholders() const { return listItemPlaceholders_; }
  ObjectPool& Pool() { return listItemPool_; }
  // The row a placeholder holds, none when it holds no row.
  Item* RowAt(int index) const {
    if (index < 0 || index >= static_cast<int>(listItemPlaceholders_.size())) return nullptr;
    return RowIn(listItemPlaceholders_[index]);
  }

  // Call once: a second call would append another set of placeholders. The immediate rebuild gives
  // the placeholders their positions, which the visibility tests in Reset depend on.
  void Setup() {
    if (listScrollRect_)
      scrollToken_ = listScrollRect_->onValueChanged.Add([this](engine::Vec2 p) { OnListScrolled(p); });
    CreateListItemPlaceholders();
    engine::LayoutRebuilder::RebuildNow(*listContainer_);
    Reset();
  }

  // Scrolls to the top, takes back all rows and fills the view afresh. The expanded index is
  // cleared before UpdateList, so the rows come back at normal height and set up as collapsed.
  void Reset() {
    listContainer_->Rect().SetAnchoredPosition({0, 0});
    for (engine::SceneObject* placeholder : listItemPlaceholders_) RemoveListItem(placeholder);
    engine::LayoutRebuilder::RebuildNow(*listContainer_);
    expandedItemIndex_ = -1;
    UpdateList(true);
  }

  // Sets up the rows now in view again from the stored data, without moving or resizing anything.
  // For an empty list the range is 0 to 0 and RowAt returns null, so nothing happens.
  void Refresh() {
    for (int i = topItemIndex_; i <= bottomItemIndex_; ++i) {
      Item* row = RowAt(i);
      if (!row) continue;
      row->IsExpanded = i == expandedItemIndex_;
      row->Setup(dataObjects_[i], i == expandedItemIndex_);
    }
  }

  // The order matters. The old row is collapsed before the flag is set, since CollapseListItem
  // returns at once while it is set. ScrollToMiddle runs before expandedItemIndex_ and
  // expandedHeight_ change, because it needs the old row's values to allow for its shrinking.
  void ExpandListItem(int index, float extraHeight) {
    if (isExpandingOrCollapsing_ || !InRange(index)) return;
    if (expandedItemIndex_ != -1) CollapseListItem(expandedItemIndex_, true);
    isExpandingOrCollapsing_ = true;
    const float height = listItemSize_.y + extraHeight;
    engine::SceneObject* placeholder = listItemPlaceholders_[index];
    ScrollToMiddle(placeholder, height, index);
    expandedItemIndex_ = index;
    expandedHeight_ = height;
    UIAnimation* anim = UIAnimation::Height(*placeholder, height, expandAnimDuration_);
    DisableScroll();
    // The animation can outlive the list; its callback tests this weak pointer before touching any
    // member.
    std::weak_ptr<char> alive = life_;
    anim->OnAnimationFinished().Add([this, alive](engine::SceneObject*) {
      if (alive.expired()) return;
      EnableScroll();
      isExpandingOrCollapsing_ = false;
    });
    PlayAnimation(anim);
    RoutineStarter::RunRoutine(UpdateListWhileAnimating(alive));
    SetExpanded(placeholder, true);
  }

  // Only the expanded row can be collapsed. When another row is about to expand, this just shrinks
  // the old placeholder: ExpandListItem then does the scrolling, replaces the expanded index and
  // clears the flag at its own animation's end.
  void CollapseListItem(int index, bool isExpandingNewItem) {
    if (isExpandingOrCollapsing_ || index != expandedItemIndex_ || !InRange(index)) return;
    isExpandingOrCollapsing_ = true;
    engine::SceneObject* placeholder = listItemPlaceholders_[index];
    UIAnimation* anim = UIAnimation::Height(*placeholder, listItemSize_.y, expandAnimDuration_);
    std::weak_ptr<char> alive = life_;
    engine::Handle<engine::SceneObject> held(placeholder);
    // The row is looked up when the animation ends, not now, because the placeholder may have lost
    // its row or received another by then.
    anim->OnAnimationFinished().Add([alive, held](engine::SceneObject*) {
      if (alive.expired() || !held) return;
      if (Item* row = RowIn(held.Get())) row->Collapsed();
    });
    if (!isExpandingNewItem) {
      // Must come before the index is cleared: ScrollToMiddle treats an index of -1 as content
      // about to grow.
      ScrollToMiddle(placeholder, listItemSize_.y, index);
      expandedItemIndex_ = -1;
      DisableScroll();
      anim->OnAnimationFinished().Add([this, alive](engine::SceneObject*) {
        if (alive.expired()) return;
        EnableScroll();
        isExpandingOrCollapsing_ = false;
      });
      RoutineStarter::RunRoutine(UpdateListWhileAnimating(alive));
    }
    PlayAnimation(anim);
    SetExpanded(placeholder, false);
  }

  void OnListScrolled(engine::Vec2 /*position*/) { UpdateList(false); }

  // A row added above the view does not shift the list.
  static float ConvertOffSetGame() { return 0; }

  // Compares the placeholder's top and bottom edges, as distances below the content's top, with
  // the range c to c + v. With rows 100 tall, c = 150 and v = 400, rows 1 to 5 are visible; row 0
  // ends at 100 and row 6 starts at 600. Edges that merely touch do not count.
  bool IsVisible(int /*index*/, engine::SceneObject* placeholder) const {
    const float y = placeholder->Rect().AnchoredPosition().y;
    const float h = placeholder->Rect().Height();
    const float c = ContainerY();
    const float v = ViewportHeight();
    return -y - h / 2 < c + v && -y + h / 2 > c;
  }

 private:
  bool InRange(int index) const { return index >= 0 && index < static_cast<int>(listItemPlaceholders_.size()); }
  float ContainerY() const { return listContainer_->Rect().AnchoredPosition().y; }
  float ViewportHeight() const {
    if (!listScrollRect_) return 0;
    engine::SceneObject* viewport = listScrollRect_->Viewport();
    return viewport ? viewport->Rect().Height() : 0;
  }
  // Exactly one child means the placeholder holds a row; this is the test the list relies on
  // instead of a separate record.
  static Item* RowIn(engine::SceneObject* placeholder) {
    if (!placeholder || placeholder->ChildCount() != 1) return nullptr;
    return placeholder->Child(0)->GetComponent<Item>();
  }
  void DisableScroll() {
    if (!listScrollRect_) return;
    // Stops leftover scroll movement, which would otherwise compete with the position animation.
    listScrollRect_->StopMovement();
    listScrollRect_->SetEnabled(false);
  }
  void EnableScroll() {
    if (listScrollRect_) listScrollRect_->SetEnabled(true);
  }

  void CreateListItemPlaceholders() {
    for (std::size_t i = 0; i < dataObjects_.size(); ++i) {
      engine::SceneObject& placeholder = listContainer_->CreateChild("list_item");
      placeholder.Rect().SetSizeDelta(listItemSize_);
      listItemPlaceholders_.push_back(&placeholder);
    }
  }

  // Recycling comes first, so that both fills start from a range that is in view and can take the
  // rows just returned to the pool.
  void UpdateList(bool reset) {
    if (reset) {
      topItemIndex_ = 0;
      bottomItemIndex_ = FillList(0, 1);
    } else {
      RecycleList();
      topItemIndex_ = FillList(topItemIndex_, -1);
      bottomItemIndex_ = FillList(bottomItemIndex_, 1);
    }
  }

  // Walks from startIndex in steps of indexInc, adds missing rows and stops at the first
  // placeholder out of view. Returns the last visible index, or startIndex itself when that one is
  // not visible or the list is empty.
  int FillList(int startIndex, int indexInc) {
    if (startIndex < 0) return startIndex;
    const int count = static_cast<int>(listItemPlaceholders_.size());
    int last = startIndex;
    for (int i = startIndex; i >= 0 && i < count; i += indexInc) {
      engine::SceneObject* placeholder = listItemPlaceholders_[i];
      if (!IsVisible(i, placeholder)) break;
      if (placeholder->ChildCount() == 0) AddListItem(i, placeholder, indexInc == -1);
      last = i;
    }
    return last;
  }

  // Trims the range from both ends, stopping at the first visible placeholder. If rows 0 to 4 have
  // all left the view, top becomes 5 while bottom stays 4, and the crossed pair starts the search
  // below.
  void RecycleList() {
    const int count = static_cast<int>(listItemPlaceholders_.size());
    if (count == 0) return;
    for (int i = topItemIndex_; i <= bottomItemIndex_ && i < count; ++i) {
      engine::SceneObject* placeholder = listItemPlaceholders_[i];
      if (IsVisible(i, placeholder)) break;
      if (placeholder->ChildCount() == 1) {
        RemoveListItem(placeholder);
        ++topItemIndex_;
      }
    }
    for (int j = std::min(bottomItemIndex_, count - 1); j >= topItemIndex_ && j >= 0; --j) {
      engine::SceneObject* placeholder = listItemPlaceholders_[j];
      if (IsVisible(j, placeholder)) break;
      if (placeholder->ChildCount() == 1) {
        RemoveListItem(placeholder);
        --bottomItemIndex_;
      }
    }
    if (topItemIndex_ > bottomItemIndex_) {
      // Nothing of the old range is in view (a fast fling): find the first placeholder in view,
      // searching from the old range in the direction the list went.
      int k = topItemIndex_ < count ? topItemIndex_ : bottomItemIndex_;
      k = std::clamp(k, 0, count - 1);
      // True when the view's top has passed the centre of placeholder k, so the visible ones have
      // higher indices.
      const bool below = ContainerY() > -listItemPlaceholders_[k]->Rect().AnchoredPosition().y;
      for (int i = k; i >= 0 && i < count; i += below ? 1 : -1) {
        if (IsVisible(i, listItemPlaceholders_[i])) {
          // A range of one is enough: the two fills in UpdateList extend it up and down.
          topItemIndex_ = bottomItemIndex_ = i;
          break;
        }
      }
    }
  }

  // Initialize runs only for a newly built row, Setup each time a row is placed. Index and the
  // handler pointer are set first, so that the row can already use them in these calls.
  void AddListItem(int index, engine::SceneObject* placeholder, bool addingOnTop) {
    bool instantiated = false;
    engine::SceneObject* rowObject = listItemPool_.GetObject(placeholder, instantiated);
    SetPlaceholderSize(index, placeholder, addingOnTop);
    engine::LayoutRect& r = rowObject->Rect();
    // Stretched to the placeholder with no margins, so the row follows its height during an
    // animation.
    r.SetAnchors({0, 0}, {1, 1});
    r.SetOffsetMin({0, 0});
    r.SetOffsetMax({0, 0});
    Item* row = rowObject->GetComponent<Item>();
    if (!row) return;
    row->Index = index;
    row->ExpandableListHandler_ = this;
    if (instantiated) {
      if (OnItemCreated) OnItemCreated(row);
      row->Initialize(dataObjects_[index]);
    }
    row->IsExpanded = expandedItemIndex_ == index;
    row->Setup(dataObjects_[index], expandedItemIndex_ == index);
  }

  void SetPlaceholderSize(int index, engine::SceneObject* placeholder, bool addingOnTop) {
    // An expanded row that scrolls back into view gets its expanded height again.
    const float height = index == expandedItemIndex_ ? expandedHeight_ : listItemSize_.y;
    if (addingOnTop) {
      engine::Vec2 p = listContainer_->Rect().AnchoredPosition();
      listContainer_->Rect().SetAnchoredPosition({p.x, p.y + ConvertOffSetGame()});
    }
    placeholder->Rect().SetSizeDelta({placeholder->Rect().SizeDelta().x, height});
    engine::LayoutRebuilder::MarkForRebuild(*listContainer_);
  }

  void RemoveListItem(engine::SceneObject* placeholder) {
    if (placeholder->ChildCount() != 1) return;
    engine::SceneObject* rowObject = placeholder->Child(0);
    Item* row = rowObject->GetComponent<Item>();
    ObjectPool::ReturnObjectToPool(*rowObject);
    if (row) row->Removed();
  }

  // Animates the content so that the row, at its coming height, is centred. For row 3 of ten rows
  // 100 tall, with v = 400, c = 0 and a new height of 300, the row's top is at 300, so its centre
  // t is 450 and d is 250. The view then spans 250 to 650 around a row spanning 300 to 600.
  void ScrollToMiddle(engine::SceneObject* placeholder, float height, int index) {
    const float c = ContainerY();
    const float v = ViewportHeight();
    const float y = placeholder->Rect().AnchoredPosition().y;
    const float p = placeholder->Rect().Height();
    float t = -(y + p / 2) + height / 2;
    // An expanded row above is about to shrink, which moves this row up by the height lost.
    if (expandedItemIndex_ != -1 && expandedItemIndex_ < index) t -= expandedHeight_ - listItemSize_.y;
    float d = t - (c + v / 2);
    // A row taller than the viewport is aligned by its top edge instead, so its beginning stays in
    // view.
    if (height > v) d -= (height - v) / 2;
    if (d > 0) {
      float l = listContainer_->Rect().Height();
      if (expandedItemIndex_ == -1) l += height - listItemSize_.y;
      // Stops at the content's end; the lower bound -c keeps content shorter than the viewport at
      // position 0.
      d = std::max(std::min(d, l - c - v), -c);
    } else if (d < 0 && -d > c) {
      d = -c;
    }
    UIAnimation* anim = UIAnimation::PositionY(*listContainer_, c + d, expandAnimDuration_);
    PlayAnimation(anim);
  }

  static void PlayAnimation(UIAnimation* anim) {
    anim->style = UIAnimation::Style::EaseOut;
    anim->startOnFirstFrame = true;
    anim->Play();
  }

  // Rows must enter and leave while heights change, even with scrolling disabled. The weak pointer
  // is tested before each use of a member, and again after the wait, since the list may be
  // destroyed in between.
  engine::Routine UpdateListWhileAnimating(std::weak_ptr<char> alive) {
    while (!alive.expired() && isExpandingOrCollapsing_) {
      engine::LayoutRebuilder::MarkForRebuild(*listContainer_);
      co_await engine::WaitEndOfFrame();
      if (alive.expired()) co_return;
      UpdateList(false);
    }
  }

  // Changes only the flag of a row currently held; one out of view gets its state from AddListItem
  // when it returns.
  void SetExpanded(engine::SceneObject* placeholder, bool isExpanded) {
    if (Item* row = RowIn(placeholder)) row->IsExpanded = isExpanded;
  }

  std::vector<T> dataObjects_;
  engine::Vec2 listItemSize_;
  engine::SceneObject* listContainer_;
  engine::ScrollView* listScrollRect_;
  float expandAnimDuration_;
  ObjectPool listItemPool_;
  std::vector<engine::SceneObject*> listItemPlaceholders_;
  int topItemIndex_ = 0;
  int bottomItemIndex_ = 0;
  int expandedItemIndex_ = -1;
  float expandedHeight_ = 0;
  bool isExpandingOrCollapsing_ = false;
  engine::EventToken scrollToken_ = 0;
  std::shared_ptr<char> life_;  // lets callbacks and the update routine outlive the list safely
};

template <class T>
void ExpandableListItem<T>::Expand(float extraHeight) {
  if (ExpandableListHandler_) ExpandableListHandler_->ExpandListItem(Index, extraHeight);
}

template <class T>
void ExpandableListItem<T>::Collapse() {
  // Passing false makes this a collapse of its own, with scrolling and the release of the flag.
  if (ExpandableListHandler_) ExpandableListHandler_->CollapseListItem(Index, false);
}

}  // namespace game::ScrollRectFrameWork

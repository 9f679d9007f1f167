// The virtualised list: which placeholders hold rows, recycling while scrolling, expanding and
// collapsing with the scroll view disabled, and the clamped scroll to the middle.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/scroll_view.h"
#include "game/presentation/lists/expandable_list_handler.h"

namespace {

using game::ScrollRectFrameWork::ExpandableListHandler;
using game::ScrollRectFrameWork::ExpandableListItem;

// The counters live in the fixture and not in the rows, so they add up over the rows of a list,
// recycled or not.
struct Counts {
  int initialized = 0, setups = 0, removed = 0, collapsed = 0;
};

class Row : public ExpandableListItem<int> {
 public:
  // The row template sets this right after adding the component; the overrides below use it
  // without a null check.
  Counts* counts = nullptr;
  int shown = -1;
  void Initialize(const int&) override { ++counts->initialized; }
  void Setup(const int& data, bool) override {
    shown = data;
    ++counts->setups;
  }
  void Collapsed() override { ++counts->collapsed; }
  void Removed() override { ++counts->removed; }
};

constexpr float kRow = 100;
// The view is three and a half rows tall, so an unscrolled list holds four rows, the last one cut
// off.
constexpr float kView = 350;

class ListFixture : public ::testing::Test {
 protected:
  void Build(int rows) {
    std::vector<int> data;
    for (int i = 0; i < rows; ++i) data.push_back(i);
    scene.Build([&] {
      auto& root = scene.CreateObject("Root");
      root.Rect().SetSizeDelta({600, 1000});
      auto& view = root.CreateChild("View");
      view.Rect().SetSizeDelta({600, kView});
      scroll = view.AddComponent<engine::ScrollView>();
      content = &view.CreateChild("Content");
      // Anchored and pivoted at the top edge, the content's y equals the distance scrolled down:
      // at y = 400 the first 400 units lie above the view.
      content->Rect().SetAnchors({0, 1}, {1, 1});
      content->Rect().SetPivot({0.5f, 1});
      // The height starts at 0 and comes from the layout group and the fitter, so 20 rows of 100
      // make 2000.
      content->Rect().SetSizeDelta({0, 0});
      content->AddComponent<engine::VerticalLayoutGroup>();
      content->AddComponent<engine::ContentSizeFitter>();
      scroll->SetContent(content);
    });
    game::SceneTemplate rowTemplate{"row", [this](engine::SceneObject& o) {
                                      o.Rect().SetSizeDelta({600, kRow});
                                      o.AddComponent<Row>()->counts = &counts;
                                    }};
    list = std::make_unique<ExpandableListHandler<int>>(data, rowTemplate, engine::Vec2{600, kRow}, content, scroll,
                                                        0.5f);
    list->Setup();
  }
  // There is a placeholder for each data entry, but RowAt gives null for those without a row, so
  // this lists the indices that hold one.
  std::vector<int> Held() const {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(list->Placeholders().size()); ++i)
      if (list->RowAt(i)) out.push_back(i);
    return out;
  }
  void ScrollTo(float y) {
    content->Rect().SetAnchoredPosition({0, y});
    scene.RunFrame(1.0 / 60);  // the view reports the move in the late phase
  }
  float ContentY() const { return content->Rect().AnchoredPosition().y; }

  engine::Scene scene;
  engine::ScrollView* scroll = nullptr;
  engine::SceneObject* content = nullptr;
  // Declared after the scene, the list is destroyed before it and so never outlives the objects it
  // points to.
  std::unique_ptr<ExpandableListHandler<int>> list;
  Counts counts;
};

TEST_F(ListFixture, OnlyRowsInViewExistAndEdgesThatTouchDoNotCount) {
  Build(20);
  // 350 tall: rows 0..3 overlap the view.
  EXPECT_EQ(Held(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(list->RowAt(2)->Index, 2);
  // The view now covers 400 to 750, while row 3 spans 300 to 400 and only touches it.
  ScrollTo(400);  // row 3's bottom edge lies exactly at the view's top
  EXPECT_EQ(Held(), (std::vector<int>{4, 5, 6, 7}));
  ScrollTo(450);  // row 8's top edge lies exactly at the view's bottom
  EXPECT_EQ(Held(), (std::vector<int>{4, 5, 6, 7}));
  EXPECT_EQ(counts.initialized, 4);  // the pool reused the rows it had
  EXPECT_GE(counts.removed, 4);
}

TEST_F(ListFixture, AFlingPastEveryRowFindsTheRowsInViewAgain) {
  Build(50);
  // The view jumps to 3000 to 3350, with no row in common with 0 to 3, so the list cannot rely on
  // a neighbour that is still held.
  ScrollTo(3000);
  EXPECT_EQ(Held(), (std::vector<int>{30, 31, 32, 33}));
  EXPECT_EQ(list->TopItemIndex(), 30);
  EXPECT_EQ(list->BottomItemIndex(), 33);
  ScrollTo(150);
  EXPECT_EQ(Held(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(ListFixture, EmptyListMakesNothingAndIgnoresScrolling) {
  Build(0);
  ScrollTo(200);
  EXPECT_TRUE(Held().empty());
  // Both indices are 0 for an empty list too, so they do not prove that a row 0 exists.
  EXPECT_EQ(list->TopItemIndex(), 0);
  EXPECT_EQ(list->BottomItemIndex(), 0);
  EXPECT_EQ(counts.initialized, 0);
}

TEST_F(ListFixture, ExpandDisablesScrollingUntilItEndsAndIgnoresRequestsMeanwhile) {
  Build(20);
  list->ExpandListItem(1, 200);
  EXPECT_TRUE(list->IsExpandingOrCollapsing());
  EXPECT_FALSE(scroll->Enabled());
  // Had this been queued or obeyed, row 5 would be the expanded one below instead of row 1.
  list->ExpandListItem(5, 200);  // ignored
  scene.Advance(0.7);
  EXPECT_FALSE(list->IsExpandingOrCollapsing());
  EXPECT_TRUE(scroll->Enabled());
  EXPECT_EQ(list->ExpandedItemIndex(), 1);
  // The extra 200 is added to the row's own 100.
  EXPECT_FLOAT_EQ(list->Placeholders()[1]->Rect().Height(), 300);
  EXPECT_TRUE(list->RowAt(1)->IsExpanded);

  list->CollapseListItem(1, false);
  EXPECT_FALSE(scroll->Enabled());
  scene.Advance(0.7);
  EXPECT_EQ(list->ExpandedItemIndex(), -1);
  EXPECT_FLOAT_EQ(list->Placeholders()[1]->Rect().Height(), kRow);
  EXPECT_EQ(counts.collapsed, 1);
  EXPECT_TRUE(scroll->Enabled());
  EXPECT_FALSE(list->RowAt(1)->IsExpanded);
}

TEST_F(ListFixture, ExpandingAnotherRowShrinksTheFirstAndCorrectsTheTarget) {
  Build(20);
  list->ExpandListItem(2, 200);
  scene.Advance(0.7);
  // Before row 2 shrinks, row 5 starts at 700, and centring on that would give 850 - 175 = 675.
  // The target has to allow for the 200 that row 2 gives back.
  list->ExpandListItem(5, 200);
  scene.Advance(0.7);
  EXPECT_FLOAT_EQ(list->Placeholders()[2]->Rect().Height(), kRow);
  EXPECT_FLOAT_EQ(list->Placeholders()[5]->Rect().Height(), 300);
  // Row 5 (top at 500 once row 2 shrank, 300 tall) is centred: 650 - 175.
  EXPECT_NEAR(ContentY(), 475, 1);
  EXPECT_TRUE(list->RowAt(5) && list->RowAt(5)->IsExpanded);
}

// Where the list ends up when a row grows: in the middle, but never above the top or past the end.
TEST_F(ListFixture, ScrollToMiddleClamps) {
  struct Case {
    int index;
    float extra;
    float expected;
  };
  // Row 0 would centre at 150 - 175 = -25 and stops at 0. Row 19 would centre at 1875 but the
  // content ends at 2200, so it stops at 1850. Row 8 fits at 850 - 175 = 675. Row 3 grows to 600,
  // taller than the view, so its top at 300 is shown instead of its middle at 425.
  for (const Case& c : {Case{0, 200, 0}, Case{19, 200, 2200 - kView}, Case{8, 0, 675}, Case{3, 500, 300}}) {
    Build(20);
    list->ExpandListItem(c.index, c.extra);
    scene.Advance(0.7);
    EXPECT_NEAR(ContentY(), c.expected, 1) << "row " << c.index;
    // The list goes first because it points into the objects destroyed next. The following case
    // then builds fresh content with no scroll offset left over.
    list.reset();
    scene.Root().Find("Root")->Destroy();
    scene.RunFrame(1.0 / 60);
  }
}

}  // namespace

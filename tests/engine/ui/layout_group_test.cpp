// Layout groups and content-size fitting: stacking active children with padding, spacing and
// alignment, child size control, fitting a container to its children or its text, and rebuilds
// now or in the next layout phase.
#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using uitest::CanvasScene;

// Top-left corner of a child in its parent's rectangle, y measured downwards from the top.
Vec2 TopLeftInParent(const SceneObject& o) {
  const RectF p = o.Parent()->Rect().WorldBounds();
  const RectF r = o.Rect().WorldBounds();
  return {r.x - p.x, p.YMax() - r.YMax()};
}

TEST(LayoutGroup, VerticalStacksActiveChildrenInOrder) {
  CanvasScene s;
  SceneObject& list = CanvasScene::Box(s.canvas, "list", {500, 1000});
  auto* group = list.AddComponent<VerticalLayoutGroup>();
  group->SetPadding({10, 20, 30, 40});
  group->SetSpacing(5);
  SceneObject& a = list.CreateChild("a");
  a.Rect().SetSizeDelta({100, 50});
  SceneObject& hidden = list.CreateChild("hidden");
  hidden.SetActive(false);
  SceneObject& b = list.CreateChild("b");
  b.Rect().SetSizeDelta({200, 70});
  b.Rect().SetPivot({0.5f, 0.5f});

  struct Case {
    Alignment align;
    bool controlWidth;
    Vec2 a, b;  // top-left corners
    float aWidth;
  } cases[] = {
      {Alignment::UpperLeft, false, {10, 30}, {10, 85}, 100},
      {Alignment::UpperCenter, false, {10 + 185, 30}, {10 + 135, 85}, 100},
      {Alignment::MiddleRight, false, {10 + 370, 30 + 402.5f}, {10 + 270, 85 + 402.5f}, 100},
      {Alignment::LowerLeft, true, {10, 30 + 805}, {10, 85 + 805}, 470},
  };
  for (const auto& c : cases) {
    group->SetChildAlignment(c.align);
    group->SetControlChildSize(c.controlWidth, false);
    if (!c.controlWidth) {
      a.Rect().SetSizeDelta({100, 50});
      b.Rect().SetSizeDelta({200, 70});
    }
    LayoutRebuilder::RebuildNow(list);
    EXPECT_NEAR(TopLeftInParent(a).x, c.a.x, 1e-3f) << static_cast<int>(c.align);
    EXPECT_NEAR(TopLeftInParent(a).y, c.a.y, 1e-3f) << static_cast<int>(c.align);
    EXPECT_NEAR(TopLeftInParent(b).x, c.b.x, 1e-3f) << static_cast<int>(c.align);
    EXPECT_NEAR(TopLeftInParent(b).y, c.b.y, 1e-3f) << static_cast<int>(c.align);
    EXPECT_NEAR(a.Rect().Width(), c.aWidth, 1e-3f);
  }
  // Placeholder geometry the scroll list relies on: anchored y of a centre-pivot child is minus
  // the distance from the top to its centre.
  group->SetChildAlignment(Alignment::UpperLeft);
  LayoutRebuilder::RebuildNow(list);
  EXPECT_NEAR(b.Rect().AnchoredPosition().y, -(30 + 50 + 5 + 35), 1e-3f);
}

TEST(LayoutGroup, HorizontalControlsHeightAndFitterSizesContainer) {
  CanvasScene s;
  SceneObject& row = CanvasScene::Box(s.canvas, "row", {10, 300});
  auto* group = row.AddComponent<HorizontalLayoutGroup>();
  group->SetPadding({5, 5, 10, 10});
  group->SetSpacing(20);
  group->SetControlChildSize(false, true);
  row.AddComponent<ContentSizeFitter>()->SetFit(ContentSizeFitter::Fit::PreferredSize,
                                               ContentSizeFitter::Fit::Unconstrained);
  for (float w : {100.f, 150.f, 50.f}) row.CreateChild("c").Rect().SetSizeDelta({w, 10});
  LayoutRebuilder::RebuildNow(*row.Child(2));  // a child's rebuild reaches the group above
  EXPECT_NEAR(row.Rect().Width(), 5 + 100 + 20 + 150 + 20 + 50 + 5, 1e-3f);
  EXPECT_NEAR(TopLeftInParent(*row.Child(1)).x, 5 + 100 + 20, 1e-3f);
  for (auto& c : row.Children()) EXPECT_NEAR(c->Rect().Height(), 280, 1e-3f);
}

TEST(LayoutGroup, MarkedRebuildWaitsForTheLayoutPhaseAndNestedFittersGrow) {
  CanvasScene s;
  SceneObject& content = CanvasScene::Box(s.canvas, "content", {600, 0});
  content.AddComponent<VerticalLayoutGroup>();
  content.AddComponent<ContentSizeFitter>();  // vertical: preferred
  SceneObject& item = content.CreateChild("item");
  item.Rect().SetSizeDelta({600, 200});
  // A wrapped label that fits its height to its text.
  SceneObject& label = content.CreateChild("label");
  label.Rect().SetSizeDelta({300, 10});
  auto* text = label.AddComponent<Text>();
  text->SetText("several words that will not fit on a single short line");
  text->SetWrap(true);
  text->SetFontSize(40);
  label.AddComponent<ContentSizeFitter>();

  LayoutRebuilder::MarkForRebuild(item);
  EXPECT_NEAR(content.Rect().Height(), 0, 1e-3f);  // not yet
  s.scene.RunFrame(1.0 / 60);
  const float textHeight = label.Rect().Height();
  EXPECT_GT(textHeight, 90);  // wrapped onto two lines or more
  EXPECT_NEAR(content.Rect().Height(), 200 + textHeight, 1e-3f);

  item.Rect().SetSizeWithCurrentAnchors(1, 500);
  LayoutRebuilder::MarkForRebuild(item);
  LayoutRebuilder::MarkForRebuild(item);  // marked twice, rebuilt once
  s.scene.RunFrame(1.0 / 60);
  EXPECT_NEAR(content.Rect().Height(), 500 + textHeight, 1e-3f);
  EXPECT_EQ(s.scene.GetSystem<LayoutRebuilder>()->PendingCount(), 0u);
}

}  // namespace
}  // namespace engine

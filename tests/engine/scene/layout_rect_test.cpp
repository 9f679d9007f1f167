// Layout rectangles under a canvas: anchors, pivots, offsets, nested stretching and size-delta
// changes against hand-computed screen rectangles; conversions between screen and local space.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// One placement under a canvas that already has its screen size. The expected rectangle is given
// by its bottom-left corner and its size, after the canvas scale is applied.
struct RectCase {
  const char* name;
  Vec2 screen;
  // Builds under the canvas and returns the object to measure.
  std::function<SceneObject&(SceneObject& canvas)> build;
  RectF world;  // expected world bounds (screen pixels, y up)
};

void ExpectRect(const RectF& got, const RectF& want, const char* name) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << name;
  EXPECT_NEAR(got.y, want.y, 0.01f) << name;
  EXPECT_NEAR(got.width, want.width, 0.01f) << name;
  EXPECT_NEAR(got.height, want.height, 0.01f) << name;
}

TEST(LayoutRect, PlacesRectanglesFromAnchorsPivotsAndOffsets) {
  const Vec2 full{1080, 1920};
  // The first case shows the defaults: a 100 by 100 rectangle with anchors and pivot in the
  // middle. On a 1080 by 1920 screen the centre is (540, 960), so the corner is at (490, 910).
  const RectCase cases[] = {
      {"centred default", full, [](SceneObject& c) -> SceneObject& { return c.CreateChild("a"); }, {490, 910, 100, 100}},
      {"bottom-left corner", full,
       [](SceneObject& c) -> SceneObject& {
         auto& o = c.CreateChild("a");
         o.Rect().SetAnchors({0, 0}, {0, 0});
         o.Rect().SetPivot({0, 0});
         o.Rect().SetAnchoredPosition({10, 20});
         o.Rect().SetSizeDelta({200, 50});
         return o;
       },
       {10, 20, 200, 50}},
      {"top-right corner", full,
       [](SceneObject& c) -> SceneObject& {
         auto& o = c.CreateChild("a");
         o.Rect().SetAnchors({1, 1}, {1, 1});
         o.Rect().SetPivot({1, 1});
         // The offset runs from the anchor at (1080, 1920) to the pivot, which is the top-right
         // corner here: (1070, 1900). Taking off the size of 100 by 40 gives the corner (970,
         // 1860).
         o.Rect().SetAnchoredPosition({-10, -20});
         o.Rect().SetSizeDelta({100, 40});
         return o;
       },
       {970, 1860, 100, 40}},
      {"stretched with insets", full,
       [](SceneObject& c) -> SceneObject& {
         auto& o = c.CreateChild("a");
         // The offsets are added to the parent's corners, so insets at the far side are negative:
         // the right edge is 1080 - 30 = 1050, the top 1920 - 40 = 1880.
         o.Rect().Stretch({10, 20}, {-30, -40});
         return o;
       },
       {10, 20, 1040, 1860}},
      {"horizontal stretch band", full,
       [](SceneObject& c) -> SceneObject& {
         auto& o = c.CreateChild("a");
         o.Rect().SetAnchors({0, 0.5f}, {1, 0.5f});
         // The size delta is added to the span between the anchors. Across, that is 1080 - 100 =
         // 980; vertically the anchors coincide, so 80 is the height itself. The centre lies at
         // 960 + 100, the bottom edge at 1020.
         o.Rect().SetSizeDelta({-100, 80});
         o.Rect().SetAnchoredPosition({0, 100});
         return o;
       },
       {50, 1020, 980, 80}},
      {"nested stretch", full,
       [](SceneObject& c) -> SceneObject& {
         auto& panel = c.CreateChild("panel");
         panel.Rect().Stretch({100, 100}, {-100, -100});
         auto& o = panel.CreateChild("a");
         // The panel covers (100, 100) to (980, 1820). The child takes its right half at full
         // height, so it starts at x 100 + 440 = 540 and measures 440 by 1720.
         o.Rect().SetAnchors({0.5f, 0}, {1, 1});
         o.Rect().SetSizeDelta({0, 0});
         return o;
       },
       {540, 100, 440, 1720}},
      {"pivot moves the rectangle around the anchored position", full,
       [](SceneObject& c) -> SceneObject& {
         auto& o = c.CreateChild("a");
         // The anchored position stays zero, so the bottom-left corner now lies on the parent's
         // centre where the rectangle's middle was.
         o.Rect().SetPivot({0, 0});
         return o;
       },
       {540, 960, 100, 100}},
      {"setting one corner keeps the other", full,
       [](SceneObject& c) -> SceneObject& {
         auto& o = c.CreateChild("a");
         o.Rect().SetAnchors({0, 0}, {0, 0});
         o.Rect().SetPivot({0, 0});
         o.Rect().SetAnchoredPosition({10, 20});
         o.Rect().SetSizeDelta({200, 50});
         // The rectangle reached from (10, 20) to (210, 70). Moving its lower corner to the anchor
         // leaves the upper one in place, so it grows to 210 by 70 rather than shifting.
         o.Rect().SetOffsetMin({0, 0});
         return o;
       },
       {0, 0, 210, 70}},
      {"size delta change on a stretched child follows its parent", full,
       [](SceneObject& c) -> SceneObject& {
         auto& panel = c.CreateChild("panel");
         panel.Rect().SetSizeDelta({400, 400});
         auto& o = panel.CreateChild("a");
         o.Rect().Stretch({10, 10}, {-10, -10});
         // Resized about its centre, the panel starts at (240, 860) and measures 600 by 200. The
         // child keeps its insets of 10, which gives (250, 870) and 580 by 180.
         panel.Rect().SetSizeDelta({600, 200});  // the parent is resized afterwards
         return o;
       },
       {250, 870, 580, 180}},
      {"half-size screen scales the design", {540, 960},
       [](SceneObject& c) -> SceneObject& { return c.CreateChild("a"); }, {245, 455, 50, 50}},
      {"wide screen keeps the whole design: canvas scale from height", {2160, 1920},
       [](SceneObject& c) -> SceneObject& {
         auto& o = c.CreateChild("a");
         // The width would allow a scale of 2 but the height only 1. The smaller one wins, and the
         // canvas becomes 2160 units wide instead of cropping the design.
         o.Rect().Stretch();
         return o;
       },
       {0, 0, 2160, 1920}},
  };
  for (const auto& tc : cases) {
    Scene scene;
    SceneObject& canvasObj = scene.CreateObject("canvas");
    auto* canvas = canvasObj.AddComponent<Canvas>();
    canvas->SetScreenSize(tc.screen);
    SceneObject& o = tc.build(canvasObj);
    ExpectRect(o.Rect().WorldBounds(), tc.world, tc.name);
  }
}

// The canvas scales by 0.5, and the panel adds a rotation and an uneven scale above a child that
// is rotated too. The way back must undo these steps in reverse order, or the points do not
// return.
TEST(LayoutRect, ScreenAndLocalPointsRoundTripThroughRotationAndScale) {
  Scene scene;
  SceneObject& canvasObj = scene.CreateObject("canvas");
  canvasObj.AddComponent<Canvas>()->SetScreenSize({540, 960});
  SceneObject& panel = canvasObj.CreateChild("panel");
  panel.Rect().SetAnchoredPosition({120, -300});
  panel.Rect().SetLocalRotation(30);
  panel.Rect().SetLocalScale({1.5f, 0.75f, 1});
  SceneObject& child = panel.CreateChild("child");
  child.Rect().SetAnchoredPosition({40, 25});
  child.Rect().SetLocalRotation(-75);

  for (Vec2 p : {Vec2{0, 0}, Vec2{33, -12}, Vec2{-50, 50}}) {
    const Vec2 world = child.Rect().LocalToWorldPoint(p);
    const Vec2 back = child.Rect().WorldToLocalPoint(world);
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
  // The pivot of an unrotated child at the canvas centre sits at the screen centre.
  SceneObject& centre = canvasObj.CreateChild("centre");
  const Vec3 w = centre.Rect().WorldPosition();
  EXPECT_NEAR(w.x, 270, 1e-3f);
  EXPECT_NEAR(w.y, 480, 1e-3f);
  // A world position set from screen pixels comes back as the same local placement.
  centre.Rect().SetWorldPosition({100, 200, 0});
  // Distance from the screen centre in pixels, divided by the canvas scale: -170 / 0.5 = -340
  // across and -280 / 0.5 = -560 up.
  EXPECT_NEAR(centre.Rect().AnchoredPosition().x, (100 - 270) / 0.5f, 1e-3f);
  EXPECT_NEAR(centre.Rect().AnchoredPosition().y, (200 - 480) / 0.5f, 1e-3f);
}

// By default the smaller of width / 1080 and height / 1920 is the scale. A match of 0 takes the
// width's ratio, 1 the height's, and values between blend them as powers: at 0.5, a 2160 by 960
// screen gives sqrt(2 * 0.5) = 1.
TEST(Canvas, ScaleFactorKeepsTheDesignVisibleOrMatchesAsSet) {
  struct Case {
    Vec2 screen;
    float match;  // < 0: the default fit
    float scale;
  } cases[] = {
      {{1080, 1920}, -1, 1},   {{540, 960}, -1, 0.5f}, {{1080, 2400}, -1, 1},
      {{1440, 1920}, -1, 1},   {{1440, 1920}, 0, 1440.f / 1080}, {{1440, 1920}, 1, 1},
      {{2160, 960}, 0.5f, 1},  // sqrt(2 * 0.5)
  };
  for (const auto& c : cases) {
    Scene scene;
    SceneObject& o = scene.CreateObject("canvas");
    auto* canvas = o.AddComponent<Canvas>();
    canvas->SetScreenSize(c.screen);
    // The negative value belongs to this table only and is not passed on, so those rows test a
    // canvas whose match was never set.
    if (c.match >= 0) canvas->SetMatch(c.match);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    // The canvas covers the screen exactly.
    const RectF b = o.Rect().WorldBounds();
    EXPECT_NEAR(b.x, 0, 1e-3f);
    EXPECT_NEAR(b.y, 0, 1e-3f);
    EXPECT_NEAR(b.width, c.screen.x, 1e-2f);
    EXPECT_NEAR(b.height, c.screen.y, 1e-2f);
    // Found from deep below.
    SceneObject& leaf = o.CreateChild("a").CreateChild("b");
    // The search climbs from the leaf through its parent to the canvas object.
    EXPECT_EQ(Canvas::Find(leaf), canvas);
  }
}

// Placements are cached; a change anywhere up the chain must reach a descendant that was read
// before it. Each case is applied to a chain that has been read and to a fresh one that has not.
struct Chain {
  // Each level below the canvas has a placement of its own, so a stale value anywhere shows up in
  // o. The object "other" is the new parent for the moves; its rotation makes keeping the world
  // placement differ from keeping the local one.
  Scene scene;
  SceneObject& canvas = scene.CreateObject("canvas");
  SceneObject& g = canvas.CreateChild("g");
  SceneObject& p = g.CreateChild("p");
  SceneObject& o = p.CreateChild("o");
  SceneObject& other = canvas.CreateChild("other");
  Chain() {
    canvas.AddComponent<Canvas>()->SetScreenSize({1080, 1920});
    g.Rect().Stretch({40, 60}, {-40, -60});
    p.Rect().SetAnchors({0.25f, 0.5f}, {0.75f, 1.f});
    p.Rect().SetPivot({0, 1});
    // The object g measures 1000 by 1800, so p's anchors span 500 by 900 and this leaves p at 480
    // by 870.
    p.Rect().SetSizeDelta({-20, -30});
    o.Rect().SetAnchors({1, 1}, {1, 1});
    o.Rect().SetAnchoredPosition({-15, -25});
    o.Rect().SetSizeDelta({80, 40});
    other.Rect().SetAnchoredPosition({100, -300});
    other.Rect().SetLocalRotation(30);
  }
};

TEST(LayoutRect, ChangesUpTheChainReachPlacementsReadBefore) {
  struct Case {
    const char* name;
    std::function<void(Chain&)> change;
  };
  // The changes touch o's ancestors or its parent link, without directly setting o's own
  // rectangle. In the width case, axis 0 is the horizontal one.
  const Case cases[] = {
      {"grandparent size", [](Chain& c) { c.g.Rect().SetSizeDelta({-200, -100}); }},
      {"grandparent stretched again", [](Chain& c) { c.g.Rect().Stretch({0, 300}, {-100, 0}); }},
      {"grandparent corner", [](Chain& c) { c.g.Rect().SetOffsetMax({-10, -500}); }},
      {"grandparent rotated", [](Chain& c) { c.g.Rect().SetLocalRotation(15); }},
      {"grandparent scaled", [](Chain& c) { c.g.Rect().SetLocalScale({0.5f, 2, 1}); }},
      {"parent anchors", [](Chain& c) { c.p.Rect().SetAnchors({0, 0}, {0.5f, 0.5f}); }},
      {"parent pivot", [](Chain& c) { c.p.Rect().SetPivot({1, 0}); }},
      {"parent moved in world space", [](Chain& c) { c.p.Rect().SetWorldPosition({300, 700, 5}); }},
      {"parent width", [](Chain& c) { c.p.Rect().SetSizeWithCurrentAnchors(0, 333); }},
      {"canvas resized", [](Chain& c) { c.canvas.GetComponent<Canvas>()->SetScreenSize({720, 1600}); }},
      {"moved to another parent", [](Chain& c) { c.o.SetParent(&c.other); }},
      {"moved keeping its world placement", [](Chain& c) { c.o.SetParent(&c.other, true); }},
  };
  for (const Case& tc : cases) {
    Chain read, fresh;
    Vec2 before[4];
    // These reads exist to fill whatever o has cached; the results are not compared. The fresh
    // chain is left unread until its change has been made.
    read.o.Rect().WorldCorners(before);
    (void)read.o.Rect().WorldPosition();
    (void)read.o.Rect().WorldRotation();
    (void)read.o.Rect().LossyScale();
    tc.change(read);
    tc.change(fresh);
    Vec2 got[4], want[4];
    read.o.Rect().WorldCorners(got);
    fresh.o.Rect().WorldCorners(want);
    for (int i = 0; i < 4; ++i) {
      // Exact comparison is intended: both chains hold the same inputs and should go through the
      // same arithmetic, so even a tiny difference points to a value kept from before the change.
      EXPECT_EQ(got[i].x, want[i].x) << tc.name << " corner " << i;
      EXPECT_EQ(got[i].y, want[i].y) << tc.name << " corner " << i;
    }
    const Vec3 gp = read.o.Rect().WorldPosition(), wp = fresh.o.Rect().WorldPosition();
    EXPECT_EQ(gp.x, wp.x) << tc.name;
    EXPECT_EQ(gp.y, wp.y) << tc.name;
    // Depth counts as well, since one case gives the parent a world z of 5.
    EXPECT_EQ(gp.z, wp.z) << tc.name;
    EXPECT_EQ(read.o.Rect().Size().x, fresh.o.Rect().Size().x) << tc.name;
    EXPECT_EQ(read.o.Rect().Size().y, fresh.o.Rect().Size().y) << tc.name;
    EXPECT_EQ(read.o.Rect().WorldRotation(), fresh.o.Rect().WorldRotation()) << tc.name;
    EXPECT_EQ(read.o.Rect().LossyScale().x, fresh.o.Rect().LossyScale().x) << tc.name;
    EXPECT_EQ(read.o.Rect().LossyScale().y, fresh.o.Rect().LossyScale().y) << tc.name;
  }
}

}  // namespace
}  // namespace engine

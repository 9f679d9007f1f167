// Text measurement: size grows with the font, wrapping breaks at the rectangle's width, best fit
// shrinks until the text fits.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

TEST(Text, MeasuresWrapsAndShrinksToFit) {
  uitest::CanvasScene s;
  SceneObject& o = s.canvas.CreateChild("label");
  o.Rect().SetSizeDelta({400, 100});
  auto* t = o.AddComponent<Text>();
  t->SetText("Daily Puzzle unlocks soon");
  t->SetFontSize(40);
  const Vec2 one = t->PreferredSize();
  t->SetFontSize(80);
  const Vec2 two = t->PreferredSize();
  EXPECT_GT(one.x, 300);
  EXPECT_NEAR(two.x / one.x, 2, 0.15);
  EXPECT_NEAR(two.y / one.y, 2, 0.15);

  t->SetFontSize(40);
  t->SetWrap(true);
  const Vec2 wrapped = t->PreferredSize();
  EXPECT_LE(wrapped.x, 400);
  EXPECT_GT(wrapped.y, one.y * 1.5f);  // two lines or more

  t->SetWrap(false);
  t->SetFontSize(120);
  EXPECT_EQ(t->UsedFontSize(), 120);  // without best fit the size stands
  t->SetBestFit(true, 10);
  const int used = t->UsedFontSize();
  EXPECT_LT(used, 120);
  EXPECT_GE(used, 10);
  const Vec2 fitted = t->Measure(used, 0);
  EXPECT_LE(fitted.x, 400.5f);
  EXPECT_GT(t->Measure(used + 1, 0).x, 400);  // the largest size that fits
  t->SetText("");
  EXPECT_EQ(t->PreferredSize().x, 0);
}

}  // namespace
}  // namespace engine

// Every labelled button of the real game, on every screen and popup, keeps its label inside its
// rounded edge with a margin to spare, and apart from the icon beside it (WATCH's camera).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/app/application.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/game/app/built_game.h"
#include "tests/support/test_support.h"

namespace {

// The left and right edges of a button's rectangle, or of a child's in the button's own units
// (unturned children; the buttons' entrance and the popups' zoom scale the button, not these).
std::pair<float, float> Across(const engine::SceneObject& o, bool child) {
  const engine::RectF r = o.Rect().Rect();
  if (!child) return {r.x, r.x + r.width};
  const float at = o.Rect().LocalPosition().x, scale = o.Rect().LocalScale().x;
  return {at + r.x * scale, at + (r.x + r.width) * scale};
}

TEST(ButtonLabels, KeepAMarginInsideTheirButtonsAndApartFromTheirIcons) {
  apptest::BuiltGame built;
  engine::Application& app = built.app;

  constexpr float kMargin = 20, kIconGap = 10;
  int checked = 0;
  for (engine::Button* button : app.GetScene().FindAll<engine::Button>(true)) {
    engine::SceneObject& b = button->Object();
    engine::SceneObject* holder = b.Find("Label");
    auto* label = holder ? holder->GetComponent<engine::Text>() : nullptr;
    if (!label || label->GetText().empty() || label->GetColor().a == 0) continue;  // icon buttons name theirs unseen
    SCOPED_TRACE(b.Name() + " \"" + label->GetText() + "\"");
    const auto [left, right] = Across(b, false);
    const auto [labelLeft, labelRight] = Across(*holder, true);
    const float width = label->Measure(label->UsedFontSize(), 0).x;
    const float centre = (labelLeft + labelRight) / 2;
    const float textLeft = centre - width / 2, textRight = centre + width / 2;
    EXPECT_GE(textLeft, left + kMargin);
    EXPECT_LE(textRight, right - kMargin);
    // A picture beside the label (the camera of a video button) lies clear of the text.
    for (const auto& child : b.Children()) {
      if (child.get() == holder || !child->GetComponent<engine::Image>()) continue;
      const auto [iconLeft, iconRight] = Across(*child, true);
      if (iconRight - iconLeft >= right - left - 1) continue;  // a stretched overlay, not an icon
      SCOPED_TRACE(child->Name());
      EXPECT_GE(iconLeft, left + kMargin);
      EXPECT_TRUE(iconRight + kIconGap <= textLeft || iconLeft - kIconGap >= textRight);
    }
    ++checked;
  }
  EXPECT_GT(checked, 10);
}

}  // namespace

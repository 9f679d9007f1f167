// Visibility groups: opacity multiplies down the tree, interactable and blocking gate what lies
// below, a removed or disabled group stops counting at once.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/visibility_group.h"
#include "ui_fixture.h"

namespace engine {
namespace {

TEST(VisibilityGroup, OpacityMultipliesDownAndRemovingRestoresIt) {
  uitest::CanvasScene s;
  SceneObject& screen = s.canvas.CreateChild("screen");
  SceneObject& panel = screen.CreateChild("panel");
  SceneObject& leaf = panel.CreateChild("leaf");
  auto* image = leaf.AddComponent<Image>();
  image->SetColor({1, 0, 0, 0.8f});
  auto* outer = screen.AddComponent<VisibilityGroup>();
  auto* inner = panel.AddComponent<VisibilityGroup>();
  outer->SetAlpha(0.5f);
  inner->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.8f * 0.25f);
  EXPECT_FLOAT_EQ(image->EffectiveColor().r, 1);

  inner->SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.8f * 0.5f);
  inner->SetIgnoreParentGroups(false);

  inner->SetEnabled(false);
  EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.8f * 0.5f);
  // Removing takes effect at once, not only when the destroy is carried out.
  outer->Destroy();
  EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.8f);
  s.scene.RunFrame(1.0 / 60);
  EXPECT_EQ(screen.GetComponent<VisibilityGroup>(), nullptr);
  EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.8f);
}

TEST(VisibilityGroup, InteractableAndBlockingGateTheSubtree) {
  uitest::CanvasScene s;
  SceneObject& screen = s.canvas.CreateChild("screen");
  SceneObject& buttonObj = screen.CreateChild("button");
  auto* button = buttonObj.AddComponent<Button>();
  auto* group = screen.AddComponent<VisibilityGroup>();
  EXPECT_TRUE(button->IsInteractable());
  EXPECT_TRUE(VisibilityGroup::BlocksInputAt(buttonObj));
  group->SetInteractable(false);
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_FALSE(VisibilityGroup::InteractableAt(buttonObj));
  group->SetBlocksInput(false);
  EXPECT_FALSE(VisibilityGroup::BlocksInputAt(buttonObj));
  group->SetInteractable(true);
  EXPECT_TRUE(button->IsInteractable());
  button->SetInteractable(false);
  EXPECT_FALSE(button->IsInteractable());
  // Nothing clicks while it is not interactable.
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  EXPECT_FALSE(button->Click());
  button->SetInteractable(true);
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine

#pragma once
// Opacity and input gating for a subtree. Opacity multiplies down through nested groups;
// `interactable` false makes every button below ignore clicks; `blocksInput` false makes the
// subtree invisible to pointer hits, so presses fall through to what lies beneath. A disabled or
// removed group has no effect (removing one restores full opacity at once).
#include "engine/scene/component.h"

namespace engine {

class SceneObject;

class VisibilityGroup : public Component {
 public:
  static constexpr std::uint32_t kKinds = kOpacityGroupKind;
  float Alpha() const { return alpha_; }
  void SetAlpha(float a) { ChangeCounter::Assign(alpha_, a < 0 ? 0.f : (a > 1 ? 1.f : a)); }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool BlocksInput() const { return blocksInput_; }
  void SetBlocksInput(bool on) { blocksInput_ = on; }
  // Groups above this one are not consulted for objects under it.
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on) { ChangeCounter::Assign(ignoreParentGroups_, on); }

  // The combined effect of the groups on `object` and above it.
  static float AlphaAt(const SceneObject& object);
  static bool InteractableAt(const SceneObject& object);
  static bool BlocksInputAt(const SceneObject& object);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksInput_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine

#pragma once
// A clickable object: a press that goes down and comes up on the same button is a click. Hits
// come from raycast-target graphics on the button's object or its children. A button clicks only
// while it is enabled, interactable and every visibility group above it is interactable.
// While pressed it can tint its object's image and scale its object.
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace engine {

class Button : public Component {
 public:
  Event<> onClick;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Interactable, enabled, active, and allowed by the visibility groups above.
  bool IsInteractable() const;

  // Feedback while held: the image's colour is multiplied by the tint, the object scaled.
  void SetPressTint(Color tint) { pressTint_ = tint; }
  void SetPressScale(float scale) { pressScale_ = scale; }
  bool Pressed() const { return pressed_; }

  // Called by the input system.
  void SetPressed(bool pressed);
  // Raises onClick when interactable. Returns whether it clicked.
  bool Click();

 protected:
  void OnDisable() override { SetPressed(false); }

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  Color pressTint_ = Color::White();
  float pressScale_ = 1;
  Color savedColor_{};
  Vec3 savedScale_{};
};

}  // namespace engine

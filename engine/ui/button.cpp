/*
 * Applies and undoes a button's press feedback and decides whether a click counts. SetPressed
 * saves the image colour and the scale on the way down and writes them back on release, while
 * Click tests IsInteractable at the moment it is called.
 */
#include "engine/ui/button.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/visibility_group.h"

namespace engine {

bool Button::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && !IsBeingDestroyed() && VisibilityGroup::InteractableAt(Object());
}

void Button::SetPressed(bool pressed) {
  // Without this, a repeated press would save the already tinted colour and scaled size as the
  // originals.
  if (pressed == pressed_) return;
  pressed_ = pressed;
  Image* image = GetComponent<Image>();
  const bool tint = !(pressTint_ == Color::White());
  const bool scale = pressScale_ != 1;
  if (pressed) {
    if (image && tint) {
      savedColor_ = image->GetColor();
      image->SetColor(savedColor_ * pressTint_);
    }
    if (scale) {
      savedScale_ = Rect().LocalScale();
      Rect().SetLocalScale(savedScale_ * pressScale_);
    }
  } else {
    if (image && tint) image->SetColor(savedColor_);
    if (scale) Rect().SetLocalScale(savedScale_);
  }
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Raise();
  return true;
}

}  // namespace engine

/*
 * Resizes an object along the chosen axes to what PreferredSizeOf reports. Both axes use one
 * measurement taken before either is changed.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/layout_group.h"

namespace engine {

void ContentSizeFitter::Apply() {
  if (horizontal_ == Fit::Unconstrained && vertical_ == Fit::Unconstrained) return;
  const Vec2 p = PreferredSizeOf(Object());
  if (horizontal_ == Fit::PreferredSize) Rect().SetSizeWithCurrentAnchors(0, p.x);
  if (vertical_ == Fit::PreferredSize) Rect().SetSizeWithCurrentAnchors(1, p.y);
}

}  // namespace engine

/*
 * Combines a graphic's own colour and active state with the opacity that its visibility groups
 * give it.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/visibility_group.h"

namespace engine {

Color Graphic::EffectiveColor() const {
  Color c = color_;
  c.a *= VisibilityGroup::AlphaAt(Object());
  return c;
}

bool Graphic::ShownNow() const { return IsActiveAndEnabled() && VisibilityGroup::AlphaAt(Object()) > 0; }

}  // namespace engine

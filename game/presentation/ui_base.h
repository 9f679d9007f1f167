#pragma once
// Base of UI components (popups among them): the component's own layout rectangle and its
// object's visibility group, fetched (or added) once and cached.
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/layout_rect.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/visibility_group.h"

namespace game {

// The object's live visibility group, kept in `cache`; adds one with the default settings when
// the object has none.
engine::VisibilityGroup& CachedVisibilityGroup(engine::SceneObject& object,
                                               engine::Handle<engine::VisibilityGroup>& cache);

class UIBase : public engine::Component {
 public:
  engine::LayoutRect& RectT() const { return Object().Rect(); }
  engine::VisibilityGroup& CG() { return CachedVisibilityGroup(Object(), visibilityGroup); }

 protected:
  engine::Handle<engine::VisibilityGroup> visibilityGroup;
};

}  // namespace game

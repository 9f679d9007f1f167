#include "engine/ui/button_list.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/visibility_group.h"

namespace engine {

std::vector<ListedButton> ListButtons(const SceneObject& root, int screenHeight) {
  std::vector<ListedButton> out;
  for (Button* b : root.GetComponentsInChildren<Button>()) {
    const SceneObject& o = b->Object();
    if (!b->IsActiveAndEnabled() || o.IsBeingDestroyed()) continue;
    if (VisibilityGroup::AlphaAt(o) <= 0 || !VisibilityGroup::BlocksInputAt(o)) continue;
    ListedButton lb;
    lb.path = o.Path();
    if (Text* t = o.GetComponentInChildren<Text>()) lb.label = t->GetText();
    const RectF w = o.Rect().WorldBounds();
    lb.screen = {w.x, static_cast<float>(screenHeight) - w.YMax(), w.width, w.height};
    lb.interactable = b->IsInteractable();
    out.push_back(std::move(lb));
  }
  return out;
}

}  // namespace engine

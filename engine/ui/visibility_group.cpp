/*
 * Works out the opacity and input state of an object by walking from it towards the root and
 * folding in the enabled groups it meets. Nothing is cached, so a changed setting counts at the
 * next query. The three queries share the walk and differ only in the fold.
 */
#include "engine/ui/visibility_group.h"

#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Visits every counting group from `object` up, stopping after one that ignores its parents.
template <class Fn>
void ForEachGroup(const SceneObject& object, Fn&& fn) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    if (!o->HoldsKinds(Component::kOpacityGroupKind)) continue;
    bool stop = false;
    for (const auto& c : o->Components()) {
      if (!(c->Kinds() & Component::kOpacityGroupKind)) continue;
      const auto& g = static_cast<const VisibilityGroup&>(*c);
      if (!g.Enabled() || g.IsBeingDestroyed()) continue;
      fn(g);
      // Noted here but acted on after the loop, so the remaining groups on this same object still
      // count.
      stop = stop || g.IgnoreParentGroups();
    }
    if (stop) return;
  }
}

}  // namespace

float VisibilityGroup::AlphaAt(const SceneObject& object) {
  float a = 1;
  ForEachGroup(object, [&](const VisibilityGroup& g) { a *= g.alpha_; });
  return a;
}

bool VisibilityGroup::InteractableAt(const SceneObject& object) {
  bool on = true;
  ForEachGroup(object, [&](const VisibilityGroup& g) { on = on && g.interactable_; });
  return on;
}

bool VisibilityGroup::BlocksInputAt(const SceneObject& object) {
  bool on = true;
  ForEachGroup(object, [&](const VisibilityGroup& g) { on = on && g.blocksInput_; });
  return on;
}

}  // namespace engine

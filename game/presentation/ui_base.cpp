/*
 * Looks up an object's visibility group through a caller-held handle, adding a group if none is
 * live.
 */
#include "game/presentation/ui_base.h"

#include "engine/scene/scene_object.h"
#include "game/presentation/animation/property_animation.h"

namespace game {

engine::VisibilityGroup& CachedVisibilityGroup(engine::SceneObject& object,
                                               engine::Handle<engine::VisibilityGroup>& cache) {
  // A cached group that is already being destroyed counts as absent and is replaced.
  if (!cache || cache->IsBeingDestroyed()) {
    engine::VisibilityGroup* group = LiveVisibilityGroup(object);
    cache = group ? group : object.AddComponent<engine::VisibilityGroup>();
  }
  return *cache.Get();
}

}  // namespace game

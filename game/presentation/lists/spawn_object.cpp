/*
 * Fades a pooled object's visibility group and hands the object back through the static return,
 * which finds the pool from its marker.
 */
#include "game/presentation/lists/spawn_object.h"

#include "game/presentation/animation/my_script_ui_animation.h"
#include "game/presentation/lists/my_script_object_pool.h"

namespace game::MyScript {

void SpawnObject::Die() { ObjectPool::ReturnObjectToPool(Object()); }

void SpawnObject::FadeIn(float duration) {
  engine::VisibilityGroup& group = CG();
  group.SetAlpha(0);
  UIAnimation::Alpha(group, 0, 1, duration)->Play();
}

void SpawnObject::FadeOut(float duration) {
  UIAnimation* fade = UIAnimation::Alpha(CG(), 1, 0, duration);
  // A handle, not a raw pointer: the object may be gone when the fade finishes.
  engine::Handle<engine::SceneObject> self(&Object());
  fade->OnAnimationFinished().Add([self](engine::SceneObject*) {
    if (self) ObjectPool::ReturnObjectToPool(*self.Get());
  });
  fade->Play();
}

}  // namespace game::MyScript

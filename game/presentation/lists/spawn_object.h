#pragma once
// Base of objects that an ObjectSpawner hands out: subclasses fade in on Spawned and return
// themselves with Die or FadeOut.
#include "game/presentation/my_script_ui_base.h"

namespace game::MyScript {

class SpawnObject : public UIBase {
 public:
  // The spawner has just taken this object from its pool.
  virtual void Spawned() {}

 protected:
  engine::LayoutRect* ParentRectT() const {
    return Object().Parent() ? &Object().Parent()->Rect() : nullptr;
  }
  void Die();
  // Needs a visibility group on the object already (the spawner's pool gives every copy one).
  void FadeIn(float duration);
  // Fades out, then returns the object to its pool.
  void FadeOut(float duration);
};

}  // namespace game::MyScript

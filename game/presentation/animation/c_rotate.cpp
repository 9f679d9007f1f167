/*
 * Adds speed times the frame's delta time, so 90 over 0.02 s turns 1.8 degrees.
 */
#include "game/presentation/animation/c_rotate.h"

#include "engine/scene/scene.h"

namespace game {

void CRotate::OnFrame() {
  engine::LayoutRect& r = Object().Rect();
  r.SetLocalRotation(r.LocalRotation() + speed * Time().DeltaTime());
}

}  // namespace game

#pragma once
// What a pointer event carries to its listeners.
#include "engine/math/vec.h"

namespace engine {

class SceneObject;

struct PointerEvent {
  Vec2 position;                  // world space: screen pixels, y up, origin bottom left
  SceneObject* target = nullptr;  // the object the pointer hit (the top-most raycast target)
  int pointerId = 0;              // 0 = mouse, touches count up from 1
};

}  // namespace engine

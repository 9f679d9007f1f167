#pragma once
// Pointer hit-testing over the scene: the top-most raycast-target graphic in draw order under a
// world point, honouring inactive objects, visibility groups that do not block input, and
// clipping rectangles (content clipped away is not hit outside its viewport).
#include <vector>

#include "engine/math/vec.h"

namespace engine {

class SceneObject;
class Scene;

// The object of the top-most graphic hit, or null.
SceneObject* HitTest(const SceneObject& root, Vec2 worldPoint);
// Whether `worldPoint` lies inside the object's rectangle (through its full transform).
bool RectContainsWorldPoint(const SceneObject& object, Vec2 worldPoint);

}  // namespace engine

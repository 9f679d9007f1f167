#pragma once
// A scene with a canvas at the reference size (1 design unit = 1 screen pixel).
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace engine::uitest {

struct CanvasScene {
  Scene scene;
  SceneObject& canvas = scene.CreateObject("canvas");
  CanvasScene() { canvas.AddComponent<Canvas>()->SetScreenSize({1080, 1920}); }

  // A child with its pivot at its top-left corner, placed from the parent's top-left corner.
  static SceneObject& Box(SceneObject& parent, const char* name, Vec2 size) {
    SceneObject& o = parent.CreateChild(name);
    o.Rect().SetAnchors({0, 1}, {0, 1});
    o.Rect().SetPivot({0, 1});
    o.Rect().SetSizeDelta(size);
    return o;
  }
};

}  // namespace engine::uitest

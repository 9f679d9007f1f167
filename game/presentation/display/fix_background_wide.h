#pragma once
// Makes up to three background pictures cover their rectangles across the full width between
// their anchors, keeping the pictures' aspect and cropping what overflows, on every shape of
// screen (a picture stretched to a 4:3 or a landscape screen would distort). The crop is taken
// at each draw, so it follows a resized window.
// The scene sets the three objects; each carries an image and a rectangle, and any may be unset.
#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

namespace game {

class FixBackgroundWide : public engine::Component {
 public:
  // Set in the scene; any may stay unset. Each carries an image and a rectangle.
  engine::SceneObject* BackgroundImageObj = nullptr;
  engine::SceneObject* BackgroundImageObj2 = nullptr;
  engine::SceneObject* BackgroundImageObj3 = nullptr;

  void Resize();

  // Height / width of the screen.
  static float ScreenRatio();
  static bool IsWideThanNormaliPhone();
  static bool IsiPadSeries();
  static bool IsiPhoneXSeries();

 protected:
  void OnCreate() override { Resize(); }
};

}  // namespace game

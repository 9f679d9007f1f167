#pragma once
// Stretches up to three background pictures across the full width on screens that are less tall
// than a normal phone (height under 1.7 times the width), where keeping their aspect would leave
// bars at the sides.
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

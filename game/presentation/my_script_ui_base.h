#pragma once
// The framework's UI base: the same rectangle and cached visibility group as UIBase, plus three
// timed effects on the component's own rectangle: shake (horizontal), pulse (scale) and twist
// (rotation). Each runs as a routine of this component; the three are independent, and calling one
// again while it runs restarts it from its first step.
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/layout_rect.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/visibility_group.h"

namespace game::MyScript {

class UIBase : public engine::Component {
 public:
  engine::LayoutRect& RectT() const { return Object().Rect(); }
  engine::VisibilityGroup& CG();

  // Left, right, left ... shakeAmount moves of shakeAnimDuration each, then back to origX.
  void Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration);
  // pulseAmount times up to origScale × pulseForce and back to origScale, each pulse lasting
  // pulseAnimDuration.
  void Pulse(engine::Vec2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration);
  // To −twistForce degrees, twistAmount swings between −twistForce and +twistForce, then to 0.
  void Twist(int twistAmount, float twistForce, float twistAnimDuration);

  bool IsShaking() const { return shakeRoutine.IsRunning(); }
  bool IsPulsing() const { return pulseRoutine.IsRunning(); }
  bool IsTwisting() const { return twistRoutine.IsRunning(); }

 protected:
  engine::RoutineHandle shakeRoutine;
  engine::RoutineHandle pulseRoutine;
  engine::RoutineHandle twistRoutine;
  engine::Handle<engine::VisibilityGroup> visibilityGroup;

 private:
  engine::Routine StartShake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration);
  engine::Routine StartPulse(engine::Vec2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration);
  engine::Routine StartTwist(int twistAmount, float twistForce, float twistAnimDuration);
};

}  // namespace game::MyScript

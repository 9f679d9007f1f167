#pragma once
// Runs a timed routine on a temporary host object of its own ("routine"), which goes away when the
// routine ends. The expandable list keeps its rows in step through one while it animates.
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace game::ScrollRectFrameWork {

class RoutineStarter : public engine::Component {
 public:
  // Made in the current scene; does nothing without one.
  static void RunRoutine(engine::Routine routine);
  // The same on this starter's object, which goes away when the routine ends. (C++ cannot hold a
  // static and a member RunRoutine of one signature, hence the name.) Nothing on an inactive object.
  void RunRoutineInstance(engine::Routine routine);

 private:
  engine::Routine RunRoutineHelper(engine::Routine routine);
};

}  // namespace game::ScrollRectFrameWork

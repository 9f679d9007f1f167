#pragma once
// Watches the screen size. After a change it raises OnScreenChangedStart once, then
// OnScreenChangedUpdate in every frame for durationUpdate seconds (the frame of the change
// included), so listeners can keep re-placing things while the window settles. A further change
// in the window starts it again.
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace game {

class DeviceScreenChanged : public engine::Component {
 public:
  static DeviceScreenChanged* instance;

  int currentWidth = 0;
  int currentHeight = 0;
  // Game-clock time until which the update event is raised.
  float beginUpdate = 0;
  float durationUpdate = 3;

  engine::Event<> OnScreenChangedStart;
  engine::Event<> OnScreenChangedUpdate;

  ~DeviceScreenChanged() override;

 protected:
  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace game

#pragma once
// One flying coin: a quadratic curve from where it stands to the target, always two thirds of a
// second long. On arrival it sits exactly on the target, is deactivated (free for the next
// flight) and calls its arrival action.
#include <functional>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/layout_rect.h"
#include "engine/scene/scene_object.h"

namespace game {

class GoldMoveEffect : public engine::Component {
 public:
  void Move(engine::Vec3 target, std::function<void()> onFinish);

  engine::LayoutRect& GetRect() const { return Object().Rect(); }
  bool IsMoving() const { return isUpdate; }

 protected:
  void OnFrame() override;

  float elapsedTime = 0;
  bool isUpdate = false;
  engine::Vec3 p0, p1, p2;
  std::function<void()> onFinish;

 private:
  unsigned flight_ = 0;  // counts Move calls, so an arrival action may start a new flight
};

}  // namespace game

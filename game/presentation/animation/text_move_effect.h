#pragma once
// One flying word: the piece's text glides to its target by critically damped smoothing
// (smoothing time `speed`), and calls its action once within 0.1 of it.
#include <functional>
#include <string>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/text.h"

namespace game {

class TextMoveEffect : public engine::Component {
 public:
  float speed = 1;  // smoothing time, seconds
  engine::Handle<engine::Text> wordText;

  void Move(const std::string& word, engine::Vec3 target, engine::Vec3 position, std::function<void()> action);
  bool IsMoving() const { return isUpdate; }

 protected:
  void OnFrame() override;

  bool isUpdate = false;
  engine::Vec3 target;
  std::function<void()> triggerFinish;
  engine::Vec3 velocity;

 private:
  unsigned flight_ = 0;
};

}  // namespace game

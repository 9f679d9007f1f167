#include "game/presentation/animation/gold_move_effect.h"

#include <utility>

#include "engine/scene/scene.h"

namespace game {

void GoldMoveEffect::Move(engine::Vec3 target, std::function<void()> finish) {
  p0 = Object().Rect().WorldPosition();
  p2 = target;
  // Straight above (or below) the target, a little higher than the start: a gentle arc.
  p1 = engine::Vec3(target.x, 1.03f * p0.y, 0);
  onFinish = std::move(finish);
  isUpdate = true;
  elapsedTime = 0;
  ++flight_;
}

void GoldMoveEffect::OnFrame() {
  if (!isUpdate) return;
  elapsedTime += Time().DeltaTime() * 1.5f;
  const float t = elapsedTime;
  if (t < 1) {
    const float u = 1 - t;
    Object().Rect().SetWorldPosition(p0 * (u * u) + p1 * (2 * t * u) + p2 * (t * t));
    return;
  }
  Object().Rect().SetWorldPosition(p2);
  Object().SetActive(false);
  const unsigned flight = flight_;
  auto finish = std::move(onFinish);
  onFinish = nullptr;
  if (finish) finish();
  // The action may have sent this very coin off again (it is free once deactivated).
  if (flight_ == flight) isUpdate = false;
}

}  // namespace game

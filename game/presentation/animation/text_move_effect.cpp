/*
 * Move places the word and arms the glide; OnFrame then eases it towards the target frame by frame
 * until it is close enough, runs the stored action and deactivates the object.
 */
#include "game/presentation/animation/text_move_effect.h"

#include <utility>

#include "engine/math/math_util.h"
#include "engine/scene/scene.h"

namespace game {

void TextMoveEffect::Move(const std::string& word, engine::Vec3 to, engine::Vec3 position,
                          std::function<void()> action) {
  if (wordText) wordText->SetText(word);
  velocity = {};
  triggerFinish = std::move(action);
  target = to;
  Object().Rect().SetWorldPosition(position);
  isUpdate = true;
  ++flight_;
}

void TextMoveEffect::OnFrame() {
  if (!isUpdate) return;
  engine::LayoutRect& rect = Object().Rect();
  const engine::Vec3 pos = engine::math::SmoothDamp(rect.WorldPosition(), target, velocity, speed, Time().DeltaTime());
  rect.SetWorldPosition(pos);
  if ((target - pos).Length() > 0.1f) return;
  const unsigned flight = flight_;
  // Taken out of the member before the call, because the action may call Move, which stores the
  // next action there.
  auto action = std::move(triggerFinish);
  triggerFinish = nullptr;
  if (action) action();
  if (flight_ != flight) return;  // the action sent this word off again
  isUpdate = false;
  Object().SetActive(false);
}

}  // namespace game

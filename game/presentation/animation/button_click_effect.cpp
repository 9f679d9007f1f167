/*
 * Uses one flag as the lock: a press raises it, and the tween's completion callback lowers it
 * unless oneClick is set.
 */
#include "game/presentation/animation/button_click_effect.h"

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_runner.h"

namespace game {

void ButtonClickEffect::ClickEffect() {
  if (isClick) return;
  isClick = true;
  // The callback may outlive this component, so it checks a handle first.
  engine::Handle<ButtonClickEffect> self(this);
  engine::TweenRunner::ScaleTo(Object(), {1.1f, 1.1f, 1.1f}, 0.2f)
      ->SetLoops(2, engine::LoopType::Yoyo)
      .OnComplete([self] {
        if (self && !self->oneClick) self->isClick = false;
      });
}

}  // namespace game

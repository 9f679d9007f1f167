/*
 * Chains two colour animations on one text, the second started by the finished event of the first;
 * a duration of 0.4 gives 0.2 s to each.
 */
#include "game/presentation/animation/my_script_ui_animation.h"

namespace game::MyScript {

void UIAnimation::SwapText(engine::Text& uiText, const std::string& text, float duration) {
  const engine::Color c = uiText.GetColor();
  const engine::Color opaque{c.r, c.g, c.b, 1}, clear{c.r, c.g, c.b, 0};
  const float half = duration / 2;
  UIAnimation* fadeOut = Color(uiText, opaque, clear, half);
  fadeOut->style = Style::EaseOut;
  engine::Handle<engine::Text> target(&uiText);
  // The finished fade-out is marked destroyed before this event is raised, so Color adds a new
  // component for the fade-in.
  fadeOut->OnAnimationFinished().Add([target, text, opaque, clear, half](engine::SceneObject*) {
    engine::Text* t = target.Get();
    if (!t) return;
    t->SetText(text);
    UIAnimation* fadeIn = Color(*t, clear, opaque, half);
    fadeIn->style = Style::EaseOut;
    fadeIn->Play();
  });
  fadeOut->Play();
}

}  // namespace game::MyScript

#pragma once
// The framework's own property animation, used by the effects of MyScript::UIBase and by spawned
// objects. It works as UIAnimation does, except that an Alpha animation needs a visibility group
// already on the object (it never adds one), and it can swap a text with a fade.
// The two classes are separate: neither's factories take over a component of the other.
#include <string>

#include "engine/ui/text.h"
#include "game/presentation/animation/property_animation.h"

namespace game::MyScript {

class UIAnimation : public PropertyAnimation<UIAnimation, false> {
 public:
  static UIAnimation* Alpha(engine::VisibilityGroup& visibilityGroup, float to, float duration) {
    return Numeric(visibilityGroup.Object(), Type::Alpha, to, duration);
  }
  static UIAnimation* Alpha(engine::VisibilityGroup& visibilityGroup, float from, float to, float duration) {
    return Numeric(visibilityGroup.Object(), Type::Alpha, from, to, duration);
  }

  // Fades the text out over half the duration, replaces it, and fades it back in: it ends fully
  // opaque in its former colour.
  static void SwapText(engine::Text& uiText, const std::string& text, float duration);
};

}  // namespace game::MyScript

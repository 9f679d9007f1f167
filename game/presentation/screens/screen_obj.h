#pragma once
// A full-screen panel of the game (menu, play screen, level chooser, theme chooser): a string id
// and one transition for showing and one for hiding. Screens stay active scene objects all the
// time; showing and hiding change only their visibility group and, for swipes, their x position.
#include <string>

#include "engine/math/curve.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/handle.h"
#include "engine/scene/layout_rect.h"
#include "engine/ui/visibility_group.h"
#include "game/presentation/animation/ui_animation.h"

namespace game::ScreenObjFrameWork {

class ScreenObj : public engine::Component {
 public:
  struct TransitionInfo {
    enum class Type : int { Fade = 0, Swipe = 1 };
    using OnTransitionEvent = engine::Event<>;

    bool animate = false;
    Type animationType = Type::Fade;
    float animationDuration = 0;
    UIAnimation::Style animationStyle = UIAnimation::Style::Linear;
    engine::AnimationCurve animationCurve;
    OnTransitionEvent onTransition;  // raised at the start of every transition
  };

  std::string id;
  TransitionInfo showTransition;
  TransitionInfo hideTransition;

  const std::string& Id() const { return id; }
  engine::LayoutRect& RectT() const { return Object().Rect(); }
  engine::VisibilityGroup& CG();

  virtual void Initialize() {}
  virtual void Show(bool back, bool immediate);
  virtual void Hide(bool back, bool immediate);

  void Transition(TransitionInfo& transitionInfo, bool back, bool immediate, bool show);
  void SetVisibility(bool isVisible);
  void StartFadeAnimation(TransitionInfo& transitionInfo, bool show, float duration);
  void StartSwipeAnimation(TransitionInfo& transitionInfo, bool show, bool back, float duration);

 protected:
  engine::Handle<engine::VisibilityGroup> visibilityGroup;

 private:
  // Style, curve, first-frame start and finish callback, shared by fade and swipe.
  void PlayTransition(UIAnimation* anim, TransitionInfo& transitionInfo, bool show);
};

}  // namespace game::ScreenObjFrameWork

namespace game {
using ScreenObjFrameWork::ScreenObj;
}  // namespace game

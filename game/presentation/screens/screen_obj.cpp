/*
 * Runs a screen's show and hide through one Transition routine, which either sets visibility at
 * once or starts a fade or swipe. Both animations go through PlayTransition, and a hide takes away
 * alpha and input only when its animation finishes. The showing and hiding settings are separate,
 * so a screen can fade in and swipe out.
 */
#include "game/presentation/screens/screen_obj.h"

#include "engine/scene/scene_object.h"
#include "game/presentation/ui_base.h"

namespace game::ScreenObjFrameWork {

engine::VisibilityGroup& ScreenObj::CG() { return CachedVisibilityGroup(Object(), visibilityGroup); }

void ScreenObj::Show(bool back, bool immediate) { Transition(showTransition, back, immediate, true); }

void ScreenObj::Hide(bool back, bool immediate) { Transition(hideTransition, back, immediate, false); }

void ScreenObj::Transition(TransitionInfo& transitionInfo, bool back, bool immediate, bool show) {
  if (transitionInfo.animate) {
    // A hiding screen stays visible and takes input while it animates out.
    SetVisibility(true);
    // An immediate change still goes through the animation, with zero duration, so it ends in the
    // same position or alpha.
    const float duration = immediate ? 0.f : transitionInfo.animationDuration;
    switch (transitionInfo.animationType) {
      case TransitionInfo::Type::Fade: StartFadeAnimation(transitionInfo, show, duration); break;
      case TransitionInfo::Type::Swipe: StartSwipeAnimation(transitionInfo, show, back, duration); break;
      default: break;
    }
    // An immediate hide does not wait for the finish callback to make the screen invisible.
    if (immediate && !show) SetVisibility(false);
  } else {
    SetVisibility(show);
  }
  // Raised once the animation has been started, not when it ends; unanimated changes raise it too.
  transitionInfo.onTransition.Raise();
}

void ScreenObj::SetVisibility(bool isVisible) {
  engine::VisibilityGroup& cg = CG();
  cg.SetAlpha(isVisible ? 1.f : 0.f);
  cg.SetInteractable(isVisible);
  cg.SetBlocksInput(isVisible);
}

void ScreenObj::PlayTransition(UIAnimation* anim, TransitionInfo& transitionInfo, bool show) {
  anim->style = transitionInfo.animationStyle;
  anim->animationCurve = transitionInfo.animationCurve;
  anim->startOnFirstFrame = true;
  // Replacing the callbacks is what lets a show cancel the final step of a hide it takes over.
  anim->OnAnimationFinished().Clear();
  if (!show) {
    // The handle keeps the callback harmless if the screen is gone by the time the animation
    // finishes.
    engine::Handle<ScreenObj> self(this);
    anim->OnAnimationFinished().Add([self](engine::SceneObject*) {
      if (self) self->SetVisibility(false);
    });
  }
  anim->Play();
}

void ScreenObj::StartFadeAnimation(TransitionInfo& transitionInfo, bool show, float duration) {
  CG();  // the fade animates this screen's own group
  UIAnimation* anim = UIAnimation::Alpha(Object(), show ? 0.f : 1.f, show ? 1.f : 0.f, duration);
  PlayTransition(anim, transitionInfo, show);
}

void ScreenObj::StartSwipeAnimation(TransitionInfo& transitionInfo, bool show, bool back, float duration) {
  const float w = RectT().Width();
  // On a 1080 wide screen, going forward moves the new screen from 1080 to 0 and the old one from
  // 0 to -1080; going back mirrors both.
  float from = 0, to = 0;
  if (show) from = back ? -w : w;
  else to = back ? w : -w;
  UIAnimation* anim = UIAnimation::PositionX(Object(), from, to, duration);
  PlayTransition(anim, transitionInfo, show);
}

}  // namespace game::ScreenObjFrameWork

#include "game/presentation/popups/popup.h"

#include <string>

#include "engine/scene/scene_object.h"
#include "game/presentation/animation/ui_animation.h"
#include "game/presentation/popups/popup_manager.h"

namespace game::PopUpFrameWork {

void Popup::Show(const Data& inData, PopupClosed newCallback, Action actionCallBack) {
  (void)isInitialized;
  callback = std::move(newCallback);
  // The popup opened last draws above the others and so takes the input (its dimmer covers them).
  Object().SetAsLastSibling();
  if (isShowing) return;
  isShowing = true;
  Object().SetActive(true);
  CG().SetInteractable(true);
  if (animType == AnimType::Zoom) DoZoomAnim();
  else DoFadeAnim();
  OnShowing(inData);
  OnShowing(actionCallBack);
}

void Popup::DoFadeAnim() {
  CG();
  UIAnimation* anim = UIAnimation::Alpha(Object(), 0.f, 1.f, animDuration);
  anim->startOnFirstFrame = true;
  // Clearing the callbacks cancels the deactivation of a fade-out this show takes over.
  anim->OnAnimationFinished().Clear();
  anim->Play();
}

void Popup::DoZoomAnim() {
  CG();
  UIAnimation* alpha = UIAnimation::Alpha(Object(), 0.f, 1.f, animDuration);
  alpha->style = UIAnimation::Style::EaseOut;
  alpha->startOnFirstFrame = true;
  alpha->OnAnimationFinished().Clear();
  alpha->Play();
  engine::SceneObject& panel = animContainer ? *animContainer : Object();
  for (UIAnimation* scale : {UIAnimation::ScaleX(panel, 0.f, 1.f, animDuration),
                             UIAnimation::ScaleY(panel, 0.f, 1.f, animDuration)}) {
    scale->style = UIAnimation::Style::Custom;
    scale->animationCurve = animCurve;
    scale->startOnFirstFrame = true;
    scale->Play();
  }
}

void Popup::Hide(bool cancelled, const Data& outData) {
  if (!isShowing) return;
  isShowing = false;
  // Hiding, it still covers the screen but its buttons take no tap: a second NEXT during the
  // fade would start the level again.
  CG().SetInteractable(false);
  if (callback) callback(cancelled, outData);
  UIAnimation* anim = UIAnimation::Alpha(Object(), 1.f, 0.f, animDuration);
  anim->style = UIAnimation::Style::EaseOut;
  anim->startOnFirstFrame = true;
  anim->OnAnimationFinished().Add([](engine::SceneObject* obj) {
    if (obj) obj->SetActive(false);
  });
  anim->Play();
  OnHiding();
}

void Popup::HideWithAction(const std::string& action) { Hide(false, Data{std::any(action)}); }

void Popup::OnHiding() {
  if (PopupManager::instance) PopupManager::instance->OnPopupHiding(this);
}

}  // namespace game::PopUpFrameWork

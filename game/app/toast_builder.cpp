/*
 * Builds the toast panel and the animator that shows and hides it. One visibility group on the
 * toast's root fades the background and the message together, and a single flag, "show", moves the
 * animator between appearing and disappearing.
 */
#include "game/app/toast_builder.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/math/curve.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/visibility_group.h"
#include "game/app/kit.h"
#include "game/presentation/popups/toast.h"

namespace game {

namespace {

using namespace kit;

// Value callback of the fade tracks; an object without a visibility group is left as it is.
void SetAlphaOf(engine::SceneObject& o, float alpha) {
  if (auto* group = o.GetComponent<engine::VisibilityGroup>()) group->SetAlpha(alpha);
}

}  // namespace

Toast* BuildToast(engine::SceneObject& overlay) {
  auto& o = overlay.CreateChild("Toast");
  // Anchored to the bottom edge, so a taller screen does not change its height above that edge.
  o.Rect().SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
  o.Rect().SetAnchoredPosition({0.f, 380.f});
  o.Rect().SetSizeDelta({900.f, 130.f});
  auto* group = o.AddComponent<engine::VisibilityGroup>();
  group->SetBlocksInput(false);
  auto& background = Stretched(o, "Background");
  AddImage(background, "panel_dark", 44);
  auto& message = Stretched(o, "Message", 24.f);
  // The font size is also the smallest fit size, so a long message wraps instead of shrinking.
  auto* text = AddText(message, "", kSmallestText, engine::Color::White(), false, kSmallestText);
  text->SetWrap(true);

  auto* animator = o.AddComponent<engine::Animator>();
  animator->AddState("idle", engine::AnimationClip("idle"));
  engine::AnimationClip appear("appear");
  appear.AddCustomTrack(engine::AnimationCurve::Linear(0, 0, 0.2f, 1), SetAlphaOf);
  appear.AddTrack(engine::AnimatedProperty::ScaleX, engine::AnimationCurve::EaseInOut(0, 0.85f, 0.2f, 1));
  appear.AddTrack(engine::AnimatedProperty::ScaleY, engine::AnimationCurve::EaseInOut(0, 0.85f, 0.2f, 1));
  animator->AddState("appear", appear);
  engine::AnimationClip disappear("disappear");
  // The fade's length comes from the toast's own constant, so changing that constant changes this
  // clip too.
  disappear.AddCustomTrack(engine::AnimationCurve::Linear(0, 1, Toast::kHideSeconds, 0), SetAlphaOf);
  animator->AddState("disappear", disappear);
  // Starting from any state lets a message interrupt the fade-out. Nothing leads back to "idle":
  // after fading, the animator stays in "disappear" until "show" is set again.
  animator->AddTransition(engine::Animator::kAnyState, "appear", "show", true);
  animator->AddTransition("appear", "disappear", "show", false);

  auto* toast = o.AddComponent<Toast>();
  toast->backgroundTransform = &background;
  toast->messageTransform = &message;
  return toast;
}

}  // namespace game

/*
 * Runs queued messages through one cycle at a time: show, wait the message's time, play the
 * disappearance, then take the next. isShowing stays true through the whole cycle, hiding
 * included, and that is what holds the queue back.
 */
#include "game/presentation/popups/toast.h"

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace game {

Toast* Toast::instance = nullptr;

void Toast::OnCreate() {
  instance = this;
  SetEnabled(false);
}

void Toast::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

engine::Animator* Toast::GetAnimator() const { return Object().GetComponent<engine::Animator>(); }

void Toast::ShowMessage(const std::string& msg, float time) {
  queue.push_back(AToast{msg, time});
  ShowOldestToast();
}

engine::Text* Toast::MessageText() const {
  return messageTransform ? messageTransform->GetComponent<engine::Text>() : nullptr;
}

void Toast::SetMessage(const std::string& msg) {
  if (auto* text = MessageText()) text->SetText(msg);
}

std::string Toast::CurrentMessage() const {
  auto* text = MessageText();
  return isShowing && text ? text->GetText() : std::string();
}

void Toast::SetEnabled(bool enabled) {
  for (const auto& child : Object().Children()) child->SetActive(enabled);
}

void Toast::Show(const AToast& aToast) {
  SetMessage(aToast.msg);
  SetEnabled(true);
  if (auto* animator = GetAnimator()) animator->SetBool("show", true);
  // A message of 1.5 s starts to hide at 1.5 s and frees the toast at 2.5 s.
  InvokeLater(aToast.time, [this] { Hide(); });
  isShowing = true;
}

void Toast::Hide() {
  if (auto* animator = GetAnimator()) animator->SetBool("show", false);
  InvokeLater(kHideSeconds, [this] { CompleteHiding(); });
}

void Toast::CompleteHiding() {
  SetEnabled(false);
  // Cleared before the next call, which would otherwise return at once and leave the queue
  // waiting.
  isShowing = false;
  ShowOldestToast();
}

void Toast::ShowOldestToast() {
  if (queue.empty() || isShowing) return;
  // A copy, because pop_front destroys the queued element before Show reads it.
  const AToast next = queue.front();
  queue.pop_front();
  Show(next);
}

}  // namespace game

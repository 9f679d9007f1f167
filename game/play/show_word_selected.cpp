/*
 * Shows the text the hub passes in and fades the display according to whether that text is empty.
 */
#include "game/play/show_word_selected.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/visibility_group.h"
#include "game/presentation/animation/ui_animation.h"

namespace game {

namespace {
// Shown returns a reference, so it needs a lasting string when there is no text object.
const std::string kNothing;
}

void ShowWordSelected::SetUp() {
  if (!visibilityGroup) return;
  // Made transparent before it is activated, so the display does not flash up.
  visibilityGroup->SetAlpha(0.f);
  visibilityGroup->Object().SetActive(true);
}

void ShowWordSelected::ShowWord(const std::string& word) {
  if (selectedWord) selectedWord->SetText(word);
  UIAnimation::Alpha(Object(), word.empty() ? 0.f : 1.f, kFadeSeconds)->Play();
}

void ShowWordSelected::FadeOut() { UIAnimation::Alpha(Object(), 0.f, kFadeSeconds)->Play(); }

const std::string& ShowWordSelected::Shown() const { return selectedWord ? selectedWord->GetText() : kNothing; }

}  // namespace game

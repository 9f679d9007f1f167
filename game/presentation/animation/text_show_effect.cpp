/*
 * Activates the praise object and sets its text, clamping the index to the list: with three texts,
 * 5 shows the third and -1 the first.
 */
#include "game/presentation/animation/text_show_effect.h"

#include <algorithm>

#include "engine/log/log.h"

namespace game {

void TextShowEffect::ShowTextEffect(int index) {
  if (textEffects.empty()) {
    engine::Log::Warning("[TextShowEffect] No praise texts to show.");
    return;
  }
  if (textImage) textImage->SetActive(true);
  const int last = static_cast<int>(textEffects.size()) - 1;
  if (textImageText) textImageText->SetText(textEffects[static_cast<std::size_t>(std::clamp(index, 0, last))]);
}

}  // namespace game

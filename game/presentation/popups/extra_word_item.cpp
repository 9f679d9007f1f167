/*
 * Puts the found word into the row's text when the scene has set one.
 */
#include "game/presentation/popups/extra_word_item.h"

#include "engine/ui/text.h"

namespace game {

void ExtraWordItem::Setup(const std::string& dataObject, bool) {
  if (extraText) extraText->SetText(dataObject);
}

}  // namespace game

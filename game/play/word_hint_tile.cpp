/*
 * Holds one letter and shows or hides it by switching its text object, leaving the tile itself
 * alone.
 */
#include "game/play/word_hint_tile.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/play/game_manager.h"

namespace game {

// Also false when the tile or a parent is inactive, even if the letter was opened.
bool WordHintTile::Show() const { return wordText && wordText->Object().ActiveInHierarchy(); }

void WordHintTile::SetUp(const std::string& word, bool visible) {
  if (wordText) wordText->SetText(word);
  VisibleWord(visible);
}

void WordHintTile::VisibleWord(bool visible) {
  if (wordText) wordText->Object().SetActive(visible);
}

void WordHintTile::ShowHintWord() {
  VisibleWord(true);
  if (rectText) StartRoutine(GameManager::ScaleAnimation(*rectText, kHintPulse));
}

}  // namespace game

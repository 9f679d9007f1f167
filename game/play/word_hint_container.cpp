/*
 * Turns one word into a run of letter tiles and later swaps them for the whole word, shown as an
 * overlay. SetUp has to come first: it takes one tile per letter from the entry's own pool and
 * opens as many letters as were already hinted. ShowHint then opens single tiles, while
 * ShowAnimation runs Reveal, which hides the tiles as the overlay fades in. From then on the
 * complete flag marks the word as finished, because hidden tiles no longer report their letters as
 * shown.
 */
#include "game/play/word_hint_container.h"

#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/visibility_group.h"
#include "game/core/word_text.h"
#include "game/play/game_manager.h"
#include "game/play/word_hint_tile.h"
#include "game/presentation/animation/template_container.h"
#include "game/presentation/animation/ui_animation.h"
#include "game/presentation/sound/sound_manager.h"

namespace game {

namespace {

constexpr float kOverlayStartScale = 0.6f;
// Seconds, not a letter count: how long the fully opened tiles stay before the overlay replaces
// them.
constexpr float kRevealLetters = 0.1f;
constexpr float kZoom = 1.2f;
constexpr float kZoomSeconds = 0.3f;

const std::string kNoWord;

}  // namespace

const std::string& WordHintContainer::GetWordFull() const { return wordFull ? wordFull->GetText() : kNoWord; }

void WordHintContainer::Reset() {
  wordHintTilesInGame.clear();
  for (WordHintTile* tile : wordHintTiles) tile->Object().SetActive(false);
}

// The entry and its row must already be active: under an inactive parent, a tile just switched on
// would still look free and be handed out again for the next letter.
WordHintTile* WordHintContainer::RegisterWordHintTile() {
  for (WordHintTile* tile : wordHintTiles) {
    if (!tile->Object().ActiveInHierarchy()) {
      tile->Object().SetActive(true);
      return tile;
    }
  }
  TemplateContainer* templates = TemplateContainer::Instance();
  if (!templates || !templates->wordHintTileTemplate || !wordContainer) return nullptr;
  engine::SceneObject& made = templates->wordHintTileTemplate.Make(GetScene(), wordContainer);
  made.SetActive(true);
  made.Rect().SetLocalScale({1, 1, 1});
  auto* tile = made.GetComponent<WordHintTile>();
  if (tile) wordHintTiles.push_back(tile);
  return tile;
}

void WordHintContainer::SetOverlay(float scale, float alpha) {
  if (!wordShowContainer) return;
  wordShowContainer->Rect().SetLocalScale({scale, scale, scale});
  if (auto* group = wordShowContainer->GetComponent<engine::VisibilityGroup>()) group->SetAlpha(alpha);
}

void WordHintContainer::SetUp(const std::string& word, const WordData& wordData) {
  Reset();
  complete = false;
  if (wordFull) wordFull->SetText(word);
  SetOverlay(kOverlayStartScale, 0.f);
  const int letters = word_text::Length(word);
  for (int k = 0; k < letters; ++k) {
    WordHintTile* tile = RegisterWordHintTile();
    if (!tile) break;
    // With hintShow at 2, tiles 0 and 1 start open and the rest closed.
    tile->SetUp(word_text::Slice(word, k, 1), k < wordData.hintShow);
    wordHintTilesInGame.push_back(tile);
  }
  for (WordHintTile* tile : wordHintTilesInGame) tile->Object().SetActive(true);
  const float spacing = horizontal ? horizontal->Spacing() : 0.f;
  // Each letter brings one spacing, so five letters get five spacings although only four gaps lie
  // between them.
  if (rectT) {
    rectT->Rect().SetSizeWithCurrentAnchors(
        0, (spacing + GameManager::SIZE_WORD_HINT_TILE) * static_cast<float>(letters));
  }
  // A word found earlier goes straight to the end state of Reveal, without its waits, zoom or
  // sound.
  if (wordData.completed) {
    engine::Log::Info("VisibleWordHint 2");
    complete = true;
    VisibleWordHint(false);
    SetOverlay(1.f, 1.f);
  }
}

void WordHintContainer::VisibleWordHint(bool visible) {
  for (WordHintTile* tile : wordHintTilesInGame) tile->Object().SetActive(visible);
}

void WordHintContainer::ShowHint(int position) {
  if (position < 0 || position >= static_cast<int>(wordHintTilesInGame.size())) return;
  wordHintTilesInGame[static_cast<std::size_t>(position)]->ShowHintWord();
}

engine::Vec3 WordHintContainer::GetPositionWordHintTile(int position) const {
  if (wordHintTilesInGame.empty()) return Object().Rect().WorldPosition();
  // A piece from another word can start past this word's end: it aims at the last tile.
  const int last = static_cast<int>(wordHintTilesInGame.size()) - 1;
  const int at = position < 0 ? 0 : (position > last ? last : position);
  return wordHintTilesInGame[static_cast<std::size_t>(at)]->Object().Rect().WorldPosition();
}

bool WordHintContainer::CanShowHint(int position) const {
  // The cast comes before the subtraction: an empty entry gives -1 and refuses position 0, where
  // the unsigned size would wrap.
  return position <= static_cast<int>(wordHintTilesInGame.size()) - 1;
}

bool WordHintContainer::ShowFullWord() const {
  if (complete) return true;
  for (const WordHintTile* tile : wordHintTilesInGame)
    if (!tile->Show()) return false;
  return true;
}

void WordHintContainer::ShowAnimation() { StartRoutine(Reveal()); }

engine::Routine WordHintContainer::Reveal() {
  for (WordHintTile* tile : wordHintTilesInGame) tile->VisibleWord(true);
  complete = true;
  co_await engine::WaitSeconds(kRevealLetters);
  VisibleWordHint(false);
  if (wordShowContainer) {
    UIAnimation::ScaleX(*wordShowContainer, kZoom, kZoomSeconds)->Play();
    UIAnimation::ScaleY(*wordShowContainer, kZoom, kZoomSeconds)->Play();
    UIAnimation::Alpha(*wordShowContainer, 1.f, kZoomSeconds)->Play();
  }
  // Lets the zoom to 1.2 finish before the scale back to 1 starts. The sound falls at 0.1 + 0.3 =
  // 0.4 s, and the overlay comes to rest at about 0.7 s.
  co_await engine::WaitSeconds(kZoomSeconds);
  if (wordShowContainer) {
    UIAnimation::ScaleX(*wordShowContainer, 1.f, kZoomSeconds)->Play();
    UIAnimation::ScaleY(*wordShowContainer, 1.f, kZoomSeconds)->Play();
  }
  SoundManager::SoundPlayOneShot("got");
}

}  // namespace game

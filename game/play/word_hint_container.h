#pragma once
// One word's entry on the hint-tile board: a run of letter tiles, and over them the whole word,
// which shows once the word is found.
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/core/word_data.h"

namespace engine {
class HorizontalLayoutGroup;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class WordHintTile;

class WordHintContainer : public engine::Component {
 public:
  engine::Text* wordFull = nullptr;                  // template
  engine::SceneObject* wordShowContainer = nullptr;  // template: the whole-word overlay
  engine::SceneObject* wordContainer = nullptr;      // template: parent of the tiles
  engine::SceneObject* rectT = nullptr;              // template: the entry's own rectangle
  engine::HorizontalLayoutGroup* horizontal = nullptr;  // template
  std::vector<WordHintTile*> wordHintTiles;          // the entry's pool of tiles
  std::vector<WordHintTile*> wordHintTilesInGame;    // one per letter, in letter order
  bool complete = false;

  const std::string& GetWordFull() const;

  void SetUp(const std::string& word, const WordData& wordData);
  void Reset();
  WordHintTile* RegisterWordHintTile();
  void VisibleWordHint(bool visible);
  void ShowHint(int position);
  engine::Vec3 GetPositionWordHintTile(int position) const;
  void ShowAnimation();
  void Show() { ShowAnimation(); }
  bool CanShowHint(int position) const;
  bool ShowFullWord() const;

 private:
  engine::Routine Reveal();
  void SetOverlay(float scale, float alpha);
};

}  // namespace game

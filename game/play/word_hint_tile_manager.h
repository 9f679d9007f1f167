#pragma once
// The hint-tile board: every word of the level as a run of letter tiles, packed into rows of at
// most 14 letters. It tells where a word's tiles are, reveals found words and runs the letter hint.
//
// It also keeps the board inside its band of the screen (between the header and the selected
// word): a board with more or longer rows than the band holds is scaled down as a whole, and the
// rows are laid out again whenever the band changes size (a resized window).
// It does not decide when a word is found (the hub does) nor charge for a hint (BoosterManager),
// nor draw rows, entries and tiles (their templates).
// BuildField (game/app) sets rectT, the row and word-entry templates, and boardArea with
// boardFit: the band, and the board's parent inside it, which this scales.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "game/core/singleton_component.h"
#include "game/core/word_data.h"
#include "game/presentation/lists/scene_template.h"

namespace engine {
class SceneObject;
}

namespace game {

class WordHintContainer;

class WordHintTileManager : public ScreenObjFrameWork::SingletonComponent<WordHintTileManager> {
 public:
  SceneTemplate rowContainerTemplate;       // scene: one row of the board
  SceneTemplate wordHintContainerTemplate;  // scene: one word's entry (carries a WordHintContainer)
  std::vector<WordHintContainer*> wordHintContainers;        // entries made for this board
  std::vector<WordHintContainer*> wordHintContainersInGame;  // entry i is word i of the level
  std::vector<engine::SceneObject*> rowsContainer;           // the pool of rows
  std::vector<engine::SceneObject*> rowsContainerInGame;
  std::vector<std::vector<std::string>> wordsContainerRow;   // the row packing
  engine::SceneObject* rectT = nullptr;                      // the board's own rectangle
  engine::SceneObject* boardArea = nullptr;  // scene: the band the board must fit in
  engine::SceneObject* boardFit = nullptr;   // scene: the board's parent, anchored at the band's top

  // Scales boardFit so the current rows fit boardArea (never above full size) and lays them out.
  void FitBoard();
  // The scale FitBoard chose.
  float BoardScale() const { return boardScale_; }

  void SetUp();
  void Reset();
  engine::SceneObject* RegisterRowContainer();
  WordHintContainer* RegisterWordHintContainer(engine::SceneObject& rowTransform);
  void ShowFoundWord(const std::string& selectWord);
  engine::Vec3 GetPositionWordTile(int positionWordHintTile, const std::string& selectWord);
  int GetIndexWordHintTileContainer(const std::string& word) const;
  bool BoosterWordHintTile();

  // Rows of words in list order; a row takes words while its letters stay within 14.
  static std::vector<std::vector<std::string>> PackRows(const std::vector<WordData>& words);
  // Builds the board for these words (SetUp does it for the current level).
  void Build(const std::vector<WordData>& words);
  // The entry of a word, compared in upper case; null when the board has none.
  WordHintContainer* FindEntry(const std::string& word) const;
  // Counts board builds, so a piece still flying from an earlier board can tell it is too late.
  int BoardVersion() const { return boardVersion_; }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  int boardVersion_ = 0;
  float boardScale_ = 1.f;
  engine::Vec2 fittedArea_{-1.f, -1.f};  // the band's size at the last fit
};

}  // namespace game

#pragma once
// The word-ball field: cuts the level's unfound words into pieces, spawns one pooled ball per
// piece above the field, and offers what the selection check and the boosters do to the balls.
// It does not judge a selection (the hub does) nor keep booster stocks (BoosterManager).
// BuildField (game/app) sets rectT (the field) and wordBallContainer (the balls' parent).
#include <functional>
#include <vector>

#include "engine/math/vec.h"
#include "game/core/singleton_component.h"
#include "game/core/word_container.h"
#include "game/core/word_data.h"

namespace engine {
class SceneObject;
}

namespace game {

class WordBallObj;

class WordBallManager : public ScreenObjFrameWork::SingletonComponent<WordBallManager> {
 public:
  // A long word switches the board to three pieces when its draw is at most this.
  static constexpr float kSplit3Chance = 60.f;

  engine::SceneObject* wordBallContainer = nullptr;  // scene: parent of every ball
  std::vector<WordBallObj*> wordBallObjs;            // the pool, in order of making
  std::vector<WordBallObj*> wordBallObjsInGame;      // balls of unfound words, in spawn order
  std::vector<WordContainer> wordsInGame;            // the pieces of the board, in cut order
  engine::SceneObject* rectT = nullptr;              // the field's own rectangle

  int CountWordBallInGame() const { return static_cast<int>(wordBallObjsInGame.size()); }

  void SetUp();
  void Reset();
  void RemoveWordBallInGame(WordBallObj* wordBallObj);
  void ShuffleBalls();
  void WrongSelected(const std::vector<WordBallObj*>& wordBalls);
  void ClearSelected(const std::vector<WordBallObj*>& wordBalls);
  bool HintWordBallSelected();
  WordBallObj* RegisterWordBall();
  static float CaculatorScaleBall(int wordInLevelLength, int wordLength);
  engine::Vec3 CreatePositionWordBall() const;

  // The cut on its own: pieces of every unfound word in list order. `maxSelectedWord` starts at 2
  // and becomes 3 when a long word wins its draw (one draw per unfound word of four letters or
  // more, only from lastLevel 6 on).
  static std::vector<WordContainer> CutWords(const std::vector<WordData>& words, int lastLevel,
                                             int& maxSelectedWord);
  // The same with the draws (0 to 100) taken from `drawPercent`, so every outcome can be shown.
  static std::vector<WordContainer> CutWords(const std::vector<WordData>& words, int lastLevel,
                                             int& maxSelectedWord, const std::function<float()>& drawPercent);
  // Spawns one ball per piece (the cut's result) for a level of `wordCount` words.
  void SpawnBalls(const std::vector<WordContainer>& pieces, int wordCount);

 protected:
  void OnFirstFrame() override;
};

}  // namespace game

#pragma once
// The word-ball field: cuts the level's unfound words into pieces, spawns one pooled ball per
// piece above the field, and offers what the selection check and the boosters do to the balls.
//
// It also keeps the field's box on the real screen: the floor, the side walls and the ceiling are
// laid out from the field's rectangle (rectT) as it is now, and again whenever that rectangle
// changes size (a resized window, a safe-area refit), with the balls' spawn points moved along.
// A ball found outside the box is put back at a spawn point, with a warning. The physics world
// runs in the field's layout units (its layout scale follows the canvas's scale at the field), so
// the balls fall, roll and take the shuffle's push alike at every window size.
// It does not judge a selection (the hub does), keep booster stocks (BoosterManager) nor draw
// the balls (their template).
// BuildField (game/app) sets rectT (the field), wordBallContainer (the balls' parent) and the four
// walls (static bodies with box colliders, children of wordBallContainer).
#include <functional>
#include <vector>

#include "engine/math/vec.h"
#include "engine/ui/layout_rect.h"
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
  // Scene: the walls that hold the balls, under wordBallContainer (whose origin is the middle of
  // the field's floor).
  engine::SceneObject* floor = nullptr;
  engine::SceneObject* wallLeft = nullptr;
  engine::SceneObject* wallRight = nullptr;
  engine::SceneObject* ceiling = nullptr;
  float wallThickness = 60.f;
  // The ceiling's inner face lies this far above the field's top: spawns come 300 to 500 above
  // the top, and a shuffle push throws a resting ball up by about 350.
  float wallsAboveField = 800.f;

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
  // A spawn point: 300 to 500 above the field's top, across 70 percent of the screen's width but
  // never closer to a side wall than `radius`.
  engine::Vec3 CreatePositionWordBall(float radius = 0) const;

  // The box the balls live in, in wordBallContainer's space: floor to ceiling, wall to wall.
  engine::RectF FieldBox() const;
  // The same box in screen pixels (world space: y up, origin bottom left).
  engine::RectF FieldBoxInWorld() const;
  // Lays the walls out for the field's rectangle as it is now; the spawn points of the pooled
  // balls keep their place relative to the field's top and sides.
  void LayOutField();
  // Puts every ball in play that is outside the box back at a fresh spawn point, with a warning;
  // the number put back.
  int ReturnStrayBalls();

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
  // Follows the field's size and keeps the balls inside, before each world step.
  void OnPhysicsStep() override;

 private:
  float BallRadius(const WordBallObj& ball) const;
  // Gives the physics world the field's screen pixels per layout unit.
  void FollowLayoutScale();
  engine::Vec2 laidOutFor_{-1.f, -1.f};  // the field's size the walls were laid out for
};

}  // namespace game

/*
 * Cuts the level's unfinished words into pieces, drops one ball per piece into a walled field and
 * keeps the balls inside it. SetUp runs the chain: it clears the old board, cuts the words, tells
 * the hub the selection limit and spawns the balls. Balls are pooled: wordBallObjs holds those
 * made so far, while wordBallObjsInGame holds the ones still to be matched. Each physics step
 * follows the layout's scale and size before it looks for stray balls, so they are judged against
 * the current walls.
 */
#include "game/play/word_ball_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/math_util.h"
#include "engine/math/random.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "game/core/word_text.h"
#include "game/play/game_manager.h"
#include "game/play/word_ball_obj.h"
#include "game/presentation/animation/template_container.h"
#include "game/presentation/display/device_screen_changed.h"
#include "game/presentation/ids.h"
#include "game/presentation/popups/popup_manager.h"

namespace game {

namespace {

int Length(const std::string& word) { return word_text::Length(word); }

constexpr int MIN_LENGTH_WORD = GameManager::MIN_LENGTH_WORD;
constexpr int LEVEL_CAN_SPLIT_3_WORD = GameManager::LEVEL_CAN_SPLIT_3_WORD;
constexpr int MIN_LENGTH_SPLIT_3_WORD = GameManager::MIN_LENGTH_SPLIT_3_WORD;
constexpr int MAX_SPLIT_WORD = GameManager::MAX_SPLIT_WORD;

constexpr float kSpawnAboveMin = 300.f;
constexpr float kSpawnAboveMax = 500.f;
constexpr float kSpawnWidthShare = 0.35f;

// The rectangle and the collider hold separate sizes, so both are set; otherwise the wall would
// not stop balls where it is laid out. A missing wall is skipped.
void PlaceWall(engine::SceneObject* wall, engine::Vec2 centre, engine::Vec2 size) {
  if (!wall) return;
  wall->Rect().SetAnchoredPosition(centre);
  wall->Rect().SetSizeDelta(size);
  if (auto* box = wall->GetComponent<engine::BoxCollider>()) box->SetSize(size);
}

}  // namespace

void WordBallManager::OnFirstFrame() {
  if (!rectT) rectT = &Object();
  LayOutField();
  if (DeviceScreenChanged* watch = DeviceScreenChanged::instance) {
    // Added before any ball's own handler (balls are made later), so the walls and the spawn
    // points have followed the new size when the balls go back to their spawn points.
    engine::Handle<WordBallManager> self(this);
    watch->OnScreenChangedStart.Add([self] {
      if (WordBallManager* field = self.Get()) field->LayOutField();
    });
  }
}

void WordBallManager::OnPhysicsStep() {
  FollowLayoutScale();
  if ((rectT ? rectT : &Object())->Rect().Size() != laidOutFor_) LayOutField();
  ReturnStrayBalls();
}

// The origin is the middle of the field's bottom edge. A 1000 by 1200 field with wallsAboveField
// at 600 gives x from -500 to 500 and y from 0 to 1800, which leaves room for balls to start above
// the visible field.
engine::RectF WordBallManager::FieldBox() const {
  const engine::Vec2 size = (rectT ? rectT : &Object())->Rect().Size();
  return {-size.x / 2, 0.f, size.x, size.y + wallsAboveField};
}

engine::RectF WordBallManager::FieldBoxInWorld() const {
  const engine::RectF box = FieldBox();
  if (!wordBallContainer) return box;
  const engine::LayoutRect& space = wordBallContainer->Rect();
  const engine::Vec2 a = space.LocalToWorldPoint(box.Min()), b = space.LocalToWorldPoint(box.Max());
  // Minimum and absolute value keep the box upright with a positive size, even when the
  // container's transform mirrors an axis.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void WordBallManager::FollowLayoutScale() {
  engine::PhysicsWorld* world = GetScene().GetSystem<engine::PhysicsWorld>();
  if (world && wordBallContainer) world->SetLayoutScale(std::abs(wordBallContainer->Rect().LossyScale().x));
}

void WordBallManager::LayOutField() {
  FollowLayoutScale();
  const engine::Vec2 size = (rectT ? rectT : &Object())->Rect().Size();
  const engine::RectF box = FieldBox();
  const float t = wallThickness, w = box.width, top = box.YMax();
  // Walls lie just outside the box, with their inner faces on its edges. For w = 1000 and t = 100
  // the left wall is centred at -550 and spans -600 to -500; floor and ceiling are 1200 wide, so
  // they close the corners.
  PlaceWall(floor, {0.f, -t / 2}, {w + 2 * t, t});
  PlaceWall(wallLeft, {-(w + t) / 2, top / 2}, {t, top});
  PlaceWall(wallRight, {(w + t) / 2, top / 2}, {t, top});
  PlaceWall(ceiling, {0.f, top + t / 2}, {w + 2 * t, t});
  // Spawn points stay as far above the field's top as they were, and inside the walls; a ball in
  // play that the new box leaves outside starts again from its spawn point.
  if (laidOutFor_.y >= 0 && size != laidOutFor_) {
    // The rise is negative when the field shrinks: from 1200 to 1000 it is -200, and a spawn point
    // at 1600 moves to 1400.
    const float rise = size.y - laidOutFor_.y;
    for (WordBallObj* ball : wordBallObjs) {
      // Half the width less the radius keeps the whole ball between the walls; a ball wider than
      // the field gets 0 and so the centre.
      const float room = std::max(0.f, w / 2 - BallRadius(*ball));
      ball->fallPosition.x = engine::math::Clamp(ball->fallPosition.x, -room, room);
      ball->fallPosition.y += rise;
    }
    for (WordBallObj* ball : wordBallObjsInGame) {
      if (box.Contains(ball->Object().Rect().LocalPosition().XY())) continue;
      ball->SetPosition(ball->fallPosition);
      // Without this the ball would start its new fall with the speed it had before the move.
      if (ball->rigidbody) ball->rigidbody->SetVelocity({0.f, 0.f});
    }
  }
  // Stored last, because the block above needs the previous size. OnPhysicsStep compares against
  // it to notice the next change.
  laidOutFor_ = size;
}

// Uses the ball's current scale, so the scale must be set before this is asked. A ball without a
// circle collider counts as a point.
float WordBallManager::BallRadius(const WordBallObj& ball) const {
  const auto* circle = ball.GetComponent<engine::CircleCollider>();
  return circle ? circle->Radius() * std::abs(ball.Object().Rect().LocalScale().x) : 0.f;
}

int WordBallManager::ReturnStrayBalls() {
  const engine::RectF box = FieldBox();
  int returned = 0;
  for (WordBallObj* ball : wordBallObjsInGame) {
    // A ball on its way out (frozen by its destroy sequence) is not in the field's physics.
    if (ball->isDestroy || (ball->rigidbody && !ball->rigidbody->Simulated())) continue;
    const engine::Vec3 at = ball->Object().Rect().LocalPosition();
    // Tests the ball's centre only, so a ball that merely overlaps a wall is left alone.
    if (box.Contains(at.XY())) continue;
    engine::Log::Warning("Word ball " + ball->GetWord() + " was outside the field at (" +
                         std::to_string(static_cast<int>(at.x)) + ", " + std::to_string(static_cast<int>(at.y)) +
                         "); it goes back to a spawn point");
    ball->SetPosition(CreatePositionWordBall(BallRadius(*ball)));
    if (ball->rigidbody) ball->rigidbody->SetVelocity({0.f, 0.f});
    ++returned;
  }
  return returned;
}

std::vector<WordContainer> WordBallManager::CutWords(const std::vector<WordData>& words, int lastLevel,
                                                     int& maxSelectedWord) {
  // Supplies random percentages from 0 to 100; the other overload takes the source as a parameter,
  // so the same draws give the same cut.
  return CutWords(words, lastLevel, maxSelectedWord, [] { return engine::Random::Range(0.f, 100.f); });
}

// Cuts each unfinished word into one, two or three pieces, each carrying its word's index and its
// offset in that word. The limit starts at 2 and, once a draw raises it to 3, stays there for the
// remaining words of the level.
std::vector<WordContainer> WordBallManager::CutWords(const std::vector<WordData>& words, int lastLevel,
                                                     int& maxSelectedWord,
                                                     const std::function<float()>& drawPercent) {
  std::vector<WordContainer> pieces;
  maxSelectedWord = 2;
  for (int j = 0; j < static_cast<int>(words.size()); ++j) {
    const WordData& data = words[static_cast<std::size_t>(j)];
    // Found words are skipped but still use up an index, so j keeps pointing into wordsInLevel.
    if (data.completed) continue;
    const std::string& word = data.word;
    const int len = Length(word);
    if (len < MIN_LENGTH_WORD) {
      pieces.push_back({j, false, 0, word});
      continue;
    }
    // The first piece is cut with the limit as it stands, before this word's own draw.
    const int a = len / maxSelectedWord;
    pieces.push_back({j, true, 0, word_text::Slice(word, 0, a)});
    if (lastLevel > LEVEL_CAN_SPLIT_3_WORD) {
      // Drawn before the length is checked, so a word too short for three pieces uses up a draw as
      // well.
      const float r = drawPercent();
      if (len >= MIN_LENGTH_SPLIT_3_WORD && r <= kSplit3Chance) maxSelectedWord = MAX_SPLIT_WORD;
    }
    // Seven letters with the limit at 2 give a = 3. If the draw raises the limit, b = 4 / 2 = 2
    // and c = 2, so 3+2+2; otherwise b = 4 and c = 0, so 3+4. A later five-letter word under limit
    // 3 becomes 1+2+2.
    const int b = (len - a) / (maxSelectedWord == MAX_SPLIT_WORD ? 2 : 1);
    pieces.push_back({j, false, a, word_text::Slice(word, a, b)});
    const int c = len - a - b;
    if (c >= 1) pieces.push_back({j, false, a + b, word_text::Slice(word, a + b)});
  }
  return pieces;
}

void WordBallManager::SetUp() {
  Reset();
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  int maxSelected = 2;
  const auto& words = gm->GetCurrentLevelData().wordsInLevel;
  wordsInGame = CutWords(words, gm->GetDataInGame().lastLevel, maxSelected);
  gm->SetMaxSelectedWord(maxSelected);
  // The count includes words already found, so a level resumed halfway gets the same ball scale as
  // a fresh one.
  SpawnBalls(wordsInGame, static_cast<int>(words.size()));
  if (gm->GetDataInGame().lastLevel == 1) PopupManager::Show(ids::kHelpPopup);
}

void WordBallManager::SpawnBalls(const std::vector<WordContainer>& pieces, int wordCount) {
  for (const WordContainer& piece : pieces) {
    // When no ball can be had, spawning stops and the remaining pieces get none.
    WordBallObj* ball = RegisterWordBall();
    if (!ball) return;
    const float scale = CaculatorScaleBall(wordCount, Length(piece.word));
    // The scale comes first because BallRadius reads it for the spawn position below.
    ball->Object().Rect().SetLocalScale({scale, scale, scale});
    ball->SetUp(piece);
    ball->SetPosition(CreatePositionWordBall(BallRadius(*ball)));
    wordBallObjsInGame.push_back(ball);
  }
}

// Balls are switched off, not destroyed; RegisterWordBall hands them out again for the next board.
void WordBallManager::Reset() {
  wordBallObjsInGame.clear();
  wordsInGame.clear();
  for (WordBallObj* ball : wordBallObjs) ball->Object().SetActive(false);
}

// Takes the ball off the in-play list only. It stays active and in the pool, so its destroy
// sequence can still run; a ball not on the list changes nothing.
void WordBallManager::RemoveWordBallInGame(WordBallObj* wordBallObj) {
  auto it = std::find(wordBallObjsInGame.begin(), wordBallObjsInGame.end(), wordBallObj);
  if (it != wordBallObjsInGame.end()) wordBallObjsInGame.erase(it);
}

void WordBallManager::ShuffleBalls() {
  for (WordBallObj* ball : wordBallObjsInGame) ball->jump = true;
}

void WordBallManager::WrongSelected(const std::vector<WordBallObj*>& wordBalls) {
  for (WordBallObj* ball : wordBalls) ball->WrongSelected();
}

void WordBallManager::ClearSelected(const std::vector<WordBallObj*>& wordBalls) {
  for (WordBallObj* ball : wordBalls) ball->OnEventClicked();
}

// Reveals one first piece per call, in spawn order, and returns false when no first piece in play
// is left without a hint.
bool WordBallManager::HintWordBallSelected() {
  for (WordBallObj* ball : wordBallObjsInGame) {
    if (ball->first && !ball->isShowHint) {
      ball->ShowHint();
      return true;
    }
  }
  return false;
}

WordBallObj* WordBallManager::RegisterWordBall() {
  for (WordBallObj* ball : wordBallObjs) {
    if (!ball->Object().ActiveInHierarchy()) {
      // Activated at once, so the next call does not pick the same ball.
      ball->Object().SetActive(true);
      return ball;
    }
  }
  TemplateContainer* templates = TemplateContainer::Instance();
  if (!templates || !templates->wordBallObjTemplate || !wordBallContainer) return nullptr;
  engine::SceneObject& made = templates->wordBallObjTemplate.Make(GetScene(), wordBallContainer);
  made.SetActive(true);
  auto* ball = made.GetComponent<WordBallObj>();
  if (!ball) return nullptr;
  // Only a newly made ball is added here; a reused one is already in the pool.
  wordBallObjs.push_back(ball);
  return ball;
}

// The scale grows with the piece's length. One word gives factor 0.8, two to eight give 0.7 and
// more than eight give 0.5, so a three-letter piece is scaled 2.1 in a five-word level and 1.5 in
// a ten-word one.
float WordBallManager::CaculatorScaleBall(int wordInLevelLength, int wordLength) {
  const float inverse = wordInLevelLength > 0 ? 1.f / static_cast<float>(wordInLevelLength) : 1.f;
  const float factor = wordInLevelLength > 8 ? engine::math::Clamp(inverse, 0.5f, 0.7f)
                                             : engine::math::Clamp(inverse, 0.7f, 0.8f);
  return factor * static_cast<float>(wordLength);
}

engine::Vec3 WordBallManager::CreatePositionWordBall(float radius) const {
  // The screen's width in layout units: taking pixels as units would throw balls past the walls
  // of a wide window, or bunch them on a small one.
  float width = engine::Canvas::kReferenceWidth;
  if (const engine::Canvas* canvas = engine::Canvas::Find(Object())) width = canvas->Rect().Width();
  const engine::RectF box = FieldBox();
  // The narrower bound wins: with a screen width of 1000, a field of 900 and a radius of 120, it
  // is min(350, 330) = 330 to either side. The floor of 0 puts an oversized ball in the centre.
  const float half = std::max(0.f, std::min(kSpawnWidthShare * width, box.width / 2 - radius));
  // FieldBox includes the room above the field, so this takes it off again to get the visible top.
  const float h = box.height - wallsAboveField;
  const float x = engine::Random::Range(-half, half);
  // The cap keeps the ball under the ceiling: with h = 1200, the ceiling at 1800 and a radius of
  // 120, a draw of 1700 becomes 1680.
  const float y = std::min(engine::Random::Range(h + kSpawnAboveMin, h + kSpawnAboveMax), box.YMax() - radius);
  return {x, y, 0};
}

}  // namespace game

#pragma once
// One ball of the word-ball field: a physics ball that carries one word piece. A tap toggles its
// selection; it keeps its text and picture upright as it rolls, takes the shuffle push, shows the
// first-piece hint, and when its word is found flies its piece to the board and returns to the pool.
#include <string>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "game/core/word_container.h"

namespace engine {
class AnimationPlayer;
class Collider;
class Image;
class LayoutRect;
class ParticleEffect;
class PhysicsBody;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class WordBallObj : public engine::Component {
 public:
  // Template parts.
  engine::Image* ballImage = nullptr;  // its first child shows the selection picture
  engine::Text* wordText = nullptr;
  std::string ballNormal;
  std::string ballSelected;
  engine::SceneObject* effectCircleHint = nullptr;
  engine::ParticleEffect* effectShowHint = nullptr;
  engine::AnimationPlayer* shake = nullptr;

  bool jump = false;       // a shuffle push waits for the next physics step
  bool isDestroy = false;  // found, frozen or fading out: taps are ignored
  int wordPosition = 0;
  int positionWordHintTile = 0;
  bool selected = false;
  engine::LayoutRect* rectT = nullptr;
  engine::PhysicsBody* rigidbody = nullptr;
  engine::Collider* collider = nullptr;
  bool isTrigger = false;  // the three references above are cached
  float angle = 1;
  float resultAngle = 1;
  float scaleOrigin = 1;
  bool first = false;
  bool isShowHint = false;
  engine::Vec3 fallPosition{};

  // Push force: up, and to the left by a draw in this range.
  static constexpr float kPushUp = 700.f;
  static constexpr float kPushLeftMin = -400.f;
  static constexpr float kPushLeftMax = -200.f;

  const std::string& GetWord() const;
  bool CanShowHint() const { return first && !isShowHint; }
  int PositionWordInLevel() const { return wordPosition; }

  void SetUp(const WordContainer& wordContainer);
  void SetPosition(engine::Vec3 position);
  void OnEventClicked();
  void WrongSelected();
  void ShowHint();
  void DestroyBall(const std::string& selectWord);
  void Jump() { jump = true; }
  void RemoveSelected() { OnEventClicked(); }
  void SetPositionWordInLevel(int index) { wordPosition = index; }

 protected:
  void OnFirstFrame() override;
  void OnPhysicsStep() override;

 private:
  void SetSelectionPicture(const std::string& picture);
  // Counter-rotates the text and picture against the ball's rotation (steps 2 to 4 of a physics step).
  void TurnUpright();
  void ScaleTo(float scale, float duration);
  void FadeAndShrink(const std::string& selectWord);
};

}  // namespace game

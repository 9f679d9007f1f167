#include "game/play/word_ball_obj.h"

#include "engine/anim/animation_player.h"
#include "engine/anim/particle_effect.h"
#include "engine/math/math_util.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/log/log.h"
#include "engine/ui/text.h"
#include "engine/ui/visibility_group.h"
#include "game/play/game_manager.h"
#include "game/core/timer.h"
#include "game/play/word_hint_tile_manager.h"
#include "game/presentation/animation/effect_manager.h"
#include "game/presentation/animation/text_move_effect.h"
#include "game/presentation/animation/ui_animation.h"
#include "game/presentation/display/device_screen_changed.h"
#include "game/presentation/sound/sound_manager.h"

namespace game {

namespace {

constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.1f;
constexpr float kFreezeSeconds = 0.4f;
constexpr float kFadeSeconds = 0.35f;
constexpr float kLeaveSeconds = 0.2f;
constexpr float kRingDelay = 0.2f;

const std::string kNoWord;

}  // namespace

const std::string& WordBallObj::GetWord() const { return wordText ? wordText->GetText() : kNoWord; }

void WordBallObj::OnFirstFrame() {
  if (DeviceScreenChanged* watch = DeviceScreenChanged::instance) {
    // Never removed: the ball lives as long as the field's pool, and the handle reads none after.
    engine::Handle<WordBallObj> self(this);
    watch->OnScreenChangedStart.Add([self] {
      if (WordBallObj* ball = self.Get()) ball->SetPosition(ball->fallPosition);
    });
  }
}

void WordBallObj::SetUp(const WordContainer& wordContainer) {
  // A ball put away in the middle of a pulse or of its fade must not carry it into the new board.
  UIAnimation::DestroyAllAnimations(Object());
  if (auto* group = GetComponent<engine::VisibilityGroup>()) group->SetAlpha(1.f);
  isShowHint = false;
  // A reused ball must not show the mark of the board it last played on.
  if (effectCircleHint) effectCircleHint->SetActive(false);
  if (effectShowHint) effectShowHint->Object().SetActive(false);
  first = wordContainer.ballFirst;
  wordPosition = wordContainer.index;
  if (wordText) wordText->SetText(wordContainer.word);
  positionWordHintTile = wordContainer.startPosition;
  selected = false;
  SetSelectionPicture(ballNormal);
  isDestroy = false;
  if (isTrigger) {
    if (collider) collider->SetColliderEnabled(true);
    if (rigidbody) rigidbody->SetSimulated(true);
  } else {
    collider = GetComponent<engine::Collider>();
    rectT = &Object().Rect();
    rigidbody = GetComponent<engine::PhysicsBody>();
    isTrigger = true;
    if (rigidbody) {
      // The step turns the ball after the hook above has set its face upright; setting it again
      // once the step is written back keeps it upright where it is drawn, on the raster's cheap
      // upright path instead of turned by one step's rotation.
      engine::Handle<WordBallObj> self(this);
      rigidbody->OnWrittenBack.Add([self] {
        if (WordBallObj* ball = self.Get()) ball->TurnUpright();
      });
    }
  }
  scaleOrigin = Object().Rect().LocalScale().x;
}

void WordBallObj::SetPosition(engine::Vec3 position) {
  fallPosition = position;
  Object().Rect().SetAnchoredPosition(position.XY());
}

void WordBallObj::SetSelectionPicture(const std::string& picture) {
  if (!ballImage || ballImage->Object().ChildCount() == 0) return;
  if (auto* image = ballImage->Object().Child(0)->GetComponent<engine::Image>()) image->SetPicture(picture);
}

void WordBallObj::ScaleTo(float scale, float duration) {
  UIAnimation::ScaleX(Object(), scale, duration)->Play();
  UIAnimation::ScaleY(Object(), scale, duration)->Play();
}

void WordBallObj::OnEventClicked() {
  GameManager* gm = GameManager::instance;
  // A ball of the board that is about to go would be judged against the next level's words.
  if (isDestroy || (gm && gm->IsBoardBuilding())) return;
  selected = !selected;
  ScaleTo(selected ? scaleOrigin * kPulseScale : scaleOrigin, kPulseSeconds);
  SetSelectionPicture(selected ? ballSelected : ballNormal);
  if (selected) {
    SoundManager::SoundPlayOneShot("ball_selected");
    if (gm) gm->ShowWord(this);
  } else {
    SoundManager::SoundPlayOneShot("ball_deselected");
    if (gm) gm->RemoveWord(this);
  }
  if (gm && gm->GetDataInGame().IsVerbOn) gm->SelectionHaptic();
}

void WordBallObj::WrongSelected() {
  if (shake) shake->Play();
  OnEventClicked();
}

void WordBallObj::OnPhysicsStep() {
  if (jump && rigidbody) {
    rigidbody->AddForceForOneStep({engine::Random::Range(kPushLeftMin, kPushLeftMax), kPushUp});
  }
  jump = false;
  TurnUpright();
}

void WordBallObj::TurnUpright() {
  const float z = Object().Rect().LocalRotation();
  const float signedZ = z > 180.f ? z - 360.f : z;
  resultAngle = -signedZ * angle;
  if (wordText) wordText->Object().Rect().SetLocalRotation(resultAngle);
  if (ballImage) ballImage->Object().Rect().SetLocalRotation(resultAngle);
}

void WordBallObj::ShowHint() {
  isShowHint = true;
  if (effectShowHint) {
    effectShowHint->Object().SetActive(true);
    effectShowHint->Play();
  }
  engine::Handle<WordBallObj> self(this);
  Timer::Schedule(this, kRingDelay, [self] {
    if (self && self->effectCircleHint) self->effectCircleHint->SetActive(true);
  });
}

void WordBallObj::DestroyBall(const std::string& selectWord) {
  // Found: a tap during the freeze would put its piece back into the selection.
  isDestroy = true;
  if (collider) collider->SetColliderEnabled(false);
  if (rigidbody) rigidbody->SetSimulated(false);
  if (effectCircleHint) effectCircleHint->SetActive(false);
  if (effectShowHint) effectShowHint->Object().SetActive(false);
  engine::Handle<WordBallObj> self(this);
  Timer::Schedule(this, kFreezeSeconds, [self, selectWord] {
    if (self) self->FadeAndShrink(selectWord);
  });
}

void WordBallObj::FadeAndShrink(const std::string& selectWord) {
  UIAnimation::Alpha(Object(), 0.f, kFadeSeconds)->Play();
  ScaleTo(0.f, kFadeSeconds);
  if (EffectManager* effects = EffectManager::Instance()) {
    if (TextMoveEffect* flying = effects->RegisterTextMove()) {
      WordHintTileManager* board = WordHintTileManager::Instance();
      const engine::Vec3 target =
          board ? board->GetPositionWordTile(positionWordHintTile, selectWord) : Object().Rect().WorldPosition();
      const int boardVersion = board ? board->BoardVersion() : 0;
      flying->Move(GetWord(), target, Object().Rect().WorldPosition(), [selectWord, boardVersion] {
        WordHintTileManager* tiles = WordHintTileManager::Instance();
        if (!tiles) return;
        // A piece that lands on a newer board must not reveal that board's entry of the same word.
        if (tiles->BoardVersion() != boardVersion) {
          engine::Log::Info("A piece of " + selectWord + " landed after its board was replaced");
          return;
        }
        tiles->ShowFoundWord(selectWord);
      });
    }
  }
  engine::Handle<WordBallObj> self(this);
  // Two steps, as the sequence is timed: the fade ends at 0.75 s, the ball leaves at 0.95 s.
  Timer::Schedule(this, kFadeSeconds, [self] {
    if (!self) return;
    Timer::Schedule(self.Get(), kLeaveSeconds, [self] {
      if (self) self->Object().SetActive(false);
    });
  });
}

}  // namespace game

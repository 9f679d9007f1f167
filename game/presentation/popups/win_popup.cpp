#include "game/presentation/popups/reward_video_request.h"
#include "game/presentation/popups/win_popup.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/animation_player.h"
#include "engine/anim/particle_effect.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/play/game_manager.h"
#include "game/core/timer.h"
#include "game/presentation/animation/effect_manager.h"
#include "game/presentation/animation/gold_move_effect.h"
#include "game/presentation/animation/ui_animation.h"
#include "game/presentation/ids.h"
#include "game/presentation/popups/toast.h"
#include "game/presentation/screens/screen_obj_manager.h"
#include "game/presentation/screens/theme_item.h"
#include "game/presentation/sound/sound_manager.h"
#include "game/services/ads/mobile_ads_manager.h"

namespace game {

namespace {


std::string Ratio(int n, int goal) { return std::to_string(n) + "/" + std::to_string(goal); }

float Fraction(int n, int goal) { return goal == 0 ? 0.f : static_cast<float>(n) / static_cast<float>(goal); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

// The hub while it is still part of the scene (not at the scene's teardown).
GameManager* LiveHub() {
  GameManager* hub = GameManager::instance;
  if (!hub || hub->IsBeingDestroyed() || hub->Object().IsBeingDestroyed()) return nullptr;
  return hub;
}

}  // namespace

void WinPopup::OnShowing(const Data& inData) {
  GameManager* hub = GameManager::instance;
  if (!hub) return;
  DataInGame& data = hub->GetDataInGame();
  LevelData& level = hub->GetCurrentLevelData();
  const auto& tiles = hub->GetThemeItems();

  if (backGroundNext) backGroundNext->Object().SetActive(false);
  themeIndex = data.lastLevel / 10 + 1;
  if (themeIndex > static_cast<int>(tiles.size()) - 1) {
    if (themeSliderObj) themeSliderObj->SetActive(false);
    updateTheme = false;
  }
  SoundManager::SoundPlayOneShot("complete_level");
  VisibleButtonDaily(true);
  if (rewardPoint) rewardPoint->SetActive(true);

  if (progressSlider) progressSlider->SetFillAmount(Fraction(data.ProgressEarnReward, hub->COMPLETED_STAGES_EARN_GOLD));
  if (updateTheme && progressSliderTheme)
    progressSliderTheme->SetFillAmount(Fraction(data.ProgressEarnTheme, hub->COMPLETED_STAGES_EARN_BACKGROUND));

  const int words = static_cast<int>(level.wordsInLevel.size());
  hub->SetGameScore(hub->GetGameScore() + words);
  StartRoutine(AnimateScore(hub->GetGameScore() - words, hub->GetGameScore(), kScoreDelay));

  const bool firstCompletion = !level.IsLevelCompleted();
  if (firstCompletion) {
    data.lastLevel += 1;
    data.ProgressEarnReward += 1;
    data.ProgressEarnTheme += 1;
    hub->SaveData(true);
  }
  if (data.ProgressEarnTheme == hub->COMPLETED_STAGES_EARN_BACKGROUND) themeIndex -= 1;
  if (updateTheme && bkgTheme && themeIndex >= 0 && themeIndex < static_cast<int>(tiles.size()))
    bkgTheme->SetPicture(tiles[themeIndex]->GetThemeData().theme);

  if (progressText) progressText->SetText(Ratio(data.ProgressEarnReward, hub->COMPLETED_STAGES_EARN_GOLD));
  if (updateTheme && progressTextTheme)
    progressTextTheme->SetText(Ratio(data.ProgressEarnTheme, hub->COMPLETED_STAGES_EARN_BACKGROUND));
  CurrentFillAmount = Fraction(data.ProgressEarnReward, hub->COMPLETED_STAGES_EARN_GOLD);
  CurrentThemeFillAmount = Fraction(data.ProgressEarnTheme, hub->COMPLETED_STAGES_EARN_BACKGROUND);

  milestonesPending_ = true;
  StartRoutine(AnimationProgressSlider());

  if (progressSliderObj) progressSliderObj->SetActive(!level.IsLevelCompleted());
  const bool daily = hub->GetDailyChallengeMode();
  if (dailyWinObj) dailyWinObj->SetActive(daily);
  if (normalWinObj) normalWinObj->SetActive(!daily);
  level.Save();

  engine::Handle<WinPopup> self(this);
  Timer::Schedule(this, kEffectsDelay, [self] {
    if (!self) return;
    for (engine::ParticleEffect* effect : {self->effWin1, self->effWin2}) {
      if (!effect) continue;
      effect->Object().SetActive(true);
      effect->Play();
    }
    if (GameManager::instance) GameManager::instance->ShowInterstitialAdBaseOnTime();
  });

  Popup::OnShowing(inData);
  isEndEffect = false;
  EffectIn();
}

engine::Routine WinPopup::AnimateScore(int fromScoreAmount, int toScoreAmount, float startDelay) {
  co_await engine::WaitSeconds(startDelay);
  for (int i = 1; i <= toScoreAmount - fromScoreAmount; ++i) {
    if (ScoreText) ScoreText->SetText(std::to_string(fromScoreAmount + i));
    co_await engine::WaitSeconds(kScoreStep);
  }
}

engine::Routine WinPopup::AnimationProgressSlider() {
  co_await engine::WaitSeconds(kBarsDelay);
  float time = 0;
  while (time <= kBarsDuration) {
    time += Time().DeltaTime();
    if (progressSlider) progressSlider->SetFillAmount(MoveTowards(progressSlider->FillAmount(), CurrentFillAmount, kBarStep));
    if (progressSliderTheme)
      progressSliderTheme->SetFillAmount(
          MoveTowards(progressSliderTheme->FillAmount(), CurrentThemeFillAmount, kBarStep));
    co_await engine::WaitEndOfFrame();
  }
  milestonesPending_ = false;
  PayCoinMilestone(true);
  PayThemeMilestone(true);
  if (progressSlider) progressSlider->SetFillAmount(CurrentFillAmount);
  if (progressSliderTheme) progressSliderTheme->SetFillAmount(CurrentThemeFillAmount);
}

void WinPopup::PayCoinMilestone(bool animate) {
  GameManager* hub = LiveHub();
  if (!hub) return;
  DataInGame& data = hub->GetDataInGame();
  if (data.ProgressEarnReward != hub->COMPLETED_STAGES_EARN_GOLD) return;
  data.ProgressEarnReward = 0;
  hub->SaveData(false);
  const int perCoin = hub->GOLD_REWARD_COMPLETED_WORD / 10;
  if (animate) {
    if (rewardPoint) rewardPoint->SetActive(false);
    StartRoutine(EarnRewardGold(10, perCoin, rewardPoint));
  } else {
    hub->UpdateGold(perCoin * 10, false);
  }
}

void WinPopup::PayThemeMilestone(bool animate) {
  GameManager* hub = LiveHub();
  if (!hub || !updateTheme) return;
  DataInGame& data = hub->GetDataInGame();
  if (data.ProgressEarnTheme != hub->COMPLETED_STAGES_EARN_BACKGROUND) return;
  const auto& tiles = hub->GetThemeItems();
  if (themeIndex < 0 || themeIndex >= static_cast<int>(tiles.size())) return;
  data.ProgressEarnTheme = 0;
  ThemeItem* tile = tiles[themeIndex];
  tile->UnlockedTheme();
  const int position = tile->GetThemeData().position;
  if (animate) {
    const auto& pictures = hub->GetThemesSprite();
    if (backGroundNext) {
      if (themeIndex < static_cast<int>(pictures.size())) backGroundNext->SetPicture(pictures[themeIndex]);
      backGroundNext->Object().SetActive(true);
    }
    if (bkgThemeAnim) bkgThemeAnim->Play();
    if (bkgTheme && themeIndex + 1 < static_cast<int>(tiles.size()))
      bkgTheme->SetPicture(tiles[themeIndex + 1]->GetThemeData().theme);
    if (backGroundNext) UIAnimation::Alpha(backGroundNext->Object(), 1.f, 0.4f)->Play();
    themeChangePending_ = true;
    themeChangePosition_ = position;
    engine::Handle<WinPopup> self(this);
    Timer::Schedule(this, 0.4f, [self, position] {
      if (!self) return;
      self->themeChangePending_ = false;
      if (GameManager::instance) GameManager::instance->ChangeTheme(position);
    });
  } else {
    hub->ChangeTheme(position);
  }
  hub->SaveData(false);
}

engine::Routine WinPopup::EarnRewardGold(int numberCoin, int valueOneCoin, engine::SceneObject* position) {
  coinsOwed_ += numberCoin * valueOneCoin;
  const engine::Vec3 from = position ? position->Rect().WorldPosition() : engine::Vec3{};
  for (int i = 0; i < numberCoin; ++i) {
    coinsOwed_ -= valueOneCoin;
    if (GameManager* hub = GameManager::instance) hub->LaunchCoin(from, valueOneCoin);
    co_await engine::WaitSeconds(kCoinGap);
  }
}

void WinPopup::OnDisable() {
  // Closing the popup before its bars finish must not lose what the win reached.
  if (milestonesPending_) {
    milestonesPending_ = false;
    PayCoinMilestone(false);
    PayThemeMilestone(false);
  }
  GameManager* hub = LiveHub();
  if (themeChangePending_) {
    themeChangePending_ = false;
    if (hub) hub->ChangeTheme(themeChangePosition_);
  }
  if (coinsOwed_ > 0 && hub) hub->UpdateGold(coinsOwed_, false);
  coinsOwed_ = 0;
}

void WinPopup::VisibleButtonDaily(bool visible) {
  if (btn_x2Reward) btn_x2Reward->SetInteractable(visible);
  if (btn_noTks) btn_noTks->SetInteractable(visible);
}

void WinPopup::EffectIn() {
  const bool daily = GameManager::instance && GameManager::instance->GetDailyChallengeMode();
  _groupButton = daily ? _groupButtonDaily : _groupButtonNormal;
  for (engine::SceneObject* button : _groupButton)
    if (button) button->Rect().SetLocalScale({0, 0, 1});
  for (std::size_t i = 0; i < _groupButton.size(); ++i) {
    engine::SceneObject* button = _groupButton[i];
    if (!button) continue;
    const float delay = i == 0 ? 0.2f : 0.5f + 0.45f * static_cast<float>(i);
    auto tween = engine::TweenRunner::ScaleTo(*button, {1, 1, 1}, 0.45f);
    tween->SetDelay(delay).SetEase(engine::Ease::OutBack, engine::kBackOvershoot);
    if (_groupButton.size() >= 2 && i + 1 == _groupButton.size()) {
      engine::Handle<WinPopup> self(this);
      tween->OnComplete([self] {
        if (self) self->isEndEffect = true;
      });
    }
  }
}

void WinPopup::DeactivateWinEffects() {
  for (engine::ParticleEffect* effect : {effWin1, effWin2})
    if (effect) effect->Object().SetActive(false);
}

void WinPopup::OnEventNextLevel() {
  DeactivateWinEffects();
  if (GameManager::instance) GameManager::instance->PlayGameLastLevel();
}

void WinPopup::GoToMenuAndHide() {
  engine::Handle<WinPopup> self(this);
  Timer::Schedule(this, kToMenuDelay, [self] {
    if (!self) return;
    if (ScreenObjManager* screens = ScreenObjManager::Instance()) screens->Show(ids::kMenuScreen);
    self->Hide(false);
  });
}

void WinPopup::OnEarnReward() {
  VisibleButtonDaily(false);
  DeactivateWinEffects();
  if (GameManager* hub = GameManager::instance) StartRoutine(EarnRewardGold(10, hub->GOLD_REWARD_DAILY / 10, noTksPoint));
  GoToMenuAndHide();
}

void WinPopup::OnEarnx2Reward() {
  DeactivateWinEffects();
  RequestRewardVideo(this);
}

void WinPopup::OnRewardAdGranted(const std::string&, double) {
  if (GameManager* hub = GameManager::instance)
    StartRoutine(EarnRewardGold(10, 2 * hub->GOLD_REWARD_DAILY / 10, x2RewardPoint));
  VisibleButtonDaily(false);
  GoToMenuAndHide();
}

}  // namespace game

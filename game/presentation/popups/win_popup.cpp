/*
 * Presents a win taken from the game manager: the score counts up, the bars move from their old
 * values to the new ones, and then the milestones show as flying coins and a theme change. Coins
 * are paid before they fly; coinsToShow_ holds what the counter still lacks, EarnRewardGold lowers
 * it coin by coin and OnDisable shows the rest. Pending milestones and daily coins are cleared as
 * they are used, so a win shows each once. The daily buttons fly the daily coins, doubled after a
 * reward video, and lead to the menu.
 */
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

// A goal of 0 gives an empty bar instead of a division by zero; 3 of 10 gives 0.3.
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
  const GameManager::WinResult win = hub->TakeWin();
  const auto& tiles = hub->GetThemeItems();
  const int goldGoal = hub->COMPLETED_STAGES_EARN_GOLD;
  const int themeGoal = hub->COMPLETED_STAGES_EARN_BACKGROUND;

  if (backGroundNext) backGroundNext->Object().SetActive(false);
  themeIndex = win.themeIndex;
  if (!win.themeBar) {
    if (themeSliderObj) themeSliderObj->SetActive(false);
    updateTheme = false;
  }
  SoundManager::SoundPlayOneShot("complete_level");
  // A claim turns these buttons off, so each showing turns them on again.
  VisibleButtonDaily(true);
  if (rewardPoint) rewardPoint->SetActive(true);

  // The bars start where they stood before this win.
  if (progressSlider) progressSlider->SetFillAmount(Fraction(win.rewardProgressBefore, goldGoal));
  if (updateTheme && progressSliderTheme)
    progressSliderTheme->SetFillAmount(Fraction(win.themeProgressBefore, themeGoal));

  StartRoutine(AnimateScore(win.scoreBefore, win.score, kScoreDelay));

  if (updateTheme && bkgTheme && themeIndex >= 0 && themeIndex < static_cast<int>(tiles.size()))
    bkgTheme->SetPicture(tiles[themeIndex]->GetThemeData().theme);

  if (progressText) progressText->SetText(Ratio(win.rewardProgress, goldGoal));
  if (updateTheme && progressTextTheme) progressTextTheme->SetText(Ratio(win.themeProgress, themeGoal));
  // Only the targets are set here; AnimationProgressSlider moves the bars to them, while the texts
  // above show the new counts at once.
  CurrentFillAmount = Fraction(win.rewardProgress, goldGoal);
  CurrentThemeFillAmount = Fraction(win.themeProgress, themeGoal);

  // The milestones are in the record already; the bars reach them before they show.
  milestoneCoins_ = win.milestoneCoins;
  dailyCoins_ = win.dailyCoins;
  // The win has paid these coins, but the counter does not show them yet: 50 for the milestone and
  // 20 for the day add 70 here.
  coinsToShow_ += win.milestoneCoins + win.dailyCoins;
  themeMilestone_ = win.themeMilestone;
  themeMilestonePosition_ = win.themePosition;
  StartRoutine(AnimationProgressSlider());

  if (progressSliderObj) progressSliderObj->SetActive(win.firstCompletion);
  const bool daily = hub->GetDailyChallengeMode();
  if (dailyWinObj) dailyWinObj->SetActive(daily);
  if (normalWinObj) normalWinObj->SetActive(!daily);

  engine::Handle<WinPopup> self(this);
  Timer::Schedule(this, kEffectsDelay, [self] {
    if (!self) return;
    for (engine::ParticleEffect* effect : {self->effWin1, self->effWin2}) {
      if (!effect) continue;
      // Leaving through a button deactivates the effects' objects, so they are activated again
      // before playing.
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
  // From 120 to 123 it shows 121, 122 and 123; with no gain the loop does not run and the text is
  // left alone.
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
  ShowCoinMilestone();
  ShowThemeMilestone(true);
  // Sets the exact targets, in case the steps did not cover the whole distance in time.
  if (progressSlider) progressSlider->SetFillAmount(CurrentFillAmount);
  if (progressSliderTheme) progressSliderTheme->SetFillAmount(CurrentThemeFillAmount);
}

void WinPopup::ShowCoinMilestone() {
  GameManager* hub = LiveHub();
  if (!hub || milestoneCoins_ <= 0) return;
  // Cleared before the coins start, so a second call for the same win does nothing. The hidden
  // rewardPoint still gives the flight its starting position.
  milestoneCoins_ = 0;
  if (rewardPoint) rewardPoint->SetActive(false);
  StartRoutine(EarnRewardGold(10, hub->GOLD_REWARD_COMPLETED_WORD / 10, rewardPoint));
}

void WinPopup::ShowThemeMilestone(bool animate) {
  GameManager* hub = LiveHub();
  if (!hub || !themeMilestone_) return;
  themeMilestone_ = false;
  const int position = themeMilestonePosition_;
  const auto& tiles = hub->GetThemeItems();
  // With no animation wanted, no theme bar or no tile for the index, the theme changes at once, so
  // the unlocked theme is applied even when nothing can be shown.
  if (!animate || !updateTheme || themeIndex < 0 || themeIndex >= static_cast<int>(tiles.size())) {
    hub->ChangeTheme(position);
    return;
  }
  const auto& pictures = hub->GetThemesSprite();
  if (backGroundNext) {
    if (themeIndex < static_cast<int>(pictures.size())) backGroundNext->SetPicture(pictures[themeIndex]);
    backGroundNext->Object().SetActive(true);
  }
  if (bkgThemeAnim) bkgThemeAnim->Play();
  // The bar's picture moves on to the following theme; at the last tile there is none, and the
  // picture stays.
  if (bkgTheme && themeIndex + 1 < static_cast<int>(tiles.size()))
    bkgTheme->SetPicture(tiles[themeIndex + 1]->GetThemeData().theme);
  if (backGroundNext) UIAnimation::Alpha(backGroundNext->Object(), 1.f, 0.4f)->Play();
  // The theme itself changes only after the 0.4 s fade. Until then this flag and the position let
  // OnDisable apply the change if the popup closes first.
  themeChangePending_ = true;
  themeChangePosition_ = position;
  engine::Handle<WinPopup> self(this);
  Timer::Schedule(this, 0.4f, [self, position] {
    if (!self) return;
    self->themeChangePending_ = false;
    if (GameManager::instance) GameManager::instance->ChangeTheme(position);
  });
}

void WinPopup::ShowDailyReward(bool doubled, engine::SceneObject* position) {
  constexpr int kCoins = GameManager::kCoinsPerFlight;
  GameManager* hub = GameManager::instance;
  int coins = dailyCoins_;
  // Taken and cleared at once, so the daily coins are claimed once per win, whichever button asks.
  dailyCoins_ = 0;
  if (!hub || coins <= 0) return;
  if (doubled) {
    // x2 pays twice the reward in all: the win paid it once.
    const int more = hub->PayRewardGold(kCoins * (2 * hub->GOLD_REWARD_DAILY / kCoins) - coins);
    coins += more;
    coinsToShow_ += more;
  }
  if (!Object().ActiveInHierarchy()) {
    hub->ShowPaidGold(coinsToShow_, false);  // closed meanwhile: nothing left to fly them
    coinsToShow_ = 0;
    return;
  }
  StartRoutine(EarnRewardGold(kCoins, coins / kCoins, position));
}

engine::Routine WinPopup::EarnRewardGold(int numberCoin, int valueOneCoin, engine::SceneObject* position) {
  const engine::Vec3 from = position ? position->Rect().WorldPosition() : engine::Vec3{};
  for (int i = 0; i < numberCoin; ++i) {
    // Taken off before the launch, so a coin in flight is no longer owed. If the popup closes
    // after 4 of 10 coins worth 5 each, OnDisable finds 30 left and does not count the flown 20
    // again.
    coinsToShow_ -= valueOneCoin;
    if (GameManager* hub = GameManager::instance) hub->LaunchPaidCoin(from, valueOneCoin);
    co_await engine::WaitSeconds(kCoinGap);
  }
}

void WinPopup::OnDisable() {
  // Closed early: everything is paid already; apply what the win unlocked and show the coins.
  milestoneCoins_ = 0;
  dailyCoins_ = 0;
  // A theme milestone is either not shown yet, and applied here, or inside its fade, and applied
  // by the pending check below.
  ShowThemeMilestone(false);
  GameManager* hub = LiveHub();
  if (themeChangePending_) {
    themeChangePending_ = false;
    if (hub) hub->ChangeTheme(themeChangePosition_);
  }
  if (coinsToShow_ > 0 && hub) hub->ShowPaidGold(coinsToShow_, false);
  coinsToShow_ = 0;
}

// The buttons stay drawn; only whether they take a tap changes.
void WinPopup::VisibleButtonDaily(bool visible) {
  if (btn_x2Reward) btn_x2Reward->SetInteractable(visible);
  if (btn_noTks) btn_noTks->SetInteractable(visible);
}

void WinPopup::EffectIn() {
  const bool daily = GameManager::instance && GameManager::instance->GetDailyChallengeMode();
  _groupButton = daily ? _groupButtonDaily : _groupButtonNormal;
  // All are shrunk to nothing first, so none is seen at full size while it waits for its delay.
  for (engine::SceneObject* button : _groupButton)
    if (button) button->Rect().SetLocalScale({0, 0, 1});
  for (std::size_t i = 0; i < _groupButton.size(); ++i) {
    engine::SceneObject* button = _groupButton[i];
    if (!button) continue;
    // The buttons appear one after another: at 0.2 s, 0.95 s, 1.4 s and so on, each growing for
    // 0.45 s.
    const float delay = i == 0 ? 0.2f : 0.5f + 0.45f * static_cast<float>(i);
    auto tween = engine::TweenRunner::ScaleTo(*button, {1, 1, 1}, 0.45f);
    tween->SetDelay(delay).SetEase(engine::Ease::OutBack, engine::kBackOvershoot);
    // In a group of two or more, the last button's tween marks the end of the entrance.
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
    // The menu is put up before the popup starts to fade, so the fade uncovers the menu.
    if (ScreenObjManager* screens = ScreenObjManager::Instance()) screens->Show(ids::kMenuScreen);
    self->Hide(false);
  });
}

void WinPopup::OnEarnReward() {
  // Turned off first, so a second tap during the delay cannot schedule the way to the menu again.
  VisibleButtonDaily(false);
  DeactivateWinEffects();
  ShowDailyReward(false, noTksPoint);
  GoToMenuAndHide();
}

// The daily buttons stay on: with no video loaded only a toast appears, and the player must still
// be able to take the single reward. OnRewardAdGranted turns them off once the doubled reward is
// earned.
void WinPopup::OnEarnx2Reward() {
  DeactivateWinEffects();
  RequestRewardVideo(this);
}

void WinPopup::OnRewardAdGranted(const std::string&, double) {
  ShowDailyReward(true, x2RewardPoint);
  VisibleButtonDaily(false);
  GoToMenuAndHide();
}

}  // namespace game

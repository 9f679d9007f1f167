#pragma once
// The level-complete popup ("win"): shows the win the hub settled with the level's last word (the
// score counting up, the two milestone bars moving, the milestone coins flying and the theme
// being applied), asks for an interstitial, and offers Next, or Claim and x2 after a daily puzzle.
// A daily puzzle's reward is in the saved balance from its win on (the hub stores it with the win):
// Claim flies it to the counter, x2 adds as much again when its video rewards and flies both.
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "game/presentation/popups/popup.h"

namespace engine {
class AnimationPlayer;
class Button;
class Image;
class ParticleEffect;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class WinPopup : public Popup {
 public:
  // Delays of the opening sequence, in seconds after it starts.
  static constexpr float kEffectsDelay = 1.1f;
  static constexpr float kScoreDelay = 1.6f;
  static constexpr float kScoreStep = 0.1f;
  static constexpr float kBarsDelay = 2.2f;
  static constexpr float kBarsDuration = 1.f;
  static constexpr float kBarStep = 0.005f;
  static constexpr float kCoinGap = 0.04f;
  static constexpr float kToMenuDelay = 0.5f;

  engine::SceneObject* dailyWinObj = nullptr;
  engine::SceneObject* normalWinObj = nullptr;
  engine::SceneObject* progressSliderObj = nullptr;
  engine::ParticleEffect* effWin1 = nullptr;
  engine::ParticleEffect* effWin2 = nullptr;
  engine::Image* progressSlider = nullptr;
  engine::Text* progressText = nullptr;
  engine::Image* backGroundNext = nullptr;
  engine::SceneObject* themeSliderObj = nullptr;
  engine::Image* bkgTheme = nullptr;
  engine::AnimationPlayer* bkgThemeAnim = nullptr;
  engine::Image* progressSliderTheme = nullptr;
  engine::Text* progressTextTheme = nullptr;
  engine::SceneObject* rewardPoint = nullptr;
  engine::SceneObject* x2RewardPoint = nullptr;
  engine::SceneObject* noTksPoint = nullptr;
  engine::Button* btn_x2Reward = nullptr;
  engine::Button* btn_noTks = nullptr;
  float CurrentFillAmount = 0;
  float CurrentThemeFillAmount = 0;
  int themeIndex = 0;
  bool updateTheme = true;
  std::vector<engine::SceneObject*> _groupButtonDaily;
  std::vector<engine::SceneObject*> _groupButtonNormal;
  bool isEndEffect = false;
  std::vector<engine::SceneObject*> _groupButton;
  engine::Text* ScoreText = nullptr;

  void OnShowing(const Data& inData) override;
  void OnEventNextLevel();
  void OnEarnReward();
  void OnEarnx2Reward();
  void OnRewardAdClosed() {}
  void OnRewardAdGranted(const std::string& rewardId, double amount);
  void VisibleButtonDaily(bool visible);
  void EffectIn();
  engine::Routine AnimateScore(int fromScoreAmount, int toScoreAmount, float startDelay);
  engine::Routine AnimationProgressSlider();
  engine::Routine EarnRewardGold(int numberCoin, int valueOneCoin, engine::SceneObject* position);

 protected:
  // The popup has faded out (or the scene ends): whatever this showing still owed is settled.
  void OnDisable() override;

 private:
  void DeactivateWinEffects();
  void ShowCoinMilestone();
  void ShowThemeMilestone(bool animate);
  // Flies the daily reward of this showing from `position`, doubled first (paid as much again)
  // for x2; nothing once it has flown.
  void ShowDailyReward(bool doubled, engine::SceneObject* position);
  void GoToMenuAndHide();

  int milestoneCoins_ = 0;          // the coin milestone of this showing, paid, to fly
  int dailyCoins_ = 0;              // the daily reward of this showing, paid, to fly
  bool themeMilestone_ = false;     // a theme unlocked by this win, to be applied
  int themeMilestonePosition_ = 0;
  bool themeChangePending_ = false;
  int themeChangePosition_ = 0;
  int coinsToShow_ = 0;  // paid coins of this popup not launched yet: shown at once when it closes
};

}  // namespace game

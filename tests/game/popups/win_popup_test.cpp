// The level-complete popup: score count, first completion against replay, the bars' timeline and
// the milestones they pay, closing early, and the daily variant's Claim and x2.
#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/particle_effect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/presentation/popups/popup_manager.h"
#include "game/presentation/popups/toast.h"
#include "game/presentation/popups/win_popup.h"
#include "game/play/word_ball_manager.h"
#include "game/presentation/screens/menu_screen_obj.h"
#include "tests/game/popups/game_run.h"
#include "game/presentation/screens/screen_obj_manager.h"
#include "game/presentation/screens/theme_item.h"
#include "game/presentation/screens/theme_screen_obj.h"
#include "game/services/ads/mobile_ads_manager.h"
#include "tests/game/hub/hub_fixture.h"

namespace {

using hubtest::HubScene;

// RunTo moves in whole frames of about 0.0167 s, so the checks sit on either side of an expected
// moment, such as 1.58 and 1.62 around 1.6, rather than on it.
constexpr double kStep = 1.0 / 60;

// A hub scene with the popup wired by hand, so a test picks the stored counters, calls Win and
// then steps the clock with RunTo. Nothing else moves time once the popup is open.
struct WinScene : HubScene {
  // Levels have 3 words ("TOP", "CATS", "DOGS").
  WinScene(int lastLevel, int rewardProgress, int themeProgress, int levels = 30) : HubScene(levels) {
    game::DataInGame record = hubtest::StoredRecord(0);
    record.lastLevel = lastLevel;
    record.ProgressEarnReward = rewardProgress;
    record.ProgressEarnTheme = themeProgress;
    // The record has to be stored before Start, because the hub begins from what it finds there.
    StoreRecord(record);
    Start([this](game::GameManager& hub) {
      // The first theme is the current one, which leaves two ahead: the milestone test unlocks
      // bg_b and then sees bg_c offered as the next.
      hub.themeDatas = {{"bg_a", 0, 0}, {"bg_b", 10, 0}, {"bg_c", 20, 0}};
      engine::SceneObject& root = scene->CreateObject("Screens");
      screens = root.AddComponent<game::ScreenObjManager>();
      screens->homeScreenId = "menu";
      for (const char* id : {"menu", "game"}) {
        auto* screen = root.CreateChild(id).AddComponent<game::ScreenObj>();
        screen->id = id;
        screens->screens.push_back(screen);
      }
      auto* themes = root.CreateChild("themes").AddComponent<game::ThemeScreenObj>();
      themes->themeContainer = &themes->Object().CreateChild("Tiles");
      themes->themeItemTemplate = {"Tile", [](engine::SceneObject& o) { o.AddComponent<game::ThemeItem>(); }};

      engine::SceneObject& obj = scene->CreateObject("Win");
      win = obj.AddComponent<game::WinPopup>();
      win->animDuration = 0.3f;
      win->ScoreText = obj.CreateChild("Score").AddComponent<engine::Text>();
      win->progressSliderObj = &obj.CreateChild("Bars");
      win->progressSlider = win->progressSliderObj->CreateChild("Coin").AddComponent<engine::Image>();
      win->progressText = win->progressSliderObj->CreateChild("CoinText").AddComponent<engine::Text>();
      win->themeSliderObj = &win->progressSliderObj->CreateChild("Theme");
      win->progressSliderTheme = win->themeSliderObj->AddComponent<engine::Image>();
      win->progressTextTheme = win->themeSliderObj->CreateChild("ThemeText").AddComponent<engine::Text>();
      win->bkgTheme = win->themeSliderObj->CreateChild("Next").AddComponent<engine::Image>();
      win->backGroundNext = obj.CreateChild("Unlocked").AddComponent<engine::Image>();
      win->rewardPoint = &obj.CreateChild("RewardPoint");
      win->dailyWinObj = &obj.CreateChild("Daily");
      win->normalWinObj = &obj.CreateChild("Normal");
      win->btn_noTks = win->dailyWinObj->CreateChild("Claim").AddComponent<engine::Button>();
      win->btn_x2Reward = win->dailyWinObj->CreateChild("x2").AddComponent<engine::Button>();
      for (const char* name : {"Next", "Replay", "Share"})
        win->_groupButtonNormal.push_back(&win->normalWinObj->CreateChild(name));
      // The loop walks the addresses of the two fields, so the assignment below fills the popup's
      // own pointers.
      for (auto** effect : {&win->effWin1, &win->effWin2}) {
        engine::SceneObject& e = obj.CreateChild("Effect");
        *effect = e.AddComponent<engine::ParticleEffect>();
        // The effects start inactive, so finding one active later shows that the popup's timeline
        // switched it on.
        e.SetActive(false);
      }
      obj.SetActive(false);
      // Show looks the popup up by this id, the same one that Win passes.
      popups->popupInfos = {{"win", win}};

      engine::SceneObject& toastObj = scene->CreateObject("Toast");
      toastObj.AddComponent<engine::Animator>();
      auto* toast = toastObj.AddComponent<game::Toast>();
      toast->backgroundTransform = &toastObj.CreateChild("Background");
      toast->messageTransform = &toastObj.CreateChild("Message");
      toast->messageTransform->AddComponent<engine::Text>();
      // No video is loaded into this manager, which sends the x2 button down its toast path.
      managersAds = scene->CreateObject("Ads").AddComponent<game::MobileAdsManager>();
    });
    Advance(0.1);
  }

  // Opens "win" for level `id`, as the hub does after the last ball.
  void Win(int id, bool daily = false) {
    // Levels are numbered from 1 but stored from 0, so Win(2) selects index 1.
    hub->SetCurrentLevelData(id - 1);
    hub->SetDailyChallengeMode(daily);
    // The balance is read before Show because the popup already pays its rewards while opening;
    // read afterwards, Paid would miss them.
    gold0 = hub->GetDataInGame().gold;
    game::PopupManager::Show("win");
    // No frame runs between Show and this line, so times given to RunTo count from the opening
    // itself.
    opened = scene->GetClock().Time();
  }
  // The argument is a time since the opening, not a duration: RunTo(1.62) after RunTo(1.58) runs
  // only the few frames between them, and a time already passed runs none. The 1e-9 absorbs
  // rounding in the summed steps, which could otherwise add a frame when the clock stands a hair
  // below the target.
  void RunTo(double sinceOpen) {
    while (scene->GetClock().Time() - opened + 1e-9 < sinceOpen) scene->RunFrame(kStep);
  }
  game::DataInGame& Data() { return hub->GetDataInGame(); }
  // This is the change in the live record, whereas the Stored checks read the saved one. Comparing
  // both shows that a reward is neither held back from the save nor paid twice.
  int Paid() { return Data().gold - gold0; }

  game::ScreenObjManager* screens = nullptr;
  game::WinPopup* win = nullptr;
  game::MobileAdsManager* managersAds = nullptr;
  int gold0 = 0;
  double opened = 0;
};

// The level's 3 words raise the score from 40 to 43 as soon as the popup opens. Only the text lags
// behind, stepping at about 1.6, 1.7 and 1.8 s.
TEST(WinPopupTest, ScoreCountsUpOneWordEveryTenthOfASecondFromOnePointSix) {
  WinScene s(3, 0, 0);
  s.hub->SetGameScore(40);
  s.win->ScoreText->SetText("40");
  s.Win(2);
  EXPECT_EQ(s.hub->GetGameScore(), 43);
  s.RunTo(1.58);
  EXPECT_EQ(s.win->ScoreText->GetText(), "40");
  s.RunTo(1.62);
  EXPECT_EQ(s.win->ScoreText->GetText(), "41");
  s.RunTo(1.72);
  EXPECT_EQ(s.win->ScoreText->GetText(), "42");
  s.RunTo(2.0);
  EXPECT_EQ(s.win->ScoreText->GetText(), "43");
}

// One below the limit plus 3 words would overflow, so the sum is held at the maximum and the
// counted text must end on that same value.
TEST(WinPopupTest, AScoreAtTheIntRangeStopsThereInsteadOfWrapping) {
  WinScene s(3, 0, 0);
  s.hub->SetGameScore(std::numeric_limits<int>::max() - 1);
  s.Win(2);
  EXPECT_EQ(s.hub->GetGameScore(), std::numeric_limits<int>::max());
  s.RunTo(2.0);
  EXPECT_EQ(s.win->ScoreText->GetText(), std::to_string(std::numeric_limits<int>::max()));
}

// Level 3 is the newest level and not yet completed, so lastLevel goes from 3 to 4 and the coin
// progress from 4 to 5. Level 2 is a replay: both stay as they were and the bars are hidden.
// Starting at 4 keeps the progress clear of a milestone, which would reset it.
TEST(WinPopupTest, FirstCompletionAgainstReplay) {
  struct Case {
    int level;
    bool completedBefore;
  };
  for (const Case& c : {Case{3, false}, Case{2, true}}) {
    WinScene s(3, 4, 4);
    // The key names level 2 outright, so it must change along with the replay case above. It is
    // set before Win because the popup settles the completion as it opens.
    if (c.completedBefore) s.prefs->SetInt("LevelCompleted_2", 1);
    s.Win(c.level);
    EXPECT_EQ(s.Data().lastLevel, c.completedBefore ? 3 : 4);
    EXPECT_EQ(s.Data().ProgressEarnReward, c.completedBefore ? 4 : 5);
    EXPECT_EQ(s.Stored().lastLevel, c.completedBefore ? 3 : 4);
    EXPECT_EQ(s.win->progressSliderObj->ActiveSelf(), !c.completedBefore);
    EXPECT_EQ(s.prefs->GetInt("LevelCompleted_" + std::to_string(c.level)), 1);
    EXPECT_TRUE(s.win->normalWinObj->ActiveSelf());
    EXPECT_FALSE(s.win->dailyWinObj->ActiveSelf());
  }
}

// The milestone is in the saved record from the win on; the bars reach it before its coins show.
TEST(WinPopupTest, CoinMilestoneIsSavedAtOnceAndShownAfterTheBarsAsTenCoinsOfATenth) {
  // With 19 stored, this win is the twentieth. The bar starts at 19 / 20 = 0.95 under the text
  // 20/20, while the saved progress has already gone back to 0 and the 60 coins are in the saved
  // balance.
  WinScene s(3, 19, 0);
  s.Win(3);
  // This is read after the win, so the comparison at 2.5 s shows that the counter stays still
  // while the bar is moving.
  const std::string shownBefore = s.hub->goldText->GetText();
  EXPECT_EQ(s.win->progressText->GetText(), "20/20");
  EXPECT_FLOAT_EQ(s.win->progressSlider->FillAmount(), 0.95f);
  EXPECT_EQ(s.Stored().ProgressEarnReward, 0);
  EXPECT_EQ(s.Stored().gold, s.gold0 + 60);
  s.RunTo(2.5);
  EXPECT_GT(s.win->progressSlider->FillAmount(), 0.95f);
  EXPECT_TRUE(s.win->rewardPoint->ActiveSelf());
  EXPECT_EQ(s.hub->goldText->GetText(), shownBefore);
  s.RunTo(3.3);
  EXPECT_FALSE(s.win->rewardPoint->ActiveSelf());
  EXPECT_FLOAT_EQ(s.win->progressSlider->FillAmount(), 1);
  s.RunTo(3.8);
  EXPECT_EQ(s.Paid(), 60);  // ten coins of 6, without a flight where no effect manager exists
  EXPECT_EQ(s.hub->goldText->GetText(), std::to_string(s.gold0 + 60));
}

TEST(WinPopupTest, ThemeMilestoneUnlocksTheNextTileAndAppliesIt) {
  // Nine stored wins plus this one make the ten that unlock a theme.
  WinScene s(10, 0, 9);
  s.Win(10);
  // Unlocked and stored with the win; the popup applies it once its bar is full.
  EXPECT_EQ(s.Stored().ProgressEarnTheme, 0);
  EXPECT_EQ(s.prefs->GetInt("Theme_1"), 1);
  EXPECT_EQ(s.win->themeIndex, 1);
  EXPECT_EQ(s.win->bkgTheme->Picture(), "bg_b");
  s.RunTo(3.3);
  EXPECT_EQ(s.Data().ProgressEarnTheme, 0);
  EXPECT_EQ(s.prefs->GetInt("Theme_1"), 1);
  EXPECT_FALSE(s.hub->GetThemeItems()[1]->isLocked);
  EXPECT_TRUE(s.win->backGroundNext->Object().ActiveSelf());
  EXPECT_EQ(s.win->backGroundNext->Picture(), "bg_b");
  // Once the bar is full the popup shows the unlocked bg_b on its own image, and the bar's preview
  // moves on to bg_c.
  EXPECT_EQ(s.win->bkgTheme->Picture(), "bg_c");
  // Unlocking and applying are separate steps: at 3.3 s the tile is open but the old theme is
  // still in use, and by 3.8 s the new one is.
  EXPECT_EQ(s.Data().currentTheme, 0);
  s.RunTo(3.8);
  EXPECT_EQ(s.Data().currentTheme, 1);
}

TEST(WinPopupTest, PastTheLastThemeTheThemeBarHidesForGood) {
  // Level 20 matches the number in the last themeDatas entry, so no further theme is left for the
  // bar to lead to.
  WinScene s(20, 0, 0);
  s.Win(20);
  EXPECT_FALSE(s.win->updateTheme);
  EXPECT_FALSE(s.win->themeSliderObj->ActiveSelf());
}

// Closing before the bars finish still pays and unlocks what the win reached.
TEST(WinPopupTest, ClosingEarlyKeepsTheMilestones) {
  // Both counters are one short, so a single win reaches the coin and the theme milestone
  // together.
  WinScene s(10, 19, 9);
  s.Win(10);
  s.RunTo(1.0);
  // At 1.0 s neither the score count nor the bars have played. Half a second more is enough for
  // the fade to end, and the payout, the theme and the counter must be settled by then.
  s.win->Hide(false);
  s.RunTo(1.5);
  EXPECT_FALSE(s.win->Object().ActiveSelf());
  EXPECT_EQ(s.Data().ProgressEarnReward, 0);
  EXPECT_EQ(s.Paid(), 60);
  EXPECT_EQ(s.Data().ProgressEarnTheme, 0);
  EXPECT_EQ(s.prefs->GetInt("Theme_1"), 1);
  EXPECT_EQ(s.Data().currentTheme, 1);
  EXPECT_EQ(s.Stored().gold, s.Data().gold);
  EXPECT_EQ(s.hub->goldText->GetText(), std::to_string(s.Data().gold)) << "the counter shows it all";
}

TEST(WinPopupTest, WinEffectsStartAtOnePointOne) {
  WinScene s(3, 0, 0);
  s.Win(2);
  s.RunTo(1.08);
  EXPECT_FALSE(s.win->effWin1->Object().ActiveSelf());
  s.RunTo(1.12);
  EXPECT_TRUE(s.win->effWin1->Object().ActiveSelf());
  EXPECT_TRUE(s.win->effWin2->IsEmitting());
  // Going on to the next level switches the effects off within the call, with no frame needed.
  s.win->OnEventNextLevel();
  EXPECT_FALSE(s.win->effWin2->Object().ActiveSelf());
}

// The daily reward, ten coins of a tenth of it (a remainder is not paid), is in the saved balance
// with the win; Claim flies it to the counter, and the menu follows.
TEST(WinPopupTest, TheDailyRewardIsStoredWithItsWinAndClaimShowsIt) {
  // Each coin is worth a whole tenth: 55 / 10 gives 5, so ten coins pay 50 and the other 5 are
  // dropped.
  for (auto [reward, paid] : {std::pair{50, 50}, std::pair{55, 50}}) {
    WinScene s(3, 0, 0);
    // The reward is set before Win, as the amount is added to the balance while the popup opens.
    s.hub->GOLD_REWARD_DAILY = reward;
    // Starting on the play screen makes the later change to the menu visible.
    s.screens->Show("game");
    s.Win(2, true);
    EXPECT_TRUE(s.win->dailyWinObj->ActiveSelf());
    EXPECT_EQ(s.Stored().gold, s.gold0 + paid) << "stored with the win, also in daily mode";
    s.RunTo(0.5);
    EXPECT_EQ(s.hub->goldText->GetText(), std::to_string(s.gold0)) << "not shown before Claim";
    s.win->OnEarnReward();
    // Claim disables its button in the same call, before a frame can bring another tap.
    EXPECT_FALSE(s.win->btn_noTks->Interactable());
    // Claim came at 0.5 s, so the counter has caught up 0.45 s later, and the menu replaces the
    // play screen within the next tenth.
    s.RunTo(0.95);
    EXPECT_EQ(s.Paid(), paid) << reward;
    EXPECT_EQ(s.hub->goldText->GetText(), std::to_string(s.gold0 + paid));
    EXPECT_EQ(s.Stored().gold, s.gold0 + paid) << "Claim pays nothing more";
    EXPECT_EQ(s.screens->CurrentScreenId(), "game");
    s.RunTo(1.05);
    EXPECT_EQ(s.screens->CurrentScreenId(), "menu");
    EXPECT_FALSE(s.win->IsShowing());
  }
}

TEST(WinPopupTest, X2WithoutAVideoOnlyShowsTheToast) {
  WinScene s(3, 0, 0);
  s.Win(2, true);
  s.RunTo(0.5);
  s.win->OnEarnx2Reward();
  EXPECT_EQ(game::Toast::instance->CurrentMessage(), "There is no ad loaded to show, please wait a moment.");
  // The button stays usable, so the player can try again once a video is there.
  EXPECT_TRUE(s.win->btn_x2Reward->Interactable());
  s.RunTo(1.5);
  EXPECT_TRUE(s.win->IsShowing());
  EXPECT_EQ(s.Paid(), 50) << "the win's reward only";
  // The grant adds one more reward of 50 to the 50 already paid with the win, which makes 100, and
  // then closes the popup.
  s.win->OnRewardAdGranted("coins", 1);  // as the video would
  EXPECT_EQ(s.Stored().gold, s.gold0 + 100) << "twice the reward in all";
  s.RunTo(2.2);
  EXPECT_EQ(s.Paid(), 100);
  EXPECT_EQ(s.hub->goldText->GetText(), std::to_string(s.gold0 + 100));
  EXPECT_FALSE(s.win->IsShowing());
  s.win->OnRewardAdGranted("coins", 1);  // a late second reward doubles nothing more
  EXPECT_EQ(s.Stored().gold, s.gold0 + 100);
}

// A button has scale 0 until its turn. The checks place the first start between 0.19 and 0.3 s,
// the second between 0.94 and 1.05, and the third between 1.05 and 1.5.
TEST(WinPopupTest, ButtonsPopInFromPointTwoThenEveryPointFourFive) {
  WinScene s(3, 0, 0);
  s.Win(2);
  const auto& buttons = s.win->_groupButtonNormal;
  s.RunTo(0.19);
  EXPECT_FLOAT_EQ(buttons[0]->Rect().LocalScale().x, 0);
  s.RunTo(0.3);
  EXPECT_GT(buttons[0]->Rect().LocalScale().x, 0);
  s.RunTo(0.94);
  EXPECT_FLOAT_EQ(buttons[1]->Rect().LocalScale().x, 0);
  s.RunTo(1.05);
  EXPECT_GT(buttons[1]->Rect().LocalScale().x, 0);
  EXPECT_FLOAT_EQ(buttons[2]->Rect().LocalScale().x, 0);
  s.RunTo(1.5);
  EXPECT_GT(buttons[2]->Rect().LocalScale().x, 0);
  s.RunTo(2.5);
  EXPECT_TRUE(s.win->isEndEffect);
}

}  // namespace

namespace {

// The last word found, then back to the menu before the level-complete popup opens over it: the
// menu shows the new total, and the popup's score still counts up from the old one, never back.
TEST(WinPopupTest, TheMenuShownBeforeThePopupLeavesItsCountAlone) {
  popuptest::GameRun run;
  ASSERT_TRUE(run.opened);
  run.Advance(2.5);
  if (game::Popup* gift = run.Popup("gift")) gift->Hide(true);
  game::GameManager& hub = *game::GameManager::instance;
  hub.PlayGameSelectedLevel(1);
  run.Advance(2.5);
  if (game::Popup* help = run.Popup("help")) help->Hide(true);
  const int words = static_cast<int>(hub.GetCurrentLevelData().wordsInLevel.size());
  // With two words or more the count passes through a value between its ends, so a skipped step
  // would show.
  ASSERT_GE(words, 2);
  // The level is finished by hand: the words are marked found and the balls removed, then WinGame
  // runs as it would after the last one.
  for (auto& w : hub.GetCurrentLevelData().wordsInLevel) w.completed = true;
  game::WordBallManager::Instance()->wordBallObjsInGame.clear();
  hub.WinGame();
  // The popup has not opened yet at this point, and the menu is shown inside that gap.
  run.Advance(0.5);
  game::ScreenObjManager::Instance()->Show("menu");
  run.Advance(0.2);
  auto* menu = dynamic_cast<game::MenuScreenObj*>(game::ScreenObjManager::Instance()->CurrentScreen());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->ScoreText->GetText(), std::to_string(words));

  auto* win = dynamic_cast<game::WinPopup*>(run.Popup("win"));
  ASSERT_NE(win, nullptr);
  std::vector<std::string> shown;
  for (int frame = 0; frame < 60 * 5; ++frame) {
    run.Advance(engine::Application::kHeadlessStep);
    if (!win->IsShowing()) continue;
    const std::string text = win->ScoreText->GetText();
    // Only changes are kept, so frames reading 0, 0, 1, 1, 2 become 0, 1, 2. A jump to the new
    // total and back would leave extra entries and fail the comparison.
    if (shown.empty() || shown.back() != text) shown.push_back(text);
  }
  std::vector<std::string> counted;
  for (int i = 0; i <= words; ++i) counted.push_back(std::to_string(i));
  EXPECT_EQ(shown, counted);
}

}  // namespace

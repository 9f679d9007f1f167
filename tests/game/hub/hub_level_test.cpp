// Level starts, the board build, the daily save gate, the win test, themes and coins.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/math/random.h"
#include "game/core/c_utils.h"
#include "game/presentation/animation/effect_manager.h"
#include "game/presentation/animation/effect_templates.h"
#include "game/presentation/animation/template_container.h"
#include "game/presentation/animation/ui_animation.h"
#include "game/presentation/popups/toast.h"
#include "game/services/ads/mobile_ads_manager.h"
#include "game/presentation/screens/screen_obj.h"
#include "game/presentation/screens/screen_obj_manager.h"
#include "tests/support/log_capture.h"
#include "tests/game/hub/hub_fixture.h"

namespace {

using hubtest::HubScene;

// Keeps the log quiet: without a field in the scene every board build notes the missing parts.
struct Quiet {
  qrvtest::LogCapture log;
};

// The hub with the three screens it switches to, and a stored record past the first run.
struct Played : Quiet, HubScene {
  explicit Played(int levels = 3, int lastLevel = 1) : HubScene(levels) {
    game::DataInGame record = hubtest::StoredRecord(0);
    record.lastLevel = lastLevel;
    StoreRecord(record);
    Start([this](game::GameManager&) {
      engine::SceneObject& root = scene->CreateObject("Screens");
      screens = root.AddComponent<game::ScreenObjManager>();
      screens->homeScreenId = "menu";
      for (const char* id : {"menu", "game", "levels"}) {
        auto* screen = root.CreateChild(id).AddComponent<game::ScreenObjFrameWork::ScreenObj>();
        screen->id = id;
        screens->screens.push_back(screen);
      }
    });
    Advance(0.1);
  }
  int StoredGold() const { return Stored().gold; }
  game::ScreenObjManager* screens = nullptr;
};

TEST(HubLevelStart, HeaderShowsAtOnceAndTheBoardIsBuiltAfterTheDelay) {
  Played s;
  s.hub->PlayGameSelectedLevel(2);
  EXPECT_EQ(s.hub->textInfors[0]->GetText(), "Level 2");
  EXPECT_EQ(s.hub->textInfors[1]->GetText(), "Level2");
  EXPECT_EQ(s.hub->maintextInfo->GetText(), "Level2");
  EXPECT_EQ(s.hub->GetCurrentLevelData().ID, 2);
  EXPECT_EQ(s.screens->CurrentScreenId(), "game");

  s.hub->GetDataInGame().gold = 999;  // changed without saving: the board build saves it
  s.Advance(2.1);
  EXPECT_NE(s.StoredGold(), 999);
  s.Advance(0.2);
  EXPECT_EQ(s.StoredGold(), 999);
}

TEST(HubLevelStart, DailyStartShowsItsTitleAndTurnsTheModeOnOnlyAtTheBuild) {
  Played s;
  s.hub->GetDataInGame().levelDaily = 1;
  s.hub->PlayDailyChallenge();
  EXPECT_EQ(s.hub->textInfors[0]->GetText(), "daily challenge");
  EXPECT_EQ(s.hub->textInfors[1]->GetText(), "Level2");
  EXPECT_FALSE(s.hub->GetDailyChallengeMode());
  s.Advance(2.3);
  EXPECT_TRUE(s.hub->GetDailyChallengeMode());
}

TEST(HubLevelStart, ADrawnDailyLevelIsNeverTheLast) {
  Played s(10);
  std::set<int> drawn;
  engine::Random::Seed(11);
  for (int i = 0; i < 200; ++i) {
    s.hub->GetDataInGame().newLevelDailyChallenge = true;
    s.hub->PlayDailyChallenge();
    drawn.insert(s.hub->GetDataInGame().levelDaily);
    EXPECT_FALSE(s.hub->GetDataInGame().newLevelDailyChallenge);
  }
  EXPECT_EQ(*drawn.begin(), 0);
  EXPECT_EQ(*drawn.rbegin(), 8);
}

TEST(HubLevelStart, WithEveryLevelWonPlayOpensTheLevelChooser) {
  Played s(3, 4);
  s.hub->PlayGameLastLevel();
  EXPECT_EQ(s.screens->CurrentScreenId(), "levels");
  EXPECT_FALSE(s.hub->HasCurrentLevel());
}

TEST(HubLevelStart, AStoredLastLevelBelowOneStartsTheFirstLevel) {
  Played s(3, 0);
  s.hub->PlayGameLastLevel();
  EXPECT_EQ(s.hub->GetCurrentLevelData().ID, 1);
}

// A coin change in the build delay after a daily start is saved only when the board before was
// ordinary; from the daily board on nothing is saved until an ordinary board is built.
TEST(HubSaveGate, DailyModeHoldsSavesUntilTheNextOrdinaryBoard) {
  Played s;
  s.hub->PlayGameSelectedLevel(1);
  s.Advance(2.3);

  s.hub->PlayDailyChallenge();
  s.hub->UpdateGold(10, false);
  EXPECT_EQ(s.StoredGold(), 210) << "previous board ordinary: saved";
  s.Advance(2.3);
  s.hub->UpdateGold(5, false);
  EXPECT_EQ(s.StoredGold(), 210) << "daily board: held";

  s.hub->PlayDailyChallenge();
  s.hub->UpdateGold(1, false);
  EXPECT_EQ(s.StoredGold(), 210) << "previous board daily: held";
  s.Advance(2.3);

  s.hub->PlayGameSelectedLevel(2);
  s.hub->UpdateGold(1, false);
  EXPECT_EQ(s.StoredGold(), 210) << "ordinary start, daily board still up: held";
  s.Advance(2.3);
  EXPECT_EQ(s.StoredGold(), 217) << "the ordinary board's build saves everything pending";
}

TEST(HubWin, AnEmptyFieldOpensTheWinPopupAfterItsDelayWithTheHeaderCleared) {
  Played s;
  s.hub->PlayGameSelectedLevel(1);
  s.Advance(2.3);
  s.log.Clear();
  s.hub->WinGame();
  s.Advance(1.7);
  EXPECT_FALSE(s.log.Contains("Popup with id win"));
  EXPECT_EQ(s.hub->textInfors[0]->GetText(), "Level 1");
  s.Advance(0.2);
  EXPECT_TRUE(s.log.Contains("Popup with id win"));
  EXPECT_EQ(s.hub->textInfors[0]->GetText(), "");
  EXPECT_EQ(s.hub->maintextInfo->GetText(), "");
}

TEST(HubTheme, ChangeThemeShowsBothBackgroundsAndSurvivesARestart) {
  HubScene s;
  s.StoreRecord(hubtest::StoredRecord(0));
  s.Start();
  s.hub->ChangeTheme(2);
  EXPECT_EQ(s.hub->backGround->Picture(), "bg_c");
  EXPECT_EQ(s.hub->backGroundWin->Picture(), "bg_c");
  s.scene.reset();
  s.Start();
  EXPECT_EQ(s.hub->GetDataInGame().currentTheme, 2);
  EXPECT_EQ(s.hub->backGround->Picture(), "bg_c");
}

TEST(HubCoins, TheBalanceSaturatesInsteadOfWrapping) {
  struct Case {
    int start, change, expected;
  };
  for (Case c : {Case{INT_MAX - 5, 10, INT_MAX}, Case{INT_MIN + 5, -10, INT_MIN}, Case{50, -80, -30}}) {
    Played s;
    s.hub->GetDataInGame().gold = c.start;
    s.hub->UpdateGold(c.change, false);
    EXPECT_EQ(s.hub->GetDataInGame().gold, c.expected);
    EXPECT_EQ(s.hub->goldText->GetText(), std::to_string(c.expected));
    EXPECT_EQ(s.StoredGold(), c.expected);
  }
}

TEST(HubCoins, CanBuyPulsesTheCounterOnlyWhenCoinsAreShort) {
  Played s;
  s.hub->GetDataInGame().gold = 99;
  engine::LayoutRect& counter = s.hub->goldContainer->Rect();
  EXPECT_TRUE(s.hub->CanBuy(99));
  s.Advance(0.1);
  EXPECT_FLOAT_EQ(counter.LocalScale().x, 1.f);

  EXPECT_FALSE(s.hub->CanBuy(100));
  s.Advance(0.3);
  EXPECT_NEAR(counter.LocalScale().x, 1.2f, 1e-4);
  EXPECT_NEAR(counter.LocalScale().y, 1.2f, 1e-4);
  s.Advance(0.35);
  EXPECT_FLOAT_EQ(counter.LocalScale().x, 1.f);
}

// The pulse is a pair of scale animations of the object: a newer scale animation of the same
// object takes over instead of both writing the scale each frame.
TEST(HubCoins, ANewerScaleAnimationTakesOverThePulse) {
  Played s;
  s.hub->GetDataInGame().gold = 0;
  engine::SceneObject& counter = *s.hub->goldContainer;
  ASSERT_FALSE(s.hub->CanBuy(100));
  s.Advance(0.1);
  const auto scaleAnimations = [&] {
    int n = 0;
    for (game::UIAnimation* a : counter.GetComponents<game::UIAnimation>())
      n += !a->IsDestroyed() && (a->type == game::UIAnimation::Type::ScaleX || a->type == game::UIAnimation::Type::ScaleY);
    return n;
  };
  EXPECT_EQ(scaleAnimations(), 2);
  EXPECT_GT(counter.Rect().LocalScale().x, 1.f);

  // Another effect shrinks the counter while the pulse grows it: the shrink holds.
  game::UIAnimation::ScaleX(counter, 0.5f, 0.1f)->Play();
  game::UIAnimation::ScaleY(counter, 0.5f, 0.1f)->Play();
  EXPECT_EQ(scaleAnimations(), 2) << "the pulse's animations were taken over, not joined";
  s.Advance(0.15);
  EXPECT_FLOAT_EQ(counter.Rect().LocalScale().x, 0.5f);
  EXPECT_FLOAT_EQ(counter.Rect().LocalScale().y, 0.5f);
  // The pulse's second half then brings it back to 1 from there.
  s.Advance(0.4);
  EXPECT_FLOAT_EQ(counter.Rect().LocalScale().x, 1.f);
  EXPECT_EQ(scaleAnimations(), 0) << "each animation removed itself";
}

// A granted video pays ten flying coins of a tenth of the reward each, the remainder dropped,
// each on its arrival at the coin counter.
TEST(HubCoins, AGrantedVideoPaysTenCoinsAsTheyArrive) {
  Played s;
  s.scene->Build([&] {
    engine::SceneObject& o = s.scene->CreateObject("Effects");
    FillEffectTemplates(*o.AddComponent<game::TemplateContainer>());
    o.AddComponent<game::EffectManager>();
    s.hub->goldIconPoint = &s.scene->CreateObject("GoldIcon");
    s.hub->freeGoldPoint = &s.scene->CreateObject("FreeGold");
    s.hub->freeGoldPoint->Rect().SetWorldPosition({500, 900, 0});
  });
  s.hub->GOLD_REWARD_FREE_COIN = 35;
  s.hub->OnRewardAdGranted("coins", 99);
  s.Advance(0.3);
  EXPECT_EQ(s.hub->GetDataInGame().gold, 200) << "nothing is paid before a coin arrives";
  s.Advance(2.0);
  EXPECT_EQ(s.hub->GetDataInGame().gold, 230);
  EXPECT_EQ(s.StoredGold(), 230);
}

// With no video loaded and no interstitial to show: a toast, no coins, and no cooldown started.
TEST(HubAdverts, UnservedRequestsShowTheToastAndLeaveTheCooldownAlone) {
  Played s;
  game::Toast* toast = nullptr;
  s.scene->Build([&] {
    engine::SceneObject& o = s.scene->CreateObject("Ads");
    o.AddComponent<game::MobileAdsManager>();
    engine::SceneObject& t = s.scene->CreateObject("Toast");
    toast = t.AddComponent<game::Toast>();
    toast->messageTransform = &t.CreateChild("Message");
    toast->messageTransform->AddComponent<engine::Text>();
  });
  game::CUtils::Services services;
  services.prefs = s.prefs.get();
  game::CUtils::SetServices(services);

  s.hub->OnEventEarnFreeGold();
  EXPECT_EQ(toast->CurrentMessage(), "There is no ad loaded to show, please wait a moment.");
  s.Advance(1.0);
  EXPECT_EQ(s.hub->GetDataInGame().gold, 200);

  s.hub->ShowInterstitialAdBaseOnTime();
  EXPECT_FALSE(s.prefs->HasKey("show_interstitial_time"));
  game::CUtils::SetServices({});
}

}  // namespace

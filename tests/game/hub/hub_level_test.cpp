// Level starts, the board build, the daily save gate, the win test, themes and coins.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <unordered_set>

#include "engine/math/random.h"
#include "game/core/c_utils.h"
#include "game/core/json_array.h"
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

// A daily puzzle holds back only its level's completion flag: coins, the score and the record
// are saved at once, before, during and after its board.
TEST(HubSaveGate, DailyModeSavesTheRecordAndHoldsOnlyTheLevelsCompletionFlag) {
  Played s;
  s.hub->PlayGameSelectedLevel(2);
  s.Advance(2.3);

  s.hub->PlayDailyChallenge();  // the record's daily level: index 0, level 1, never completed
  s.hub->UpdateGold(10, false);
  EXPECT_EQ(s.StoredGold(), 210);
  s.Advance(2.3);
  ASSERT_TRUE(s.hub->GetDailyChallengeMode());
  s.hub->UpdateGold(5, false);
  EXPECT_EQ(s.StoredGold(), 215);

  s.hub->WinGame();
  // A daily puzzle is not the story's next level: its win unlocks none.
  EXPECT_EQ(s.Stored().lastLevel, 1);
  EXPECT_EQ(s.prefs->GetInt("GameScore"), 3);
  EXPECT_FALSE(s.prefs->HasKey("LevelCompleted_1"));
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

// The win is stored the moment the field empties, before its popup: score, last unlocked level,
// the level's flag. A second win test on the same board changes nothing.
TEST(HubWin, TheWinIsStoredWhenTheFieldEmptiesAndOnlyOnce) {
  Played s;
  s.hub->PlayGameSelectedLevel(1);
  s.Advance(2.3);
  s.hub->WinGame();
  EXPECT_EQ(s.Stored().lastLevel, 2);
  EXPECT_EQ(s.Stored().ProgressEarnReward, 1);
  EXPECT_EQ(s.prefs->GetInt("GameScore"), 3);
  EXPECT_EQ(s.prefs->GetInt("LevelCompleted_1"), 1);
  s.hub->WinGame();
  s.Advance(2.0);
  EXPECT_EQ(s.Stored().lastLevel, 2);
  EXPECT_EQ(s.prefs->GetInt("GameScore"), 3);
  EXPECT_EQ(s.log.Count("Popup with id win"), 1);
}

// A level left with every word found but no win (a quit in the 1.8 s before its popup) is won at
// its board build, once; a level with words still hidden waits for them.
TEST(HubWin, ALevelLoadedWithEveryWordFoundIsWonAtItsBoardBuild) {
  struct Case {
    std::vector<bool> found;  // TOP, CATS, DOGS
    bool won;
  };
  for (const Case& c : {Case{{true, true, true}, true}, Case{{true, false, true}, false}}) {
    Played s;
    std::vector<game::WordData> words = {{"TOP", 0, c.found[0]}, {"CATS", 0, c.found[1]}, {"DOGS", 0, c.found[2]}};
    s.prefs->SetString("LevelData_1", game::JsonArray::ToJson(words));
    s.hub->PlayGameLastLevel();
    s.Advance(2.1);
    EXPECT_EQ(s.Stored().lastLevel, 1) << "nothing before the board";
    s.Advance(0.2);
    EXPECT_EQ(s.Stored().lastLevel, c.won ? 2 : 1);
    EXPECT_EQ(s.prefs->GetInt("LevelCompleted_1"), c.won ? 1 : 0);
    s.Advance(2.0);
    EXPECT_EQ(s.log.Count("Popup with id win"), c.won ? 1 : 0);
    EXPECT_EQ(s.prefs->GetInt("GameScore"), c.won ? 3 : 0);
  }
}

// A daily win does not complete its level, so the level's words start over for the next board
// instead of winning it at once.
TEST(HubWin, ADailyWinOnALevelNeverCompletedStartsItOverNextTime) {
  Played s;
  s.hub->PlayDailyChallenge();  // level 1
  s.Advance(2.3);
  for (auto& w : s.hub->GetCurrentLevelData().wordsInLevel) s.hub->GetCurrentLevelData().FoundWord(w.word);
  s.hub->WinGame();
  EXPECT_FALSE(s.prefs->HasKey("LevelCompleted_1"));
  const auto stored = game::JsonArray::FromJson<game::WordData>(s.prefs->GetString("LevelData_1"));
  ASSERT_TRUE(stored.has_value());
  for (const auto& w : *stored) EXPECT_FALSE(w.completed) << w.word;
  for (const auto& w : s.hub->GetCurrentLevelData().wordsInLevel) EXPECT_TRUE(w.completed) << "the board on show";
  s.Advance(2.0);
  s.hub->PlayDailyChallenge();
  s.Advance(4.5);
  EXPECT_EQ(s.log.Count("Popup with id win"), 1);
}

// An extra word earns once: after a restart it stays out of the set, whether it waits in the
// found list, was packed with a reward, or left the set during a won level.
TEST(HubExtraWords, AFoundExtraWordStaysOutOfTheSetAfterARestart) {
  enum class How { InTheFoundList, PackedAtTheWin };
  for (How how : {How::InTheFoundList, How::PackedAtTheWin}) {
    Played s;
    s.hub->PlayGameSelectedLevel(1);
    s.Advance(2.3);
    s.hub->UseExtraWord("DOG");  // as a found extra word leaves it
    s.hub->GetDataInGame().extraWordFound = {"DOG"};
    s.hub->SaveData(true);
    if (how == How::PackedAtTheWin) {
      s.hub->WinGame();
      const auto packed = game::JsonArray::FromJson<std::string>(s.prefs->GetString("ExtraWordList"));
      ASSERT_TRUE(packed.has_value());
      EXPECT_EQ(std::set<std::string>(packed->begin(), packed->end()), (std::set<std::string>{"CAT", "TOP"}));
      s.hub->GetDataInGame().extraWordFound.clear();  // and then a tenth word's reward cleared the list
      s.hub->SaveData(true);
    } else {
      EXPECT_FALSE(s.prefs->HasKey("ExtraWordList"));
    }
    s.scene.reset();
    s.Start();
    EXPECT_EQ(s.hub->GetExtraWords(), (std::unordered_set<std::string>{"CAT", "TOP"})) << static_cast<int>(how);
  }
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

// A granted video pays ten coins of a tenth of the reward each, the remainder dropped: into the
// balance at once, on the counter as each flying coin arrives.
TEST(HubCoins, AGrantedVideoPaysAtOnceAndItsCoinsShowItAsTheyArrive) {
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
  EXPECT_EQ(s.StoredGold(), 230) << "paid and saved at once";
  s.Advance(0.3);
  EXPECT_EQ(s.hub->goldText->GetText(), "200") << "the counter waits for the first coin";
  s.Advance(0.4);
  const int shown = std::stoi(s.hub->goldText->GetText());
  EXPECT_GT(shown, 200);
  EXPECT_LT(shown, 230) << "and counts up as they land";
  s.Advance(2.0);
  EXPECT_EQ(s.hub->GetDataInGame().gold, 230);
  EXPECT_EQ(s.hub->goldText->GetText(), "230");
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

// The selection check with a live hub: found, extra and wrong selections, waiting, removal order,
// the clear button and the extra-word coin reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/anim/animation_player.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "game/core/json_array.h"
#include "game/play/show_word_selected.h"
#include "game/presentation/animation/gold_move_effect.h"
#include "game/presentation/animation/text_show_effect.h"
#include "hub_field_fixture.h"

namespace {

using fieldtest::HubField;

// Level words CAT (whole), GAME (GA ME) and DOGS (DO GS); MEGA and GSDO are extra words, CAT is
// both, "game" only differs in case.
constexpr const char* kLevel = "Test\nCAT\nGAME\nDOGS";
constexpr const char* kDictionary = "CAT\nMEGA\nGSDO\ngame\nDOME";

enum class Outcome { Found, Extra, Wrong, Waiting };

TEST(Selection, EachTapIsJudgedFoundExtraWrongOrWaiting) {
  struct Case {
    std::vector<const char*> taps;
    Outcome outcome;
    std::string word;  // the selection judged last
  } cases[] = {
      {{"GA", "ME"}, Outcome::Found, "GAME"},
      {{"CAT"}, Outcome::Found, "CAT"},  // a level word that is also in the dictionary
      {{"ME", "GA"}, Outcome::Extra, "MEGA"},
      {{"GS", "DO"}, Outcome::Extra, "GSDO"},
      {{"ME", "GA", "DO"}, Outcome::Wrong, "MEGADO"},  // extra, then one piece too many
      {{"GA", "DO", "ME"}, Outcome::Wrong, "GADOME"},
      {{"DO"}, Outcome::Waiting, "DO"},
      {{"DO", "ME"}, Outcome::Waiting, "DOME"},  // extra, but two pieces wait within the limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    HubField f(kLevel, kDictionary);
    ASSERT_EQ(f.hub->GetMaxSelectedWord(), 2);
    const int gold = f.hub->GetDataInGame().gold;
    std::vector<game::WordBallObj*> balls;
    for (const char* piece : c.taps) {
      balls.push_back(f.Ball(piece));
      f.Tap(piece);
    }
    switch (c.outcome) {
      case Outcome::Found: {
        EXPECT_TRUE(f.Word(c.word)->completed);
        EXPECT_TRUE(f.hub->wordBallSelected.empty());
        EXPECT_EQ(f.hub->selectedWord, "");
        EXPECT_EQ(f.hub->textEffectIndex, 1);
        for (auto* ball : balls) {
          const auto& inGame = f.Field().wordBallObjsInGame;
          EXPECT_EQ(std::find(inGame.begin(), inGame.end(), ball), inGame.end());
        }
        // The display keeps the found word until 0.3 s later.
        EXPECT_EQ(game::ShowWordSelected::Instance()->Shown(), c.word);
        f.Run(0.32);
        EXPECT_EQ(game::ShowWordSelected::Instance()->Shown(), "");
        f.Run(0.7);
        for (auto* ball : balls) EXPECT_FALSE(ball->Object().ActiveSelf());
        break;
      }
      case Outcome::Extra:
        EXPECT_EQ(f.SelectedPieces().size(), c.taps.size()) << "the selection stays";
        EXPECT_EQ(f.hub->selectedWord, c.word);
        EXPECT_EQ(f.hub->GetExtraWords().count(c.word), 0u);
        ASSERT_FALSE(f.hub->GetDataInGame().extraWordFound.empty());
        EXPECT_EQ(f.hub->GetDataInGame().extraWordFound.back(), c.word);
        for (auto* ball : balls) EXPECT_TRUE(ball->selected);
        break;
      case Outcome::Wrong:
        f.Run(0.08);
        EXPECT_EQ(f.hub->selectedWord, c.word) << "nothing moves for 0.1 s";
        for (auto* ball : balls) EXPECT_TRUE(ball->selected);
        f.Run(0.04);
        EXPECT_EQ(f.hub->selectedWord, "");
        EXPECT_TRUE(f.hub->wordBallSelected.empty());
        for (auto* ball : balls) {
          EXPECT_FALSE(ball->selected);
          EXPECT_TRUE(ball->shake->IsPlaying());
        }
        EXPECT_EQ(f.hub->textEffectIndex, 0);
        break;
      case Outcome::Waiting:
        EXPECT_EQ(f.hub->selectedWord, c.word);
        EXPECT_EQ(f.SelectedPieces().size(), c.taps.size());
        f.Run(0.5);
        EXPECT_EQ(f.hub->selectedWord, c.word);
        break;
    }
    EXPECT_EQ(f.hub->GetDataInGame().gold, gold);
  }
}

TEST(Selection, WordTestsAreExactForFoundAndGuardedForExtra) {
  HubField f(kLevel, kDictionary);
  struct Case {
    const char* selection;
    bool inLevel;
    bool extra;
  } cases[] = {
      {"GAME", true, false},  {"game", false, false},  // found is case-sensitive; "game" is a level word
      {"CAT", true, false},   {"MEGA", false, true},    {"mega", false, false},
      {"DOME", false, true},  {"TOP", false, false},
  };
  for (const Case& c : cases) {
    f.hub->selectedWord = c.selection;
    EXPECT_EQ(f.hub->IsWordInLevel(), c.inLevel) << c.selection;
    EXPECT_EQ(f.hub->IsExtraWord(c.selection), c.extra) << c.selection;
  }
  f.hub->selectedWord.clear();
  f.Tap("GA");
  f.Tap("ME");
  f.hub->selectedWord = "GAME";
  EXPECT_FALSE(f.hub->IsWordInLevel()) << "a found word is not found again";
}

TEST(Selection, RemovalKeepsTheOrderOfTheOthers) {
  HubField f(kLevel, kDictionary);
  f.hub->SetMaxSelectedWord(3);
  const struct Step {
    const char* piece;
    const char* word;
  } steps[] = {{"GS", "GS"}, {"ME", "GSME"}, {"DO", "GSMEDO"}, {"ME", "GSDO"}};
  // GSDO is an extra word: the last step is judged only on a select, so removal never judges.
  for (const Step& s : steps) {
    f.Tap(s.piece);
    EXPECT_EQ(f.hub->selectedWord, s.word);
  }
  EXPECT_EQ(f.SelectedPieces(), (std::vector<std::string>{"GS", "DO"}));
  EXPECT_EQ(f.hub->GetExtraWords().count("GSDO"), 1u);
  f.Tap("CAT");
  EXPECT_EQ(f.hub->selectedWord, "GSDOCAT");
  f.Tap("GS");
  EXPECT_EQ(f.hub->selectedWord, "DOCAT");
  EXPECT_EQ(f.SelectedPieces(), (std::vector<std::string>{"DO", "CAT"}));
}

TEST(Selection, AWrongSelectionShakesTheBallsSelectedWhenItsPauseEnds) {
  HubField f(kLevel, kDictionary);
  auto* ga = f.Ball("GA");
  auto* doBall = f.Ball("DO");
  auto* me = f.Ball("ME");
  auto* gs = f.Ball("GS");
  f.Tap("GA");
  f.Tap("DO");
  f.Tap("ME");  // GADOME: one piece too many
  f.Run(0.04);
  f.Tap("ME");  // taken back during the pause
  f.Tap("GS");  // and another added: GADOGS, wrong again
  f.Run(0.1);
  for (auto* ball : {ga, doBall, me, gs}) EXPECT_FALSE(ball->selected);
  EXPECT_FALSE(me->shake->IsPlaying()) << "not in the selection when the pause ended";
  EXPECT_TRUE(gs->shake->IsPlaying());
  EXPECT_TRUE(f.hub->wordBallSelected.empty());
  EXPECT_EQ(f.hub->selectedWord, "");
}

TEST(Selection, ClearButtonDeselectsEveryBall) {
  HubField f(kLevel, kDictionary);
  f.Tap("GS");
  f.Tap("ME");
  auto* gs = f.Ball("GS");
  auto* me = f.Ball("ME");
  f.field.clearSelectionButton->Click();
  EXPECT_FALSE(gs->selected);
  EXPECT_FALSE(me->selected);
  EXPECT_TRUE(f.hub->wordBallSelected.empty());
  EXPECT_EQ(f.hub->selectedWord, "");
}

TEST(Selection, PraiseTextsCountFoundWordsAndRestartAfterAWrongOne) {
  HubField f("Test\nCAT\nDOG\nCOW\nGAME", "");
  auto* praise = game::TextShowEffect::Instance();
  ASSERT_NE(praise, nullptr);
  const std::vector<std::string>& texts = praise->textEffects;
  f.Tap("CAT");
  EXPECT_EQ(praise->textImageText->GetText(), texts[0]);
  f.Tap("DOG");
  EXPECT_EQ(praise->textImageText->GetText(), texts[1]);
  EXPECT_EQ(f.hub->textEffectIndex, 2);
  f.Tap("GA");
  f.Tap("COW");
  f.Tap("ME");  // GACOWME: three pieces, wrong
  f.Run(0.15);
  EXPECT_EQ(f.hub->textEffectIndex, 0);
  f.Tap("COW");
  EXPECT_EQ(praise->textImageText->GetText(), texts[0]);
}

TEST(Selection, TheTenthExtraWordPaysTenCoinsFromTheCounterAfterAPause) {
  HubField f(kLevel, kDictionary);
  auto& record = f.hub->GetDataInGame();
  record.extraWordFound = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
  const int gold = record.gold;
  auto flying = [] {
    int n = 0;
    for (const auto& coin : game::EffectManager::Instance()->GoldMoveEffects()) n += coin && coin->Object().ActiveSelf();
    return n;
  };
  f.Tap("ME");
  f.Tap("GA");
  EXPECT_TRUE(record.extraWordFound.empty()) << "the list empties at once";
  // In the same save the reward is paid, and the remaining set is stored without the word.
  auto stored = game::DataInGame::FromJson(f.prefs->GetString("Data"));
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->gold, gold + 30);
  EXPECT_TRUE(stored->extraWordFound.empty());
  const auto remaining = game::JsonArray::FromJson<std::string>(f.prefs->GetString("ExtraWordList"));
  ASSERT_TRUE(remaining.has_value());
  EXPECT_EQ(std::set<std::string>(remaining->begin(), remaining->end()),
            (std::set<std::string>{"CAT", "GSDO", "game", "DOME"}));
  EXPECT_EQ(f.hub->goldText->GetText(), std::to_string(gold)) << "the counter waits for the coins";
  f.Run(0.5);
  EXPECT_EQ(flying(), 0) << "coins wait 0.55 s";
  f.Run(0.1);
  EXPECT_GE(flying(), 1);
  f.Run(0.7 + 0.06 * 10);
  EXPECT_EQ(flying(), 0);
  EXPECT_EQ(record.gold, gold + 30);  // ten coins of 30 / 10
  EXPECT_EQ(f.hub->goldText->GetText(), std::to_string(gold + 30));
}

// The level's last word stores the win at once: a quit before the popup opens keeps it.
TEST(Selection, TheLastWordStoresTheWinBeforeThePopup) {
  HubField f("Test\nCAT\nDOG", "");
  const int lastLevel = f.hub->GetDataInGame().lastLevel;
  f.Tap("CAT");
  EXPECT_FALSE(f.prefs->HasKey("LevelCompleted_1"));
  f.Tap("DOG");
  EXPECT_EQ(f.prefs->GetInt("LevelCompleted_1"), 1);
  EXPECT_EQ(f.prefs->GetInt("GameScore"), 2);
  const auto stored = game::DataInGame::FromJson(f.prefs->GetString("Data"));
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->lastLevel, lastLevel + 1);
}

}  // namespace

namespace {

// From a level's start to its board build the board on show is about to go: its balls take no
// tap, so nothing is judged against the next board's words; the next board plays as usual.
TEST(Selection, TheBoardAboutToGoTakesNoTap) {
  HubField f(kLevel, kDictionary);
  game::WordBallObj* ga = f.Ball("GA");
  f.Tap("GA");
  f.hub->SetUpGame(0, false);
  EXPECT_TRUE(f.hub->IsBoardBuilding());
  game::WordBallObj* cat = f.Ball("CAT");
  for (const char* piece : {"CAT", "ME", "GA"}) f.Tap(piece);
  EXPECT_FALSE(cat->selected);
  EXPECT_TRUE(ga->selected) << "the old selection stays as it was shown";
  EXPECT_TRUE(f.hub->wordBallSelected.empty());
  EXPECT_EQ(f.hub->selectedWord, "");
  EXPECT_FALSE(f.Word("CAT")->completed);
  EXPECT_FALSE(f.prefs->HasKey("LevelCompleted_1"));

  f.Run(game::GameManager::kBoardBuildDelay);
  EXPECT_FALSE(f.hub->IsBoardBuilding());
  f.Tap("CAT");
  EXPECT_TRUE(f.Word("CAT")->completed);
}

// A level set up again before its board is built builds one board, 2.2 s after the latest start.
TEST(Selection, ALevelSetUpTwiceBuildsItsBoardOnceAfterTheLatestStart) {
  HubField f(kLevel, kDictionary);
  const int builds = f.Board().BoardVersion();
  f.hub->SetUpGame(0, false);
  f.Run(1.0);
  f.hub->SetUpGame(0, false);
  f.Run(game::GameManager::kBoardBuildDelay - 1.0 + 0.1);
  EXPECT_EQ(f.Board().BoardVersion(), builds) << "the first start's build is dropped";
  EXPECT_TRUE(f.hub->IsBoardBuilding());
  f.Run(1.0);
  EXPECT_EQ(f.Board().BoardVersion(), builds + 1);
  EXPECT_FALSE(f.hub->IsBoardBuilding());
  f.Run(3.0);
  EXPECT_EQ(f.Board().BoardVersion(), builds + 1);
}

// A found ball is frozen for 0.4 s before it fades: a tap then must not put its piece back into
// the selection, or the next word would be judged as CATDOGS.
TEST(Selection, AFoundBallTakesNoTapDuringItsFreeze) {
  HubField f(kLevel, kDictionary);
  game::WordBallObj* cat = f.Ball("CAT");
  f.Tap("CAT");
  ASSERT_TRUE(f.Word("CAT")->completed);
  // At once, then about 0.2 s and 0.36 s after the word was found.
  for (double wait : {0.0, 0.2, 0.16}) {
    f.Run(wait);
    cat->OnEventClicked();
    EXPECT_TRUE(cat->selected) << "it keeps its look until it is gone, " << wait;
    EXPECT_TRUE(f.hub->wordBallSelected.empty()) << wait;
    EXPECT_EQ(f.hub->selectedWord, "") << wait;
  }
  f.Tap("DO");
  f.Tap("GS");
  EXPECT_TRUE(f.Word("DOGS")->completed);
}

}  // namespace

// The booster bar: a booster comes from the stock, or is bought for coins and used at once; one
// that finds nothing to act on stays in the stock; the displays follow the stock; the record is
// stored at each change (never during a daily puzzle); the shuffle button rests for 3 seconds.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/physics_body.h"

#include "game/play/word_ball_manager.h"
#include "game/play/word_ball_obj.h"
#include "tests/game/boosters/booster_fixture.h"

namespace {

using boostertest::BoosterField;
using boostertest::Stocks;
using game::BoosterType;

// The words follow the first line. HORSE and TURTLE give two first pieces between them, so a third
// first-piece press has nothing left to mark.
constexpr const char* kLongWords = "T\nHORSE\nTURTLE";  // every word cut in two: first pieces to mark
constexpr const char* kShortWords = "T\nCAT\nDOG";      // whole words: no first piece

// Reads a booster's stock from the stored record. The fallback -999 matches no expected stock, so
// a missing key fails the comparison instead of passing as zero.
int StockOf(const nlohmann::json& record, BoosterType type) {
  switch (type) {
    case BoosterType::WORD_HINT_TILE: return record.value("boosterWordHintTile", -999);
    case BoosterType::WORD_BALL_SELECTED: return record.value("boosterSelectedWordBall", -999);
    case BoosterType::SHUFFLE: return record.value("boosterShuffle", -999);
    case BoosterType::NONE: break;
  }
  return -999;
}

// Counts the letters revealed over the level's words; a negative hintShow counts as none, so it
// can't cancel letters shown in another word.
int HintsShown(BoosterField& f) {
  int n = 0;
  for (const auto& w : f.Level().wordsInLevel) n += std::max(w.hintShow, 0);
  return n;
}

int BallsMarked(BoosterField& f) {
  return static_cast<int>(std::count_if(f.Field().wordBallObjsInGame.begin(), f.Field().wordBallObjsInGame.end(),
                                        [](game::WordBallObj* b) { return b->isShowHint; }));
}

// Each case builds its own field, presses the booster once, then compares coins, stock, badge,
// sound and effect. A bought booster that finds nothing to do is kept: from 100 coins 50 are spent
// and the stock ends at 1. A stock of -3 counts as empty, so buying one and using it leaves 0, not
// -3.
TEST(Boosters, BuyingAndTakingFromTheStock) {
  struct Case {
    const char* name;
    BoosterType type;
    const char* level;
    int stock;
    int gold;
    bool nothingToActOn;  // every letter already shown (letter hint); ignored otherwise
    int goldAfter;
    int stockAfter;
    bool applied;
    const char* shownAfter;
  };
  // Prices: letter 50, first piece 40, shuffle 20.
  const Case cases[] = {
      {"bought and used", BoosterType::WORD_HINT_TILE, kLongWords, 0, 100, false, 50, 0, true, "50"},
      {"bought, nothing to reveal", BoosterType::WORD_HINT_TILE, kLongWords, 0, 100, true, 50, 1, false, "X1"},
      {"too few coins", BoosterType::WORD_HINT_TILE, kLongWords, 0, 49, false, 49, 0, false, "50"},
      {"exactly the price", BoosterType::WORD_HINT_TILE, kLongWords, 0, 50, false, 0, 0, true, "50"},
      {"from the stock", BoosterType::WORD_HINT_TILE, kLongWords, 2, 100, false, 100, 1, true, "X1"},
      {"from the stock, nothing to reveal", BoosterType::WORD_HINT_TILE, kLongWords, 1, 0, true, 0, 1, false, "X1"},
      {"damaged stock below zero", BoosterType::WORD_HINT_TILE, kLongWords, -3, 100, false, 50, 0, true, "50"},
      {"first piece bought", BoosterType::WORD_BALL_SELECTED, kLongWords, 0, 100, false, 60, 0, true, "40"},
      {"first piece, words of 3 letters", BoosterType::WORD_BALL_SELECTED, kShortWords, 1, 100, false, 100, 1, false,
       "X1"},
      {"first piece bought, words of 3 letters", BoosterType::WORD_BALL_SELECTED, kShortWords, 0, 100, false, 60, 1,
       false, "X1"},
      {"shuffle from the stock", BoosterType::SHUFFLE, kLongWords, 2, 100, false, 100, 1, true, "X1"},
      {"shuffle bought", BoosterType::SHUFFLE, kLongWords, 0, 25, false, 5, 0, true, "20"},
      {"shuffle, too few coins", BoosterType::SHUFFLE, kLongWords, 0, 19, false, 19, 0, false, "20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stocks stocks;
    if (c.type == BoosterType::WORD_HINT_TILE) stocks.letter = c.stock;
    if (c.type == BoosterType::WORD_BALL_SELECTED) stocks.firstPiece = c.stock;
    if (c.type == BoosterType::SHUFFLE) stocks.shuffle = c.stock;
    BoosterField f(c.level, c.gold, stocks);
    if (c.nothingToActOn)
      for (auto& w : f.Level().wordsInLevel) w.hintShow = static_cast<int>(w.word.size());
    // Taken after the words were filled: with HORSE and TURTLE fully shown this is already 5 + 6 =
    // 11, and the press must add nothing.
    const int hintsBefore = HintsShown(f);
    const int playedBefore = f.sound->PlayedCount();

    // Click reports that the button took the press, not that the booster worked: it is expected to
    // be true with too few coins as well.
    ASSERT_TRUE(f.Press(c.type));

    EXPECT_EQ(f.Gold(), c.goldAfter);
    EXPECT_EQ(f.boosters->GetStock(c.type), c.stockAfter);
    EXPECT_EQ(f.Shown(c.type), c.shownAfter);
    EXPECT_EQ(f.sound->PlayedCount() - playedBefore, c.applied ? 1 : 0);
    // LastPlayed is read only where a sound is expected, since the other cases may have played
    // none.
    if (c.applied) {
      EXPECT_EQ(f.sound->LastPlayed()->id, "hint_used");
    }
    switch (c.type) {
      case BoosterType::WORD_HINT_TILE: EXPECT_EQ(HintsShown(f) - hintsBefore, c.applied ? 1 : 0); break;
      case BoosterType::WORD_BALL_SELECTED: EXPECT_EQ(BallsMarked(f), c.applied ? 1 : 0); break;
      case BoosterType::SHUFFLE:
        // Checked before another frame runs, since the flag is cleared once the balls are thrown.
        for (game::WordBallObj* ball : f.Field().wordBallObjsInGame) EXPECT_EQ(ball->jump, c.applied);
        break;
      case BoosterType::NONE: break;
    }
    // Whatever changed is stored at once.
    if (c.goldAfter != c.gold || c.stockAfter != c.stock) {
      // Cases that change neither coins nor stock don't get here, as they give no reason for a
      // write.
      const nlohmann::json stored = f.Stored();
      EXPECT_EQ(stored.value("gold", -1), c.goldAfter);
      EXPECT_EQ(StockOf(stored, c.type), c.stockAfter);
    }
  }
}

TEST(Boosters, AShortBalancePulsesTheCoinCounterAndChangesNothing) {
  // With an empty stock and 10 coins against a price of 40, the press can neither use nor buy.
  BoosterField f(kLongWords, 10, {});
  f.Press(BoosterType::WORD_BALL_SELECTED);
  f.Run(0.3);
  EXPECT_NEAR(f.hub->goldContainer->Rect().LocalScale().x, 1.2f, 0.02f);
  // The counter peaks about 0.3 seconds after the press and is back at its own size by 0.65.
  f.Run(0.35);
  EXPECT_NEAR(f.hub->goldContainer->Rect().LocalScale().x, 1.f, 0.02f);
  EXPECT_EQ(f.Gold(), 10);
  EXPECT_EQ(BallsMarked(f), 0);
}

TEST(Boosters, TheDisplaysShowTheStoredStocksFromTheFirstFrame) {
  // Stocks are listed as letter, first piece, shuffle. The empty one shows its price, the others X
  // and the count.
  BoosterField f(kLongWords, 100, {0, 3, 1});
  EXPECT_EQ(f.Shown(BoosterType::WORD_HINT_TILE), "50");
  EXPECT_EQ(f.Shown(BoosterType::WORD_BALL_SELECTED), "X3");
  EXPECT_EQ(f.Shown(BoosterType::SHUFFLE), "X1");
}

TEST(Boosters, EachFirstPieceIsMarkedOnceThenTheStockIsKept) {
  BoosterField f(kLongWords, 0, {5, 5, 0});
  // Two cut words: two first pieces to mark.
  EXPECT_TRUE(f.Press(BoosterType::WORD_BALL_SELECTED));
  EXPECT_TRUE(f.Press(BoosterType::WORD_BALL_SELECTED));
  // Both pieces are marked by now, so the third press still counts as a click but uses nothing: 5
  // - 2 = 3 remain.
  EXPECT_TRUE(f.Press(BoosterType::WORD_BALL_SELECTED));
  EXPECT_EQ(BallsMarked(f), 2);
  for (game::WordBallObj* ball : f.Field().wordBallObjsInGame) EXPECT_EQ(ball->isShowHint, ball->first);
  EXPECT_EQ(f.boosters->GetStock(BoosterType::WORD_BALL_SELECTED), 3);
}

TEST(Boosters, TheLetterHintRevealsUntilEveryLetterIsShown) {
  BoosterField f("T\nAT\nGO", 0, {10, 0, 0});
  // AT and GO have four letters, so the last two of the six presses find nothing and 10 - 4 = 6
  // stay in stock.
  for (int i = 0; i < 6; ++i) f.Press(BoosterType::WORD_HINT_TILE);
  EXPECT_EQ(HintsShown(f), 4);
  EXPECT_EQ(f.boosters->GetStock(BoosterType::WORD_HINT_TILE), 6);
}

TEST(Boosters, TheShuffleButtonRestsForThreeSecondsAndTheBallsAreThrown) {
  BoosterField f(kLongWords, 0, {0, 0, 2});
  engine::Button* button = f.boosters->buttonShuffle;
  ASSERT_TRUE(f.Press(BoosterType::SHUFFLE));
  EXPECT_FALSE(button->Interactable());
  f.Run(fieldtest::HubField::kFrame);
  for (game::WordBallObj* ball : f.Field().wordBallObjsInGame) {
    EXPECT_FALSE(ball->jump);
    EXPECT_GT(ball->rigidbody->Velocity().y, 0.f) << "thrown up";
  }

  // Together with the frame already run this stays just under 3 seconds; the next 0.15 goes past
  // it. The refused press leaves the stock at 2 - 1 = 1.
  f.Run(2.9);
  EXPECT_FALSE(f.Press(BoosterType::SHUFFLE)) << "a second press inside the rest";
  EXPECT_EQ(f.boosters->GetStock(BoosterType::SHUFFLE), 1);
  f.Run(0.15);
  EXPECT_TRUE(button->Interactable());
  EXPECT_TRUE(f.Press(BoosterType::SHUFFLE));
  EXPECT_EQ(f.boosters->GetStock(BoosterType::SHUFFLE), 0);
  EXPECT_EQ(f.Shown(BoosterType::SHUFFLE), "20");
}

// A daily puzzle holds back only its level's completion: what the player buys is saved at once.
TEST(Boosters, DuringADailyPuzzleABuyIsSavedAtOnce) {
  BoosterField f(kLongWords, 100, {});
  f.hub->SetDailyChallengeMode(true);
  // Bought and used in one press: 100 - 50 = 50 coins, and the stock is back at 0. The fallback of
  // -1 below would expose an absent key.
  f.Press(BoosterType::WORD_HINT_TILE);
  EXPECT_EQ(f.Gold(), 50);
  nlohmann::json stored = f.Stored();
  EXPECT_EQ(stored.value("gold", -1), 50);
  EXPECT_EQ(stored.value("boosterWordHintTile", -1), 0);

  f.hub->SetDailyChallengeMode(false);
  f.Press(BoosterType::WORD_BALL_SELECTED);
  stored = f.Stored();
  EXPECT_EQ(stored.value("gold", -1), 10);
  EXPECT_EQ(stored.value("boosterSelectedWordBall", -1), 0);
}

}  // namespace

namespace {

// From a level's start until its board is built, the board on show is about to go: a press buys
// nothing, takes nothing from the stock, marks or reveals nothing and stores nothing. Once the
// board is built the same press works.
TEST(Boosters, NoPressActsUntilTheNewBoardIsBuilt) {
  for (BoosterType type : {BoosterType::WORD_HINT_TILE, BoosterType::WORD_BALL_SELECTED, BoosterType::SHUFFLE}) {
    // Stock 0 tries the buying path, with coins enough for each price, and stock 1 the path that
    // takes from the stock.
    for (int stock : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "booster " << static_cast<int>(type) << ", stock " << stock);
      BoosterField f(kLongWords, 100, {stock, stock, stock});
      f.hub->SetUpGame(0, false);
      // Captured after SetUpGame, so that anything stored by starting the level isn't put down to
      // the press.
      const std::string stored = f.prefs->GetString("Data", "");
      const int played = f.sound->PlayedCount();

      f.Press(type);
      EXPECT_EQ(f.Gold(), 100);
      EXPECT_EQ(f.boosters->GetStock(type), stock);
      EXPECT_EQ(f.prefs->GetString("Data", ""), stored);
      EXPECT_EQ(f.sound->PlayedCount(), played);
      EXPECT_EQ(HintsShown(f), 0);
      EXPECT_EQ(f.hub->GetDataInGame().wordHintTileShowPosition, 0);
      EXPECT_EQ(BallsMarked(f), 0);
      for (game::WordBallObj* ball : f.Field().wordBallObjsInGame) EXPECT_FALSE(ball->jump);
      EXPECT_TRUE(f.boosters->buttonShuffle->Interactable());

      f.Run(game::GameManager::kBoardBuildDelay);
      f.Press(type);
      EXPECT_EQ(f.sound->PlayedCount(), played + 1) << "the new board's press is used";
      // The sum covers both paths: a bought letter hint gives 50 + 0 = 50, one from the stock 100
      // + 0 = 100. A booster left unused would add 1 and fail.
      EXPECT_EQ(f.Gold() + f.boosters->GetStock(type), stock == 0 ? 100 - f.Entry(type).cost : 100);
    }
  }
}

}  // namespace

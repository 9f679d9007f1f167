// The cut of a board's words into pieces, the ball scale, and the packing of the hint board's rows.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "game/play/word_ball_manager.h"
#include "game/play/word_hint_tile_manager.h"

namespace {

using game::WordBallManager;
using game::WordContainer;
using game::WordData;

// The words are marked as not completed, so CutWords will cut them all; a found word has to be
// written out or flagged afterwards.
std::vector<WordData> Words(std::initializer_list<const char*> words) {
  std::vector<WordData> out;
  for (const char* w : words) out.push_back({w, 0, false});
  return out;
}

// Gives n consecutive letters, so Letters(4) is "ABCD". No letter repeats, and a piece that is
// misplaced or swapped changes the joined word.
std::string Letters(int n, char from = 'A') {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>(from + i);
  return s;
}

// Hands out scripted draws and counts them; running out is a failure.
struct Draws {
  std::deque<float> values;
  int used = 0;
  // The returned function keeps a pointer to this object, so the Draws must outlive the call it is
  // passed to. Its used count also includes calls made after the script has run out.
  std::function<float()> Fn() {
    return [this] {
      ++used;
      if (values.empty()) {
        ADD_FAILURE() << "more draws than scripted";
        // 100 is a losing draw, so after the failure is recorded the cut carries on without
        // switching the limit.
        return 100.f;
      }
      const float v = values.front();
      values.pop_front();
      return v;
    };
  }
};

// Length here is in bytes, which equals letters only because the words in this table are plain
// ASCII.
std::vector<int> Lengths(const std::vector<WordContainer>& pieces, int index) {
  std::vector<int> out;
  for (const auto& p : pieces)
    if (p.index == index) out.push_back(static_cast<int>(p.word.size()));
  return out;
}

TEST(CutWords, PieceLengthsFollowTheLimitAndTheDraw) {
  // A 7-letter word that wins its draw puts the limit at 3 before the word under test.
  struct Case {
    int letters;
    int limitBefore;
    bool wins;
    std::vector<int> pieces;
  } cases[] = {
      {1, 2, false, {1}},       {2, 2, false, {2}},       {3, 2, false, {3}},       {3, 3, false, {3}},
      {4, 2, false, {2, 2}},    {5, 2, false, {2, 3}},    {6, 2, false, {3, 3}},    {7, 2, false, {3, 4}},
      {7, 2, true, {3, 2, 2}},  {8, 2, true, {4, 2, 2}},  {9, 2, true, {4, 2, 3}},  {4, 3, false, {1, 1, 2}},
      {5, 3, false, {1, 2, 2}}, {6, 3, false, {2, 2, 2}}, {7, 3, false, {2, 2, 3}}, {8, 3, false, {2, 3, 3}},
      {9, 3, false, {3, 3, 3}}, {10, 3, false, {3, 3, 4}},
  };
  // The cases show the arithmetic: a piece takes the remaining letters divided by the pieces still
  // to come, rounded down. Eight letters in three give 8 / 3 = 2, then 6 / 2 = 3, then 3. A
  // winning nine-letter word starts with 9 / 2 = 4 from the old limit, then splits the other five
  // into 2 and 3.
  for (const Case& c : cases) {
    std::vector<WordData> words;
    Draws draws;
    if (c.limitBefore == 3) {
      words.push_back({"SWITCHY", 0, false});
      draws.values.push_back(0.f);
    }
    words.push_back({Letters(c.letters), 0, false});
    // Words under four letters make no draw, so none is scripted for them. 60 still wins and 61
    // loses, which pins the edge of the chance.
    if (c.letters >= 4) draws.values.push_back(c.wins ? 60.f : 61.f);
    int limit = 0;
    // Level 6 is the lowest level at which draws are made and the limit can rise to 3.
    const auto pieces = WordBallManager::CutWords(words, 6, limit, draws.Fn());
    const int index = static_cast<int>(words.size()) - 1;
    EXPECT_EQ(Lengths(pieces, index), c.pieces) << c.letters << " letters, limit " << c.limitBefore;
    EXPECT_EQ(limit, (c.limitBefore == 3 || c.wins) ? 3 : 2) << c.letters;
    // A draw left over would mean that a long word was cut without drawing.
    EXPECT_TRUE(draws.values.empty()) << c.letters;
    // Pieces put back together give the word, each starting where the one before ended.
    std::string joined;
    for (const auto& p : pieces) {
      if (p.index != index) continue;
      EXPECT_EQ(p.startPosition, static_cast<int>(joined.size()));
      // Only the opening piece of a word that was really cut is flagged; a whole word of up to
      // three letters has no first piece.
      EXPECT_EQ(p.ballFirst, c.letters >= 4 && joined.empty());
      joined += p.word;
    }
    EXPECT_EQ(joined, words.back().word);
  }
}

TEST(CutWords, ShortWordsStayWholeBelowLevelSixWithoutDrawing) {
  const std::uint64_t before = engine::Random::DrawCount();
  int limit = 0;
  const auto pieces = WordBallManager::CutWords(Words({"AT", "CAT", "WORD"}), 3, limit);
  const std::vector<WordContainer> expected = {
      {0, false, 0, "AT"}, {1, false, 0, "CAT"}, {2, true, 0, "WO"}, {2, false, 2, "RD"}};
  EXPECT_EQ(pieces, expected);
  EXPECT_EQ(limit, 2);
  // No draw function is passed here, so the global count is what shows that the shared random
  // sequence was left untouched.
  EXPECT_EQ(engine::Random::DrawCount(), before);
}

TEST(CutWords, TheSwitchingWordIsCutFromTheOldLimitAndLaterWordsInThree) {
  // GAME loses with 99 and is halved. EXAMPLE wins with 12: its first piece is still 7 / 2 = 3
  // letters, and the other four make two more pieces. ABCDEFGH is then cut in three from the
  // start, 2, 3 and 3.
  Draws draws{{99.f, 12.f, 100.f}};
  int limit = 0;
  const auto pieces = WordBallManager::CutWords(Words({"GAME", "EXAMPLE", "ABCDEFGH"}), 6, limit, draws.Fn());
  const std::vector<WordContainer> expected = {
      {0, true, 0, "GA"},  {0, false, 2, "ME"},  {1, true, 0, "EXA"}, {1, false, 3, "MP"},
      {1, false, 5, "LE"}, {2, true, 0, "AB"},   {2, false, 2, "CDE"}, {2, false, 5, "FGH"}};
  EXPECT_EQ(pieces, expected);
  EXPECT_EQ(limit, 3);
  EXPECT_EQ(draws.used, 3);  // also for the word under 7 letters and once the limit is 3
}

TEST(CutWords, DrawCountIsOnePerUnfoundLongWordFromLevelSix) {
  struct Case {
    int lastLevel;
    std::vector<WordData> words;
    std::uint64_t draws;
  } cases[] = {
      {5, Words({"ABCDEFG", "HIJKLMNOP", "WORD"}), 0},
      {6, Words({"AT", "CAT", "WORD", "ABCDEFG"}), 2},
      {6, {{"WORD", 0, true}, {"LONGER", 0, false}, {"CAT", 0, false}}, 1},
      {40, Words({"ABCD", "EFGH", "IJKL"}), 3},
  };
  for (const Case& c : cases) {
    // The count is compared as an absolute number below, which relies on Seed starting it again
    // from zero.
    engine::Random::Seed(7);
    int limit = 0;
    WordBallManager::CutWords(c.words, c.lastLevel, limit);
    EXPECT_EQ(engine::Random::DrawCount(), c.draws) << c.lastLevel;
  }
}

TEST(CutWords, BelowLevelSixNothingIsCutInThree) {
  // The script is empty, so a single draw would fail the test by itself.
  Draws none;
  int limit = 0;
  const auto pieces = WordBallManager::CutWords(Words({"ABCDEFG", "ABCDEFGHIJ"}), 5, limit, none.Fn());
  EXPECT_EQ(limit, 2);
  EXPECT_EQ(pieces.size(), 4u);
  EXPECT_EQ(none.used, 0);
}

TEST(CutWords, FoundWordsGetNoPieces) {
  int limit = 0;
  auto words = Words({"AT", "GAME"});
  // AT stays whole and GAME gives two pieces, three in all. The draw of 0 would win, but a
  // four-letter word is too short to switch the limit.
  EXPECT_EQ(WordBallManager::CutWords(words, 9, limit, [] { return 0.f; }).size(), 3u);
  for (auto& w : words) w.completed = true;
  EXPECT_TRUE(WordBallManager::CutWords(words, 9, limit, [] { return 0.f; }).empty());
  EXPECT_EQ(limit, 2);
}

// Letters beyond ASCII take several bytes each; a word is cut between letters, never inside one,
// and its pieces and their start positions count letters.
TEST(CutWords, WordsBeyondAsciiAreCutBetweenLetters) {
  // Counting bytes would go wrong in these cases: the first word has five letters in six bytes, so
  // half its bytes would end inside the two-byte letter. The three-letter word takes five bytes
  // and would be cut although it must stay whole.
  struct Case {
    const char* word;
    std::vector<std::string> pieces;
    std::vector<int> starts;
  } cases[] = {
      {"NA\u00cfVE", {"NA", "\u00cfVE"}, {0, 2}},                        // two-byte letter at the cut
      {"\u00c9T\u00c9", {"\u00c9T\u00c9"}, {0}},                        // three letters stay whole
      {"\u00dcBER", {"\u00dcB", "ER"}, {0, 2}},                          // two-byte letter first
      {"\u4e00\u4e8c\u4e09\u56db", {"\u4e00\u4e8c", "\u4e09\u56db"}, {0, 2}},  // three-byte letters
      {"A\U0001F600BC", {"A\U0001F600", "BC"}, {0, 2}},                // a four-byte one
  };
  for (const Case& c : cases) {
    int limit = 0;
    const auto pieces = WordBallManager::CutWords(Words({c.word}), 3, limit);
    std::vector<std::string> words;
    std::vector<int> starts;
    for (const auto& p : pieces) {
      words.push_back(p.word);
      starts.push_back(p.startPosition);
    }
    EXPECT_EQ(words, c.pieces) << c.word;
    EXPECT_EQ(starts, c.starts) << c.word;
  }
}

TEST(BallScale, FactorByWordCountTimesPieceLetters) {
  // Dividing by the letters gives the factor: 0.8 for up to one word, 0.7 at two and at eight, 0.5
  // from nine. Zero words is accepted and treated like one.
  struct Case {
    int words, letters;
    float scale;
  } cases[] = {{1, 3, 2.4f}, {1, 1, 0.8f}, {2, 3, 2.1f}, {8, 5, 3.5f}, {9, 4, 2.0f}, {12, 1, 0.5f}, {0, 2, 1.6f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(WordBallManager::CaculatorScaleBall(c.words, c.letters), c.scale) << c.words << "/" << c.letters;
}

TEST(BoardRows, WordsPackWhileARowStaysWithinFourteenLetters) {
  using Rows = std::vector<std::vector<std::string>>;
  // Words keep their order and only letters count. The first four make 2 + 3 + 3 + 4 = 12, and
  // HORSE would bring that to 17, so it opens a new row. 7 + 7 = 14 still fits, 7 + 8 does not. A
  // word longer than 14 gets a row to itself with no empty row before it, and no words give no
  // rows.
  struct Case {
    std::vector<WordData> words;
    Rows rows;
  } cases[] = {
      {Words({"AT", "CAT", "DOG", "BIRD", "HORSE", "TURTLE"}), {{"AT", "CAT", "DOG", "BIRD"}, {"HORSE", "TURTLE"}}},
      {Words({"ABCDEFG", "HIJKLMN"}), {{"ABCDEFG", "HIJKLMN"}}},
      {Words({"ABCDEFG", "HIJKLMNO"}), {{"ABCDEFG"}, {"HIJKLMNO"}}},
      {Words({"ABCDEFGHIJKLMNOP", "AT"}), {{"ABCDEFGHIJKLMNOP"}, {"AT"}}},
      // Seven two-byte letters each: fourteen letters fit one row.
      {Words({"\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5\u00c6", "\u00c8\u00c9\u00ca\u00cb\u00cc\u00cd\u00ce"}),
       {{"\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5\u00c6", "\u00c8\u00c9\u00ca\u00cb\u00cc\u00cd\u00ce"}}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(game::WordHintTileManager::PackRows(c.words), c.rows);
}

}  // namespace

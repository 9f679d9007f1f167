// Every shipped level can be finished whatever the player does. A selection is judged by its text
// alone, so a word can be spelled from pieces of other words; this searches every board the game
// can cut for a level and every state that selections the game accepts lead to, and fails when a
// state leaves a word that the remaining balls can no longer spell.
//
// What the selection check accepts, as the hub judges it after each added piece: any distinct
// balls, in any order (the order of selection), whose pieces spell a word of the level not yet
// found. The limit of pieces does not bound it: a found word is judged before a wrong one, so one
// piece past the limit still spells a word, and a wrong selection is only dropped 0.1 s later,
// while further taps still join it.
//
// The boards: every cut the game can draw for the level (no long word wins its draw, or the n-th
// one does), with every word unfound. A board rebuilt after leaving the level with some words
// found is a state of one of these (its cut is the one where the same word wins the draw, and the
// found words are found by their own pieces), so the search covers it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "content_files.h"
#include "game/core/level_data.h"
#include "game/play/game_manager.h"
#include "game/play/word_ball_manager.h"

namespace {

using qrvcontent::ReadBytes;
using qrvcontent::ReadJson;
using qrvcontent::SourceAssets;

using Balls = std::uint32_t;  // a set of ball indices; a board has at most 30 pieces

struct Board {
  std::string cut;  // which cut this is, for the failure message
  std::vector<std::string> words;
  std::vector<std::string> pieces;
  int limit = 2;
};

// A selection the game accepts: the balls, in selection order, and the word they spell.
struct Move {
  std::vector<int> order;
  Balls balls = 0;
  int word = 0;
};

// Every accepted selection of a board: each way to spell each word from distinct balls.
std::vector<Move> AcceptedSelections(const Board& board) {
  std::vector<Move> moves;
  std::vector<int> order;
  for (int w = 0; w < static_cast<int>(board.words.size()); ++w) {
    const std::string& word = board.words[static_cast<std::size_t>(w)];
    // Extends the selection `order` (spelling word up to `at`) by every ball that fits next.
    auto spell = [&](auto&& self, std::size_t at, Balls in) -> void {
      if (at == word.size()) {
        moves.push_back({order, in, w});
        return;
      }
      for (int b = 0; b < static_cast<int>(board.pieces.size()); ++b) {
        const std::string& piece = board.pieces[static_cast<std::size_t>(b)];
        if ((in >> b & 1) || word.compare(at, piece.size(), piece) != 0) continue;
        order.push_back(b);
        self(self, at + piece.size(), in | Balls{1} << b);
        order.pop_back();
      }
    };
    spell(spell, 0, 0);
  }
  return moves;
}

// The first state, if any, from which a word can no longer be spelled, with the selections that
// lead there.
class DeadEndSearch {
 public:
  DeadEndSearch(const Board& board, std::vector<Move> moves) : board_(board), moves_(std::move(moves)) {}

  // Empty when every play of the board can be finished.
  std::string Find() {
    const Balls all = board_.pieces.size() >= 32 ? ~Balls{0} : (Balls{1} << board_.pieces.size()) - 1;
    const std::uint32_t words = (std::uint32_t{1} << board_.words.size()) - 1;
    std::vector<const Move*> path;
    return Visit(all, words, path);
  }

 private:
  std::string Visit(Balls left, std::uint32_t unfound, std::vector<const Move*>& path) {
    if (!seen_.insert((std::uint64_t{unfound} << 32) | left).second) return {};
    std::vector<const Move*> open;
    for (const Move& m : moves_) {
      if ((m.balls & ~left) == 0 && (unfound >> m.word & 1)) open.push_back(&m);
    }
    for (std::size_t w = 0; w < board_.words.size(); ++w) {
      if (!(unfound >> w & 1)) continue;
      const bool spellable = std::any_of(open.begin(), open.end(), [w](const Move* m) {
        return m->word == static_cast<int>(w);
      });
      if (!spellable) return Describe(path, board_.words[w]);
    }
    for (const Move* m : open) {
      path.push_back(m);
      std::string dead = Visit(left & ~m->balls, unfound & ~(std::uint32_t{1} << m->word), path);
      path.pop_back();
      if (!dead.empty()) return dead;
    }
    return {};
  }

  std::string Describe(const std::vector<const Move*>& path, const std::string& lost) const {
    std::ostringstream s;
    s << board_.cut << " (limit " << board_.limit << "):";
    for (const Move* m : path) {
      s << ' ';
      for (std::size_t i = 0; i < m->order.size(); ++i)
        s << (i ? "+" : "") << board_.pieces[static_cast<std::size_t>(m->order[i])];
    }
    s << " leaves " << lost << " unspellable";
    return s.str();
  }

  const Board& board_;
  std::vector<Move> moves_;
  std::unordered_set<std::uint64_t> seen_;
};

// Every board the game can cut for the level with every word unfound: no long word wins its
// draw, or the n-th long word (seven letters or more) does.
std::vector<Board> Boards(const std::vector<game::WordData>& words) {
  std::vector<Board> boards;
  std::vector<std::string> texts;
  int longWords = 0;
  for (const auto& w : words) {
    texts.push_back(w.word);
    if (static_cast<int>(w.word.size()) >= game::GameManager::MIN_LENGTH_SPLIT_3_WORD) ++longWords;
  }
  for (int winner = -1; winner < longWords; ++winner) {
    // One draw per word of four letters or more; only the winner's long word draws 0.
    std::vector<float> draws;
    int seenLong = 0;
    for (const auto& w : words) {
      const int len = static_cast<int>(w.word.size());
      if (len < game::GameManager::MIN_LENGTH_WORD) continue;
      const bool isLong = len >= game::GameManager::MIN_LENGTH_SPLIT_3_WORD;
      draws.push_back(isLong && seenLong++ == winner ? 0.f : 100.f);
    }
    std::size_t next = 0;
    int limit = 2;
    const auto pieces = game::WordBallManager::CutWords(
        words, game::GameManager::LEVEL_CAN_SPLIT_3_WORD + 1, limit,
        [&] { return next < draws.size() ? draws[next++] : 100.f; });
    Board b;
    b.cut = winner < 0 ? "two pieces a word" : "three pieces from long word " + std::to_string(winner + 1);
    b.words = texts;
    b.limit = limit;
    for (const auto& p : pieces) b.pieces.push_back(p.word);
    boards.push_back(std::move(b));
  }
  return boards;
}

// Every dead end of the level's boards, one line each.
std::vector<std::string> DeadEnds(const std::string& text) {
  game::LevelData level(1, text, nullptr);
  level.SetUp();
  std::vector<std::string> found;
  for (const Board& board : Boards(level.wordsInLevel)) {
    std::string dead = DeadEndSearch(board, AcceptedSelections(board)).Find();
    if (!dead.empty()) found.push_back(std::move(dead));
  }
  return found;
}

TEST(LevelFinish, SearchFindsEachWayToGetStuck) {
  const struct {
    const char* name;
    const char* level;
    bool stuck;
  } cases[] = {
      // Once LEOPARD has switched the board to three pieces, ANT+EL+OPE spells ANTELOPE and
      // leaves AN, TEL and EPH: ELEPHANT can no longer be spelled.
      {"pieces of other words", "Safari\nLEOPARD\nANTELOPE\nELEPHANT", true},
      {"own pieces only", "Safari\nZEBRA\nRHINO", false},
      // Two pieces a word, and CD+GH+AB spells CDGHAB (cut CDG, HAB): out of the order they were
      // cut in, and one piece past the limit.
      {"out of order, one past the limit", "Letters\nABCD\nEFGH\nCDGHAB", true},
      // A+B+CD is wrong, but EF joins it before it is dropped.
      {"during the pause of a wrong selection", "Letters\nA\nB\nCD\nEF\nABCDEF", true},
      // Pieces of one word that spell another are as good as its own.
      {"interchangeable pieces", "Letters\nABCD\nCDAB", false},
  };
  for (const auto& c : cases) {
    const auto dead = DeadEnds(c.level);
    EXPECT_EQ(!dead.empty(), c.stuck) << c.name << (dead.empty() ? "" : ": " + dead.front());
  }
}

TEST(LevelFinish, EveryShippedLevelCanBeFinishedWhateverThePlayerSelects) {
  const auto list = ReadJson(SourceAssets() / "scene/levels.json")["levels"];
  ASSERT_TRUE(list.is_array());
  for (const auto& file : list) {
    const std::string name = file.get<std::string>();
    for (const auto& dead : DeadEnds(ReadBytes(SourceAssets() / name))) ADD_FAILURE() << name << ": " << dead;
  }
}

}  // namespace

// Every shipped level can be finished whatever the player does. A selection is judged by its text
// alone, so a word can be spelled from pieces of other words; this searches every board the game
// can cut for a level and every state that selections the game accepts lead to, and fails when a
// state leaves a word that the remaining balls can no longer spell.
//
// What the selection check accepts, as the hub judges it after each added piece:
// - the pieces in any order (the order of selection), not only as the words were cut;
// - a found word is judged before a wrong one: up to one piece more than the board's limit
//   spells a word;
// - a selection that spells an extra word (a dictionary word that is no word of the level) stays
//   selected and can grow further, and any of its pieces can be taken out again;
// - a selection of at most the limit is never dropped, whatever order it was built in (a piece
//   that would be found alone can be added behind another one, which is then taken out).
// Every dictionary word counts as extra: the set the game keeps only loses words.
//
// The boards: every cut the game can draw for the level (no long word wins its draw, or the n-th
// one does), with every word unfound. A board rebuilt after leaving the level with some words
// found is a state of one of these (its cut is the one where the same word wins the draw, and the
// found words are found by their own pieces), so the search covers it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "content_files.h"
#include "game/core/level_data.h"
#include "game/play/game_manager.h"
#include "game/play/word_ball_manager.h"

namespace {

using qrvcontent::BuiltAssets;
using qrvcontent::ReadBytes;
using qrvcontent::ReadJson;
using qrvcontent::SourceAssets;

using Balls = std::uint32_t;  // a set of ball indices; a board has at most 30 pieces

class Dictionary {
 public:
  explicit Dictionary(const std::vector<std::string>& words) : sorted_(words) {
    std::sort(sorted_.begin(), sorted_.end());
    sorted_.erase(std::unique(sorted_.begin(), sorted_.end()), sorted_.end());
    exact_.insert(sorted_.begin(), sorted_.end());
  }
  bool Has(const std::string& word) const { return exact_.count(word) > 0; }
  bool IsPrefix(const std::string& text) const {
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(), text);
    return it != sorted_.end() && it->compare(0, text.size(), text) == 0;
  }

 private:
  std::vector<std::string> sorted_;
  std::unordered_set<std::string> exact_;
};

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

// Every accepted selection of a board, found by growing selections as the hub judges them.
class MoveFinder {
 public:
  MoveFinder(const Board& board, const Dictionary& extras, game::LevelData& level)
      : board_(board), extras_(extras), level_(level) {
    for (std::size_t i = 0; i < board.words.size(); ++i) wordIndex_[board.words[i]] = static_cast<int>(i);
  }

  std::vector<Move> Find() {
    std::vector<int> empty;
    Grow(empty, 0, "");
    // Long selections kept alive by extra words; taking pieces out keeps them alive too.
    while (!pending_.empty()) {
      std::vector<int> live = *pending_.begin();
      pending_.erase(pending_.begin());
      Balls in = 0;
      std::string text;
      for (int b : live) {
        in |= Balls{1} << b;
        text += board_.pieces[static_cast<std::size_t>(b)];
      }
      Grow(live, in, text);
      if (static_cast<int>(live.size()) - 1 <= board_.limit) continue;  // short ones are all grown
      for (std::size_t i = 0; i < live.size(); ++i) {
        std::vector<int> fewer = live;
        fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
        std::string t;
        for (int b : fewer) t += board_.pieces[static_cast<std::size_t>(b)];
        if (IsPrefix(t)) Keep(fewer);
      }
    }
    return moves_;
  }

 private:
  bool IsPrefix(const std::string& text) const {
    if (extras_.IsPrefix(text)) return true;
    return std::any_of(board_.words.begin(), board_.words.end(),
                       [&](const std::string& w) { return w.compare(0, text.size(), text) == 0; });
  }
  bool IsExtra(const std::string& text) const { return !level_.FindWordData(text) && extras_.Has(text); }

  void Keep(const std::vector<int>& live) {
    if (seenLong_.insert(live).second) pending_.insert(live);
  }

  // Adds each free ball to the live selection `order` and judges the result.
  void Grow(std::vector<int>& order, Balls in, const std::string& text) {
    for (int b = 0; b < static_cast<int>(board_.pieces.size()); ++b) {
      const Balls bit = Balls{1} << b;
      if (in & bit) continue;
      const std::string grown = text + board_.pieces[static_cast<std::size_t>(b)];
      if (!IsPrefix(grown)) continue;  // no word can start this way
      order.push_back(b);
      const int size = static_cast<int>(order.size());
      const auto word = wordIndex_.find(grown);
      if (word != wordIndex_.end()) {
        moves_.push_back({order, in | bit, word->second});
        // Found (or, once found, never extra): only a short selection lives on.
        if (size <= board_.limit) Grow(order, in | bit, grown);
      } else if (IsExtra(grown) && size > board_.limit) {
        Keep(order);
      } else if (size <= board_.limit) {
        Grow(order, in | bit, grown);
      }  // else wrong: the selection is dropped
      order.pop_back();
    }
  }

  const Board& board_;
  const Dictionary& extras_;
  game::LevelData& level_;
  std::unordered_map<std::string, int> wordIndex_;
  std::vector<Move> moves_;
  std::set<std::vector<int>> seenLong_;
  std::set<std::vector<int>> pending_;
};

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
std::vector<std::string> DeadEnds(const std::string& text, const Dictionary& extras) {
  game::LevelData level(1, text, nullptr);
  level.SetUp();
  std::vector<std::string> found;
  for (const Board& board : Boards(level.wordsInLevel)) {
    std::string dead = DeadEndSearch(board, MoveFinder(board, extras, level).Find()).Find();
    if (!dead.empty()) found.push_back(std::move(dead));
  }
  return found;
}

const Dictionary& ShippedDictionary() {
  static const Dictionary dictionary = [] {
    std::vector<std::string> words;
    std::istringstream in(ReadBytes(BuiltAssets() / "qrvfileslevels/extra"));
    for (std::string w; std::getline(in, w);)
      if (!w.empty()) words.push_back(w);
    return Dictionary(words);
  }();
  return dictionary;
}

TEST(LevelFinish, SearchFindsEachWayToGetStuck) {
  const struct {
    const char* name;
    const char* level;
    std::vector<std::string> extras;
    bool stuck;
  } cases[] = {
      // Once LEOPARD has switched the board to three pieces, ANT+EL+OPE spells ANTELOPE and
      // leaves AN, TEL and EPH: ELEPHANT can no longer be spelled.
      {"pieces of other words", "Safari\nLEOPARD\nANTELOPE\nELEPHANT", {}, true},
      {"own pieces only", "Safari\nZEBRA\nRHINO", {}, false},
      // With two pieces a word, AB+EF+GH still spells ABEFGH: a found word comes before a wrong one.
      {"one piece past the limit", "Letters\nABCD\nEFGH\nABEFGH", {}, true},
      // A+B+CD is too long unless ABCD is an extra word, which keeps it selected for EF.
      {"grown from an extra word", "Letters\nA\nB\nCD\nEF\nABCDEF", {"ABCD"}, true},
      {"no extra word to grow from", "Letters\nA\nB\nCD\nEF\nABCDEF", {}, false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> extras = c.extras;
    game::LevelData level(1, c.level, nullptr);
    level.SetUp();
    for (const auto& w : level.wordsInLevel) extras.push_back(w.word);
    const auto dead = DeadEnds(c.level, Dictionary(extras));
    EXPECT_EQ(!dead.empty(), c.stuck) << c.name << (dead.empty() ? "" : ": " + dead.front());
  }
}

TEST(LevelFinish, EveryShippedLevelCanBeFinishedWhateverThePlayerSelects) {
  const Dictionary& extras = ShippedDictionary();
  const auto list = ReadJson(SourceAssets() / "scene/levels.json")["levels"];
  ASSERT_TRUE(list.is_array());
  for (const auto& file : list) {
    const std::string name = file.get<std::string>();
    for (const auto& dead : DeadEnds(ReadBytes(SourceAssets() / name), extras)) ADD_FAILURE() << name << ": " << dead;
  }
}

}  // namespace

// The play field through the real binary: the board and balls of a level as the automation state
// reports them, words spelled by tapping their balls (re-reading positions as they move) until the
// win popup is asked for, and what a restart keeps: coins, the unlocked level and a level's found
// words on its board.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/checked_game.h"
#include "tests/support/test_support.h"

namespace {

using e2echecked::Game;
using e2echecked::json;

// Starts the game and clears the first-run popups, leaving the menu ready.
void Begin(Game& g, bool firstRun) {
  g.Advance(3);
  if (firstRun) g.TakeDailyGift();
}

// Plays a level by its number and waits for its board.
json Play(Game& g, int level) {
  EXPECT_EQ(g.Ask({{"cmd", "play"}, {"level", level}})["ok"], true);
  g.Advance(2.3);
  g.CloseHelp();
  g.Advance(1.5);  // the balls land
  return g.State();
}

// Taps the balls of `word`, in piece order, re-reading the field before each tap. The pieces of
// one word are found greedily from its start.
bool Spell(Game& g, const std::string& word) {
  std::string rest = word;
  std::string built;
  while (!rest.empty()) {
    const json s = g.State();
    json ball;
    for (const json& b : s["balls"]) {
      const std::string piece = b["piece"];
      if (b["selected"].get<bool>() || piece.empty() || rest.rfind(piece, 0) != 0) continue;
      if (ball.is_null() || piece.size() > ball["piece"].get<std::string>().size()) ball = b;
    }
    if (ball.is_null()) return false;
    g.TapAt(ball["x"].get<double>(), ball["y"].get<double>());
    g.Advance(0.05);
    built += ball["piece"].get<std::string>();
    rest = rest.substr(ball["piece"].get<std::string>().size());
    const json after = g.State();
    // The selection shows the pieces in order, until the found word clears it.
    if (!rest.empty()) {
      EXPECT_EQ(after["selectedWord"], built) << word;
    }
  }
  return true;
}

std::map<std::string, json> BoardByWord(const json& state) {
  std::map<std::string, json> out;
  for (const json& e : state["board"]) out[e["word"].get<std::string>()] = e;
  return out;
}

bool Found(const json& state, const std::string& word) {
  for (const json& w : state["level"]["words"])
    if (w["word"] == word) return w["found"].get<bool>();
  return false;
}

// Waits (up to `seconds`) until every board entry has been revealed: found pieces fly to their
// tiles before the word shows.
bool WaitForBoard(Game& g, double seconds, const std::string& only = "") {
  for (double t = 0; t < seconds; t += 0.25) {
    bool done = true;
    const json state = g.State();
    for (const json& e : state["board"])
      if ((only.empty() || e["word"] == only) && !e["complete"].get<bool>()) done = false;
    if (done) return true;
    g.Advance(0.25);
  }
  return false;
}

TEST(FieldPlay, ALevelIsWonByTappingItsBallsAndARestartKeepsTheProgress) {
  qrvtest::TempDir data;
  int coins = 0;
  std::string keptWord;
  {
    Game g(data.Path(), data.Path() / "stderr.log", e2echecked::NoAdverts());
    Begin(g, true);
    json s = Play(g, 1);
    ASSERT_TRUE(s["level"].is_object()) << s.dump();
    const json words = s["level"]["words"];
    ASSERT_FALSE(words.empty());
    // One entry per word, every letter hidden; the balls carry the words' letters between them.
    ASSERT_EQ(s["board"].size(), words.size());
    std::size_t letters = 0, ballLetters = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::string w = words[i]["word"];
      EXPECT_EQ(s["board"][i]["word"], w);
      EXPECT_EQ(s["board"][i]["shown"], std::string(w.size(), '_'));
      letters += w.size();
    }
    for (const json& b : s["balls"]) {
      ballLetters += b["piece"].get<std::string>().size();
      EXPECT_GT(b["radius"].get<double>(), 10.0);
      EXPECT_GE(b["x"].get<double>(), 0.0);
      EXPECT_LE(b["x"].get<double>(), 1080.0);
    }
    EXPECT_EQ(ballLetters, letters);
    EXPECT_EQ(s["maxSelected"], 2);
    EXPECT_EQ(s["selectedWord"], "");

    coins = s["coins"].get<int>();
    for (const json& w : words) {
      const std::string word = w["word"];
      ASSERT_TRUE(Spell(g, word)) << word;
      g.Advance(0.4);
      s = g.State();
      EXPECT_TRUE(Found(s, word)) << word;
      EXPECT_EQ(s["selectedWord"], "");
      if (Game::Open(s, "win")) break;
    }
    for (int i = 0; i < 30 && !Game::Open(g.State(), "win"); ++i) g.Advance(0.2);
    s = g.State();
    ASSERT_TRUE(Game::Open(s, "win")) << s.dump();
    EXPECT_TRUE(s["balls"].empty());
    EXPECT_TRUE(WaitForBoard(g, 10));
    const json revealed = g.State();
    for (const json& e : revealed["board"]) EXPECT_EQ(e["shown"], e["word"]) << e.dump();
    coins = g.State()["coins"].get<int>();
    EXPECT_EQ(g.State()["lastLevel"], 2);

    // Level 2 from the win popup: find its first word only, and leave.
    g.Advance(1.5);  // the popup has zoomed in
    ASSERT_TRUE(g.Tap("NEXT"));
    g.Advance(3.8);
    s = g.State();
    ASSERT_EQ(s["level"]["id"], 2);
    keptWord = s["level"]["words"][0]["word"];
    ASSERT_TRUE(Spell(g, keptWord));
    g.Advance(0.2);
    EXPECT_TRUE(Found(g.State(), keptWord));
    EXPECT_TRUE(WaitForBoard(g, 10, keptWord));
    g.Quit();
  }
  Game again(data.Path(), data.Path() / "stderr.log", e2echecked::NoAdverts());
  Begin(again, false);
  json s = again.State();
  EXPECT_EQ(s["coins"], coins);
  EXPECT_EQ(s["lastLevel"], 2);
  s = Play(again, 2);
  // The word found before shows whole at once, and no ball carries it any more.
  const auto board = BoardByWord(s);
  ASSERT_TRUE(board.count(keptWord));
  EXPECT_EQ(board.at(keptWord)["complete"], true);
  EXPECT_EQ(board.at(keptWord)["shown"], keptWord);
  std::size_t ballLetters = 0, hidden = 0;
  for (const json& b : s["balls"]) ballLetters += b["piece"].get<std::string>().size();
  for (const json& w : s["level"]["words"])
    if (!w["found"].get<bool>()) hidden += w["word"].get<std::string>().size();
  EXPECT_EQ(ballLetters, hidden);
  again.Quit();
}

TEST(FieldPlay, AWrongSelectionShakesTheBallsAndClears) {
  qrvtest::TempDir data;
  Game g(data.Path(), data.Path() / "stderr.log", e2echecked::NoAdverts());
  Begin(g, true);
  json s = Play(g, 2);
  // Level 2 is RED, BLUE and PINK: three pieces of the cut words are one too many.
  ASSERT_EQ(s["maxSelected"], 2);
  for (const char* piece : {"UE", "NK", "BL"}) {
    s = g.State();
    json ball;
    for (const json& b : s["balls"])
      if (b["piece"] == piece) ball = b;
    ASSERT_FALSE(ball.is_null()) << piece;
    g.TapAt(ball["x"].get<double>(), ball["y"].get<double>());
    g.Advance(0.02);
  }
  EXPECT_EQ(g.State()["selectedWord"], "UENKBL");
  s = g.State();
  int selected = 0;
  for (const json& b : s["balls"]) selected += b["selected"].get<bool>() ? 1 : 0;
  EXPECT_EQ(selected, 3) << "nothing moves for 0.1 s";
  g.Advance(0.2);
  s = g.State();
  EXPECT_EQ(s["selectedWord"], "");
  for (const json& b : s["balls"]) EXPECT_FALSE(b["selected"].get<bool>());
  g.Quit();
}

}  // namespace

// A seeded automation session replays exactly, however fast it is driven: the same session, run
// once as fast as the game answers and once with real time passing between commands, gets the
// same answers and the same pictures, byte for byte. The session takes the daily gift, doubles it
// with a video advert (filled by the simulated network after its delay) and wins a level, whose
// end may bring an interstitial: every timer of the game is in it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/checked_game.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using e2echecked::Game;

struct Session {
  std::vector<std::string> answers;  // every answer, the run's folder written as <run>
  std::vector<std::string> pictures;  // every screenshot's bytes
};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Plays the session in `dir`; after every command but a state query, waits `pause` of real time
// (longer, over a few commands, than the advert network takes to fill a request).
Session Play(const fs::path& dir, std::chrono::milliseconds pause) {
  Session session;
  Game game(dir / "data", dir / "game.log");
  game.answered = [&](const std::string& line, const std::string& answer) {
    session.answers.push_back(Replaced(answer, dir.string(), "<run>"));
    if (pause.count() > 0 && line.find(R"("state")") == std::string::npos) std::this_thread::sleep_for(pause);
  };
  int shot = 0;
  const auto picture = [&] {
    const fs::path file = dir / ("shot-" + std::to_string(shot++) + ".png");
    game.Screenshot(file.string());
    session.pictures.push_back(Bytes(file));
  };
  game.Advance(3);
  EXPECT_TRUE(game.TapPath("GiftButton"));
  game.Advance(1.5);
  EXPECT_TRUE(game.Tap("x2"));  // a video advert doubles the gift
  game.Advance(0.5);
  picture();
  game.Advance(5.5);
  EXPECT_TRUE(game.Tap("CLOSE"));
  game.Advance(2);
  picture();
  EXPECT_EQ(game.Ask({{"cmd", "play"}, {"level", 1}})["ok"], true);
  game.Advance(1);
  EXPECT_TRUE(game.WinLevel());
  picture();
  game.Advance(3);
  picture();
  game.State();
  game.Quit();
  return session;
}

TEST(Replay, ASessionAnswersAlikeWithRealTimeBetweenItsCommands) {
  qrvtest::TempDir fastDir, slowDir;
  // Both at once: the slow one's pauses are the test's time.
  Session fast;
  std::thread fastRun([&] { fast = Play(fastDir.Path(), std::chrono::milliseconds(0)); });
  const Session slow = Play(slowDir.Path(), std::chrono::milliseconds(300));
  fastRun.join();

  ASSERT_EQ(fast.answers.size(), slow.answers.size());
  for (std::size_t i = 0; i < fast.answers.size(); ++i) EXPECT_EQ(fast.answers[i], slow.answers[i]) << "answer " << i;
  ASSERT_EQ(fast.pictures.size(), 4u);
  ASSERT_EQ(slow.pictures.size(), 4u);
  for (std::size_t i = 0; i < fast.pictures.size(); ++i) {
    EXPECT_GT(fast.pictures[i].size(), 1000u);
    EXPECT_TRUE(fast.pictures[i] == slow.pictures[i]) << "screenshot " << i << " differs";
  }
}

}  // namespace

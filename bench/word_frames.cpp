// The frame in which a word is found, in the headless game with its real store on disk and the
// shipped dictionary (about 64,000 extra words): a plain word, the tenth extra word (its reward
// stores the remaining extra words, about 720 KB), a plain win, and a win after an extra word
// (which stores them too). Each is timed alone, from the tap to the end of its frame, in a game
// started for it; the start is left out. The counter "after_ms" is the longest of the 30 frames
// after it (what is stored off the main thread must not stall those either). The game runs on the
// real clock, as a player's does. All four run in one run, so they compare with each other.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/log/log.h"
#include "engine/storage/preference_store.h"
#include "game/app/game_app.h"
#include "game/core/data_in_game.h"
#include "game/core/local_clock.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Level 2's board is RED, BL, UE, PI, NK (words RED, BLUE, PINK); PI is an extra word unless it
// was found before.
const std::vector<std::string> kNineExtraWords = {"AARDVARK", "ABACUS", "ABBEY", "ABIDE", "ABLE",
                                                  "ABOUT",    "ABOVE",  "ACORN", "ACRE"};

void Seed(const fs::path& dir, const std::vector<std::string>& extraWordsFound) {
  engine::PreferenceStore prefs(dir / "prefs.sqlite");
  game::DataInGame record;
  record.gold = 1000;
  record.lastLevel = 2;
  record.IsNotiOn = record.IsVerbOn = true;
  record.extraWordFound = extraWordsFound;
  record.Save();
  const auto today = game::LocalToday();
  record.dayGift = static_cast<int>(static_cast<unsigned>(today.day()));
  record.monthGift = static_cast<int>(static_cast<unsigned>(today.month()));
  record.yearGift = static_cast<int>(today.year());
  prefs.SetString("Data", record.ToJson());
  prefs.SetInt("LevelCompleted_1", 1);
}

class Session {
 public:
  explicit Session(const fs::path& dir) {
    engine::AppOptions options;
    options.headless = true;
    // Not driven: the store's writer thread works beside the frames, as in a player's game.
    options.automation = false;
    options.dataDir = dir.string();
    options.assetDir = QRV_DEFAULT_ASSET_DIR;
    options.screenWidth = 1080;
    options.screenHeight = 1920;
    app_ = std::make_unique<engine::Application>(options);
    std::string error;
    if (!app_->Open(error)) {
      std::fprintf(stderr, "bench: %s\n", error.c_str());
      std::abort();
    }
    game::BuildGame(*app_);
    Ask({{"cmd", "advance"}, {"seconds", 1}});
    Ask({{"cmd", "play"}, {"level", 2}});
    Ask({{"cmd", "advance"}, {"seconds", 2.3}});
    Tap("GOT IT");  // the help popup of a first level with boosters, when it opens
    Ask({{"cmd", "advance"}, {"seconds", 1.5}});
  }

  json Ask(const json& request) { return json::parse(app_->Automation().HandleLine(request.dump())); }
  // Taps the button with this label, without running a frame.
  bool Tap(const std::string& label) {
    const json state = Ask({{"cmd", "state"}});
    for (const json& b : state["buttons"]) {
      if (b["label"] != label) continue;
      Ask({{"cmd", "tap"},
           {"x", b["x"].get<double>() + b["w"].get<double>() / 2},
           {"y", b["y"].get<double>() + b["h"].get<double>() / 2}});
      return true;
    }
    return false;
  }
  // Taps each piece in its own frame, with time for the frames after it.
  void Spell(const std::vector<std::string>& pieces) {
    for (const std::string& piece : pieces) {
      Tap(piece);
      Ask({{"cmd", "advance"}, {"seconds", 0.1}});
    }
    Ask({{"cmd", "advance"}, {"seconds", 0.8}});
  }
  // Seconds of the frame that takes a tap on this piece, and of the longest of the frames after it.
  struct Frames {
    double tapped = 0, longestAfter = 0;
  };
  Frames TimedFrames(const std::string& piece) {
    if (!Tap(piece)) {
      std::fprintf(stderr, "bench: no ball %s\n", piece.c_str());
      std::abort();
    }
    Frames frames;
    for (int frame = 0; frame <= kFramesAfter; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      app_->Step(engine::Application::kHeadlessStep);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (frame == 0) frames.tapped = seconds;
      else frames.longestAfter = std::max(frames.longestAfter, seconds);
    }
    return frames;
  }
  static constexpr int kFramesAfter = 30;

 private:
  std::unique_ptr<engine::Application> app_;
};

struct Case {
  std::vector<std::string> extraWordsFound;  // before the session
  std::vector<std::string> before;           // pieces tapped before the timed one
  std::string timed;
};

void TimeFrames(benchmark::State& state, const Case& c) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetConsoleEnabled(false);
  const fs::path root = fs::temp_directory_path() / ("qrv_bench_words_" + std::to_string(getpid()));
  int run = 0;
  double after = 0;
  for (auto _ : state) {
    const fs::path dir = root / std::to_string(run++);
    fs::create_directories(dir);
    Seed(dir, c.extraWordsFound);
    Session session(dir);
    session.Spell(c.before);
    const Session::Frames frames = session.TimedFrames(c.timed);
    state.SetIterationTime(frames.tapped);
    after += frames.longestAfter * 1e3;
  }
  state.counters["after_ms"] = benchmark::Counter(after, benchmark::Counter::kAvgIterations);
  fs::remove_all(root);
}

void BM_PlainWordFrame(benchmark::State& state) { TimeFrames(state, {{}, {}, "RED"}); }
void BM_TenthExtraWordFrame(benchmark::State& state) { TimeFrames(state, {kNineExtraWords, {}, "PI"}); }
void BM_PlainWinFrame(benchmark::State& state) { TimeFrames(state, {{"PI"}, {"RED", "BL", "UE", "PI"}, "NK"}); }
void BM_WinAfterAnExtraWordFrame(benchmark::State& state) {
  TimeFrames(state, {{}, {"RED", "BL", "UE", "PI"}, "NK"});
}

#define FRAME_BENCHMARK(name) \
  BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12)->Repetitions(2)
FRAME_BENCHMARK(BM_PlainWordFrame);
FRAME_BENCHMARK(BM_TenthExtraWordFrame);
FRAME_BENCHMARK(BM_PlainWinFrame);
FRAME_BENCHMARK(BM_WinAfterAnExtraWordFrame);

}  // namespace

BENCHMARK_MAIN();

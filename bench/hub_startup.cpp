// Start-up of the headless game to its first drawn frame: SDL started, the player record loaded
// (first run, and a stored one), the scene built and its first frame drawn at 1080 x 1920
// (headless frames are drawn only when read, so the benchmark reads it). Included is everything
// the main thread does and waits for until then: the store's opening and the commit of what the
// start wrote (a window presents its first frame before that commit, headless draws after it),
// the level files and the new texts, which the draw threads share with it. Not waited for, so only
// felt as load on other cores: the extra-word dictionary and the music's decode, which the first
// frame does not need. Teardown is left out. Beside it the bare floor of the same work on this
// thread: SDL offscreen, both fonts opened, one fill of a frame of that size; the dictionary
// alone; and the first tap on PLAY after a start with the frames up to the level's board.
// Peak memory is reported as the process's maximum resident set (getrusage), in MB.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/log/log.h"
#include "engine/render/renderer.h"
#include "engine/resources/font_library.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/text_resources.h"
#include "game/app/game_app.h"
#include "game/core/player_record_store.h"
#include "game/play/game_manager.h"

namespace {

namespace fs = std::filesystem;

double MaxRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

fs::path FreshFolder(const char* name) {
  const fs::path dir = fs::temp_directory_path() / (std::string("qrv_bench_") + name + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// One start to the first drawn frame; the data folder decides between first run and stored
// record. The application is handed back so that its teardown can be left out of the timing.
std::unique_ptr<engine::Application> StartOnce(const fs::path& dataDir) {
  engine::AppOptions options;
  options.headless = true;
  options.dataDir = dataDir.string();
  options.assetDir = QRV_DEFAULT_ASSET_DIR;
  options.screenWidth = 1080;
  options.screenHeight = 1920;
  auto app = std::make_unique<engine::Application>(options);
  std::string error;
  if (!app->Open(error)) {
    std::fprintf(stderr, "bench: %s\n", error.c_str());
    std::abort();
  }
  game::BuildGame(*app);
  app->Step(engine::Application::kHeadlessStep);
  benchmark::DoNotOptimize(app->GetRenderer()->PixelAt(540, 960));  // draws the frame
  return app;
}

// Timed start, untimed teardown.
void TimedStart(benchmark::State& state, const fs::path& dataDir) {
  std::unique_ptr<engine::Application> app = StartOnce(dataDir);
  state.PauseTiming();
  app.reset();
  state.ResumeTiming();
}

void Setup() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetConsoleEnabled(false);
}

void BM_StartupFirstRun(benchmark::State& state) {
  Setup();
  const fs::path root = FreshFolder("first");
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path dir = root / std::to_string(run++);
    fs::create_directories(dir);
    state.ResumeTiming();
    TimedStart(state, dir);
  }
  state.counters["maxRSS_MB"] = MaxRssMb();
  fs::remove_all(root);
}
BENCHMARK(BM_StartupFirstRun)->Unit(benchmark::kMillisecond)->Iterations(15)->Repetitions(3)->ReportAggregatesOnly();

void BM_StartupStoredRecord(benchmark::State& state) {
  Setup();
  const fs::path dir = FreshFolder("stored");
  StartOnce(dir);  // writes the record the measured starts read back
  for (auto _ : state) TimedStart(state, dir);
  state.counters["maxRSS_MB"] = MaxRssMb();
  fs::remove_all(dir);
}
BENCHMARK(BM_StartupStoredRecord)->Unit(benchmark::kMillisecond)->Iterations(15)->Repetitions(3)->ReportAggregatesOnly();

// The first tap on PLAY after a start (the stored record, the menu shown for half a second), and
// the frames that follow it up to the level's board and balls 2.2 s later, each drawn as a player
// sees it. Counters: the tap's frame ("tap_ms") and the longest of the frames after it
// ("longest_ms"); the time is all of them together. The start and the menu's frames are left out.
void BM_FirstPlayFrames(benchmark::State& state) {
  Setup();
  const fs::path dir = FreshFolder("play");
  StartOnce(dir);  // writes the record the measured starts read back
  using Clock = std::chrono::steady_clock;
  double tap = 0, longest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<engine::Application> app = StartOnce(dir);
    const auto frame = [&] {
      app->Step(engine::Application::kHeadlessStep);
      benchmark::DoNotOptimize(app->GetRenderer()->PixelAt(540, 960));
    };
    for (int i = 0; i < 30; ++i) frame();
    state.ResumeTiming();
    auto start = Clock::now();
    game::GameManager::instance->PlayGameLastLevel();  // what the menu's PLAY does
    frame();
    tap = std::max(tap, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    for (int i = 0; i < 150; ++i) {
      start = Clock::now();
      frame();
      longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.PauseTiming();
    app.reset();
    state.ResumeTiming();
  }
  state.counters["tap_ms"] = tap;
  state.counters["longest_ms"] = longest;
  fs::remove_all(dir);
}
BENCHMARK(BM_FirstPlayFrames)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly();

// The floor: what any start of this game must do before its first frame shows.
void BM_StartupFloor(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    TTF_Init();
    TTF_Font* regular = TTF_OpenFont(engine::FontLibrary::kRegularPath, 40);
    TTF_Font* bold = TTF_OpenFont(engine::FontLibrary::kBoldPath, 40);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(frame, nullptr, 0xff336699u);
    benchmark::DoNotOptimize(frame->pixels);
    state.PauseTiming();
    SDL_FreeSurface(frame);
    if (regular) TTF_CloseFont(regular);
    if (bold) TTF_CloseFont(bold);
    TTF_Quit();
    SDL_Quit();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupFloor)->Unit(benchmark::kMillisecond)->Iterations(15)->Repetitions(3)->ReportAggregatesOnly();

void BM_LoadDictionary(benchmark::State& state) {
  Setup();
  const fs::path dir = FreshFolder("dictionary");
  engine::PreferenceStore prefs(dir / "prefs.sqlite");
  const engine::TextResources texts(QRV_DEFAULT_ASSET_DIR);
  game::PlayerRecordStore store(prefs, texts);
  for (auto _ : state) {
    store.LoadExtraWord();
    benchmark::DoNotOptimize(store.extraWords.size());
  }
  state.counters["words"] = static_cast<double>(store.extraWords.size());
  fs::remove_all(dir);
}
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Start-up of the headless game to its first frame: the player record loaded (first run, and a
// stored one), the extra-word dictionary loaded and the scene built; and the dictionary alone.
// Peak memory is reported as the process's maximum resident set (getrusage), in MB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/text_resources.h"
#include "game/app/game_app.h"
#include "game/core/player_record_store.h"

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

// One start to the first frame; the data folder decides between first run and stored record.
void StartOnce(const fs::path& dataDir) {
  engine::AppOptions options;
  options.headless = true;
  options.dataDir = dataDir.string();
  options.assetDir = QRV_DEFAULT_ASSET_DIR;
  engine::Application app(options);
  std::string error;
  if (!app.Open(error)) {
    std::fprintf(stderr, "bench: %s\n", error.c_str());
    std::abort();
  }
  game::BuildGame(app);
  app.Step(engine::Application::kHeadlessStep);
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
    StartOnce(dir);
  }
  state.counters["maxRSS_MB"] = MaxRssMb();
  fs::remove_all(root);
}
BENCHMARK(BM_StartupFirstRun)->Unit(benchmark::kMillisecond)->Iterations(15)->Repetitions(3)->ReportAggregatesOnly();

void BM_StartupStoredRecord(benchmark::State& state) {
  Setup();
  const fs::path dir = FreshFolder("stored");
  StartOnce(dir);  // writes the record the measured starts read back
  for (auto _ : state) StartOnce(dir);
  state.counters["maxRSS_MB"] = MaxRssMb();
  fs::remove_all(dir);
}
BENCHMARK(BM_StartupStoredRecord)->Unit(benchmark::kMillisecond)->Iterations(15)->Repetitions(3)->ReportAggregatesOnly();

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

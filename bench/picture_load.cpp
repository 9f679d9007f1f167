// Loading pictures from the built asset folder, as the game meets them at start-up: a full-screen
// background (stored in bands, decoded side by side) and the small pictures of the menu. Each
// iteration drops what the library kept and loads afresh. Wall time is what the caller waits;
// `cpuMs` is the whole process's CPU per load (every decoding thread together). Beside them the
// floor of the background: a fresh bitmap of its size written once, by as many threads as it has
// bands.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/resources/picture_library.h"

namespace {

using engine::PictureLibrary;

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void Load(benchmark::State& state, const std::vector<std::string>& names) {
  PictureLibrary::SetAssetDir(QRV_DEFAULT_ASSET_DIR);
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PictureLibrary::Clear();
    const double before = ProcessCpuMs();
    state.ResumeTiming();
    for (const std::string& name : names) {
      if (!PictureLibrary::Get(name)) {
        state.SkipWithError(("cannot load " + name).c_str());
        return;
      }
    }
    cpu += ProcessCpuMs() - before;
  }
  state.counters["cpuMs"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
  PictureLibrary::Clear();
}

void BM_LoadBackground(benchmark::State& state) { Load(state, {"bg_sky"}); }
BENCHMARK(BM_LoadBackground)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadMenuPictures(benchmark::State& state) {
  Load(state, {"panel_dark", "button_green", "button_orange", "button_blue", "coin"});
}
BENCHMARK(BM_LoadMenuPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

// What any load of the background must do: a bitmap of its size, every pixel written once.
void BM_BackgroundFloor(benchmark::State& state) {
  constexpr int kWidth = 2560, kHeight = 1920, kBands = 8;
  double cpu = 0;
  for (auto _ : state) {
    const double before = ProcessCpuMs();
    std::unique_ptr<std::uint32_t[]> pixels(new std::uint32_t[static_cast<std::size_t>(kWidth) * kHeight]);
    std::vector<std::thread> threads;
    for (int b = 0; b < kBands; ++b) {
      threads.emplace_back([&pixels, b] {
        std::uint32_t* from = pixels.get() + static_cast<std::size_t>(kWidth) * (kHeight * b / kBands);
        std::uint32_t* to = pixels.get() + static_cast<std::size_t>(kWidth) * (kHeight * (b + 1) / kBands);
        for (std::uint32_t* p = from; p != to; ++p) *p = 0xff336699u;
      });
    }
    for (std::thread& t : threads) t.join();
    benchmark::DoNotOptimize(pixels.get());
    state.PauseTiming();
    pixels.reset();
    cpu += ProcessCpuMs() - before;
    state.ResumeTiming();
  }
  state.counters["cpuMs"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BackgroundFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

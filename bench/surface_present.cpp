// The floor for presenting a frame that is already in memory: an SDL window of the given size
// whose whole window surface changes every frame and is sent with SDL_UpdateWindowSurfaceRects
// (X11 shared memory, no GL), 60 times a second. scripts/felt measures the game's present beside
// this one's CPU share and frame intervals. Usage: bench_surface_present [WxH] [seconds]
// Prints frames a second and the frame-interval p50/p95/p99 in ms when it ends.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/bare_window.h"

int main(int argc, char** argv) {
  int w = 1080, h = 1920;
  double seconds = 10;
  if (argc > 1 && std::sscanf(argv[1], "%dx%d", &w, &h) != 2) {
    std::fprintf(stderr, "usage: %s [WxH] [seconds]\n", argv[0]);
    return 2;
  }
  if (argc > 2) seconds = std::atof(argv[2]);
  SDL_Window* window = OpenBareWindow("surface present", w, h);
  if (!window) return 1;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 start = SDL_GetPerformanceCounter();
  std::vector<double> presents;
  bool quit = false;
  for (std::uint32_t frame = 0; !quit; ++frame) {
    const Uint64 now = SDL_GetPerformanceCounter();
    if ((now - start) / freq >= seconds) break;
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) {
      std::fprintf(stderr, "SDL_GetWindowSurface: %s\n", SDL_GetError());
      return 1;
    }
    // The whole frame changes: one colour a frame, written as the game's frame would be.
    const std::uint32_t colour = 0xff000000u | (frame * 0x010307u & 0xffffffu);
    for (int y = 0; y < surface->h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
      std::fill(row, row + surface->w, colour);
    }
    const SDL_Rect all{0, 0, surface->w, surface->h};
    SDL_UpdateWindowSurfaceRects(window, &all, 1);
    presents.push_back((SDL_GetPerformanceCounter() - start) / freq);
    const double spent = (SDL_GetPerformanceCounter() - now) / freq;
    if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
  }
  std::vector<double> gaps;
  for (std::size_t i = 1; i < presents.size(); ++i) gaps.push_back(1000 * (presents[i] - presents[i - 1]));
  std::sort(gaps.begin(), gaps.end());
  auto at = [&](double q) { return gaps.empty() ? 0.0 : gaps[static_cast<std::size_t>(q * (gaps.size() - 1))]; };
  const double span = presents.size() > 1 ? presents.back() - presents.front() : 1;
  std::printf("fps %.1f p50 %.1f p95 %.1f p99 %.1f\n", (presents.size() - 1) / span, at(0.5), at(0.95), at(0.99));
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

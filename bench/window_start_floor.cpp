// The floor of a windowed start: what any SDL game must do before its first frame is in the window.
// SDL starts with video (the connection to the display), a window of the given size opens as the
// game's does, both of the game's fonts open, one fill of the window surface is presented (X11
// shared memory, no GL, the game's present path without a GPU). It prints the performance counter
// at that present, in microseconds (the clock scripts/felt --startup reads), and exits.
// Usage: bench_window_start_floor [WxH]
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>

#include "bench/bare_window.h"
#include "engine/resources/font_library.h"

int main(int argc, char** argv) {
  int w = 1080, h = 1920;
  if (argc > 1 && std::sscanf(argv[1], "%dx%d", &w, &h) != 2) {
    std::fprintf(stderr, "usage: %s [WxH]\n", argv[0]);
    return 2;
  }
  SDL_Window* window = OpenBareWindow("window start floor", w, h);
  if (!window) return 1;
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "TTF_Init: %s\n", TTF_GetError());
    return 1;
  }
  TTF_Font* regular = TTF_OpenFont(engine::FontLibrary::kRegularPath, 40);
  TTF_Font* bold = TTF_OpenFont(engine::FontLibrary::kBoldPath, 40);
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!regular || !bold || !surface) {
    std::fprintf(stderr, "fonts or window surface: %s\n", SDL_GetError());
    return 1;
  }
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x33, 0x66, 0x99));
  const SDL_Rect all{0, 0, surface->w, surface->h};
  SDL_UpdateWindowSurfaceRects(window, &all, 1);
  const Uint64 presented = SDL_GetPerformanceCounter();
  std::printf("%.0f\n", static_cast<double>(presented) / (static_cast<double>(SDL_GetPerformanceFrequency()) / 1e6));
  std::fflush(stdout);
  TTF_CloseFont(regular);
  TTF_CloseFont(bold);
  TTF_Quit();
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

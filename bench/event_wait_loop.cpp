// The floor for an idle window: an SDL window of the given size that only waits for events, with
// the same longest sleep as the game's idle window loop (50 ms). scripts/idle-cpu measures the
// game's idle CPU share next to this one's. Usage: bench_event_wait_loop [WxH] [seconds]
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  int w = 1080, h = 1920;
  double seconds = 1e9;
  if (argc > 1 && std::sscanf(argv[1], "%dx%d", &w, &h) != 2) {
    std::fprintf(stderr, "usage: %s [WxH] [seconds]\n", argv[0]);
    return 2;
  }
  if (argc > 2) seconds = std::atof(argv[2]);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("event wait loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer) {
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  }
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0);
  bool quit = false;
  while (!quit && SDL_GetTicks64() < end) {
    SDL_WaitEventTimeout(nullptr, 50);
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

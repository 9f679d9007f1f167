#pragma once
// The window the bare floor programs open: SDL started with video and a window of the given size,
// made as the game makes its own (no framebuffer acceleration, so the window surface is X11 shared
// memory, and the same flags). Prints why and answers null when SDL or the window fails.
#include <SDL2/SDL.h>

#include <cstdio>

inline SDL_Window* OpenBareWindow(const char* title, int w, int h) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
  return window;
}

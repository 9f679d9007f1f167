#pragma once
// The screen the game lays out on, as the application last saw it: its size in drawable pixels,
// its DPI, the safe area, the window it is shown in (if any) and the event raised when its size
// changes. The application publishes one while it runs and is the only writer; the layers below
// it (ui, render, input, and the game's display helpers) read it here instead of reaching up to
// the application. When none is published (tests, tools) Current() is null and each reader falls
// back to what it was given, or to the reference screen below.
#include <SDL2/SDL.h>

#include <optional>

#include "engine/scene/event.h"
#include "engine/scene/layout_rect.h"

namespace engine {

class Application;

class ScreenService {
 public:
  // The reference screen the game's layouts and numbers are made for (a 1080x1920 phone held
  // upright). Also the size assumed where no screen is published.
  static constexpr int kReferenceWidth = 1080;
  static constexpr int kReferenceHeight = 1920;

  // The published screen, or null.
  static ScreenService* Current();
  // The published screen's size, or the reference size when none is published.
  static Vec2 SizeOrReference();

  ScreenService(const ScreenService&) = delete;
  ScreenService& operator=(const ScreenService&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  float Dpi() const { return dpi_; }
  // In screen pixels, origin bottom left (like world space): the area given for the starting
  // screen, cut down to what is left of it on a smaller screen; the whole screen when none was
  // given.
  RectF SafeArea() const;
  // The window the screen is shown in; null in a headless run.
  SDL_Window* Window() const { return window_; }

  // Raised with the new width and height after every change of size.
  Event<int, int> onResized;

 private:
  friend class Application;
  ScreenService() = default;
  ~ScreenService();

  void Publish();
  // The size before anything is laid out: nothing is told.
  void Start(int width, int height) { width_ = width, height_ = height; }
  void SetSize(int width, int height);
  void SetDpi(float dpi) { dpi_ = dpi; }
  // Given with the origin at the top left, for the starting screen.
  void SetGivenSafeArea(std::optional<RectF> topLeftArea) { givenSafeArea_ = topLeftArea; }
  void SetWindow(SDL_Window* window) { window_ = window; }

  int width_ = 0, height_ = 0;
  float dpi_ = 96;
  std::optional<RectF> givenSafeArea_;
  SDL_Window* window_ = nullptr;
};

}  // namespace engine

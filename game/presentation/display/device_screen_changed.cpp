/*
 * Polls the screen size once a frame and turns a difference from the stored size into events.
 * OnCreate stores the starting size, so the first frame does not count as a change by itself. The
 * static pointer names the watch created last.
 */
#include "game/presentation/display/device_screen_changed.h"

#include "engine/app/application.h"
#include "engine/scene/clock.h"

namespace game {

DeviceScreenChanged* DeviceScreenChanged::instance = nullptr;

namespace {

void ScreenSize(int& w, int& h) {
  w = h = 0;
  if (const engine::Application* app = engine::Application::Instance()) {
    w = app->ScreenWidth();
    h = app->ScreenHeight();
  }
}

}  // namespace

DeviceScreenChanged::~DeviceScreenChanged() {
  // Nobody may reach a destroyed watch through the static.
  if (instance == this) instance = nullptr;
}

void DeviceScreenChanged::OnCreate() {
  instance = this;
  ScreenSize(currentWidth, currentHeight);
}

void DeviceScreenChanged::OnFrame() {
  int w = 0, h = 0;
  ScreenSize(w, h);
  const float now = static_cast<float>(Time().Time());
  if (h != currentHeight || w != currentWidth) {
    currentHeight = h;
    currentWidth = w;
    OnScreenChangedStart.Raise();
    // A change at 10 s with durationUpdate 3 keeps the update event going until 13 s.
    beginUpdate = now + durationUpdate;
  }
  if (beginUpdate - now >= 0) OnScreenChangedUpdate.Raise();
}

}  // namespace game

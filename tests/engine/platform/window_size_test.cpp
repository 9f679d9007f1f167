// The size a window opens at: the one asked for when the desktop holds it, else shrunk to the
// desktop keeping its shape, and never below the smallest size the game is usable in.
#include <gtest/gtest.h>

#include "engine/platform/application.h"

namespace {

using engine::Application;

TEST(WindowSize, OpensInsideTheDesktopKeepingItsShapeAndTheMinimum) {
  struct Case {
    int w, h, usableW, usableH, wantW, wantH;
  };
  const Case cases[] = {
      {540, 960, 1872, 1032, 540, 960},    // a 1080p desktop holds a 540 x 960 window
      {1080, 1920, 1872, 1032, 580, 1032},  // the default, the reference size, is shrunk to the desktop's height
      {1080, 1920, 1318, 720, 405, 720},    // and on a 1366 x 768 laptop to its height
      {1920, 1080, 1318, 720, 1280, 720},   // a landscape request on a small laptop, to its height
      {540, 960, 0, 0, 540, 960},           // no desktop known: as asked
      {300, 500, 1872, 1032, 360, 640},     // below the minimum
      {540, 960, 500, 500, 360, 640},       // a desktop smaller than the minimum: the minimum
  };
  for (const Case& c : cases) {
    int w = c.w, h = c.h;
    Application::FitWindowToDesktop(w, h, c.usableW, c.usableH);
    EXPECT_EQ(w, c.wantW) << c.w << "x" << c.h << " on " << c.usableW << "x" << c.usableH;
    EXPECT_EQ(h, c.wantH) << c.w << "x" << c.h << " on " << c.usableW << "x" << c.usableH;
  }
}

// A window drawable below the minimum (a window system that would not give it back) is laid out
// at its own shape scaled up to the minimum, so the frame fills the window scaled down.
TEST(WindowSize, ADrawableBelowTheMinimumIsLaidOutAtItsShapeScaledUpToIt) {
  struct Case {
    int w, h, wantW, wantH;
  };
  const Case cases[] = {
      {540, 960, 540, 960},    // large enough: as it is
      {360, 640, 360, 640},    // exactly the minimum
      {1920, 1080, 1920, 1080},
      {200, 150, 853, 640},    // too short: scaled by its height
      {180, 640, 360, 1280},   // too narrow: scaled by its width
      {300, 320, 600, 640},    // both, by the one that needs more
      {1000, 500, 1280, 640},  // a short landscape window stays landscape
  };
  for (const Case& c : cases) {
    int w = c.w, h = c.h;
    Application::ScreenForDrawable(w, h);
    EXPECT_EQ(w, c.wantW) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.wantH) << c.w << "x" << c.h;
  }
}

}  // namespace

// The one main of every test program. SDL gets offscreen video and silent audio here, before any
// test starts it, so the tests (and the game binaries they start, which inherit the environment)
// run alike under plain ctest, a preset or a packager's build on a machine with no display and no
// sound device.
#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}

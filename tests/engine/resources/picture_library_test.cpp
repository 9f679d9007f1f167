// Pictures asked for ahead load on another thread; Get gives exactly what a load of its own would,
// whether the early load has finished or not, failed or was dropped by Clear.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>

#include "engine/resources/picture_library.h"

namespace engine {
namespace {

// The surface's pixels, row by row, for comparing two loads of one picture.
std::string PixelsOf(SDL_Surface* s) {
  std::string out;
  for (int y = 0; y < s->h; ++y)
    out.append(static_cast<const char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
               static_cast<std::size_t>(s->w) * 4);
  return out;
}

class PictureLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { PictureLibrary::SetAssetDir(QRV_TEST_ASSET_DIR); }
  void TearDown() override { PictureLibrary::Clear(); }
};

TEST_F(PictureLibraryTest, APictureAskedForAheadIsThePictureLoadedInPlace) {
  SDL_Surface* direct = PictureLibrary::Get("pictures/bg_sky.png");
  ASSERT_NE(direct, nullptr);
  const std::string expected = PixelsOf(direct);
  const int w = direct->w, h = direct->h;
  for (const bool waitFirst : {false, true}) {
    SCOPED_TRACE(waitFirst ? "got after the load had time" : "got at once");
    PictureLibrary::Clear();
    PictureLibrary::Prefetch("pictures/bg_sky.png");
    PictureLibrary::Prefetch("pictures/bg_sky.png");  // asked twice: one load
    if (waitFirst) SDL_Delay(50);
    SDL_Surface* ahead = PictureLibrary::Get("pictures/bg_sky.png");
    ASSERT_NE(ahead, nullptr);
    EXPECT_EQ(ahead->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    EXPECT_EQ(ahead->w, w);
    EXPECT_EQ(ahead->h, h);
    EXPECT_EQ(PixelsOf(ahead), expected);
    EXPECT_EQ(PictureLibrary::Get("pictures/bg_sky.png"), ahead);  // kept, not loaded again
    PictureLibrary::Prefetch("pictures/bg_sky.png");                // loaded: nothing to do
    EXPECT_EQ(PictureLibrary::Get("pictures/bg_sky.png"), ahead);
  }
}

TEST_F(PictureLibraryTest, AMissingPictureAskedForAheadIsNull) {
  PictureLibrary::Prefetch("no_such_picture");
  EXPECT_EQ(PictureLibrary::Get("no_such_picture"), nullptr);
  EXPECT_EQ(PictureLibrary::Size("no_such_picture").x, 0);
}

TEST_F(PictureLibraryTest, ClearDropsLoadsUnderWayAndTheyCanBeAskedAgain) {
  // Cleared while the loads may still run: nothing is kept, nothing leaks, and the next ask
  // loads afresh, from the folder set now.
  for (const char* name : {"pictures/bg_sky.png", "pictures/bg_night.png", "coin"}) PictureLibrary::Prefetch(name);
  PictureLibrary::Clear();
  PictureLibrary::SetAssetDir("/nonexistent");
  EXPECT_EQ(PictureLibrary::Get("coin"), nullptr);
  PictureLibrary::SetAssetDir(QRV_TEST_ASSET_DIR);
  PictureLibrary::Prefetch("coin");
  EXPECT_NE(PictureLibrary::Get("coin"), nullptr);
}

}  // namespace
}  // namespace engine

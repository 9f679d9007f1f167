// Pictures asked for ahead load on another thread; Get gives exactly what a load of its own would,
// whether the early load has finished or not, failed or was dropped by Clear. A picture stored in
// bands loads as the one picture it was cut from.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/render/picture_library.h"
#include "tests/support/test_support.h"

namespace engine {
namespace {

class PictureLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { PictureLibrary::SetAssetDir(QRV_TEST_ASSET_DIR); }
  void TearDown() override { PictureLibrary::Clear(); }
};

TEST_F(PictureLibraryTest, APictureAskedForAheadIsThePictureLoadedInPlace) {
  const auto direct = PictureLibrary::Get("pictures/bg_sky.png");
  ASSERT_NE(direct, nullptr);
  const std::vector<std::uint32_t> expected = direct->pixels;
  const int w = direct->width, h = direct->height;
  for (const bool waitFirst : {false, true}) {
    SCOPED_TRACE(waitFirst ? "got after the load had time" : "got at once");
    PictureLibrary::Clear();
    PictureLibrary::Prefetch("pictures/bg_sky.png");
    PictureLibrary::Prefetch("pictures/bg_sky.png");  // asked twice: one load
    if (waitFirst) SDL_Delay(50);
    const auto ahead = PictureLibrary::Get("pictures/bg_sky.png");
    ASSERT_NE(ahead, nullptr);
    EXPECT_EQ(ahead->width, w);
    EXPECT_EQ(ahead->height, h);
    EXPECT_TRUE(ahead->pixels == expected);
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

TEST_F(PictureLibraryTest, APictureStoredInBandsIsTheWholeOneAndBandsOfUnequalWidthAreRefused) {
  // A 6 x 7 picture of distinct half-clear pixels, saved whole and as bands of 3, 3 and 1 rows.
  qrvtest::TempDir dir;
  const auto pictures = dir.Path() / "pictures";
  std::filesystem::create_directories(pictures);
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, 6, 7, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(whole, nullptr);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 6; ++x) {
      const SDL_Rect px{x, y, 1, 1};
      SDL_FillRect(whole, &px, SDL_MapRGBA(whole->format, static_cast<Uint8>(x * 40), static_cast<Uint8>(y * 30), 200, 128));
    }
  const auto save = [&](SDL_Surface* s, const std::string& name) {
    ASSERT_EQ(IMG_SavePNG(s, (pictures / name).string().c_str()), 0) << name;
  };
  save(whole, "whole.png");
  const int rows[][2] = {{0, 3}, {3, 6}, {6, 7}};
  for (int i = 0; i < 3; ++i) {
    SDL_Surface* band = SDL_CreateRGBSurfaceWithFormat(0, 6, rows[i][1] - rows[i][0], 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect from{0, rows[i][0], 6, rows[i][1] - rows[i][0]};
    SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(whole, &from, band, nullptr);
    save(band, "banded." + std::to_string(i) + ".png");
    if (i == 0) save(band, "uneven.0.png");
    SDL_FreeSurface(band);
  }
  SDL_Surface* narrow = SDL_CreateRGBSurfaceWithFormat(0, 5, 2, 32, SDL_PIXELFORMAT_RGBA32);
  save(narrow, "uneven.1.png");
  SDL_FreeSurface(narrow);
  SDL_FreeSurface(whole);
  PictureLibrary::SetAssetDir(dir.Str());

  const auto expected = PictureLibrary::Get("whole");
  ASSERT_NE(expected, nullptr);
  for (const bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "asked for ahead" : "loaded in place");
    PictureLibrary::Clear();
    if (ahead) PictureLibrary::Prefetch("banded");
    const auto banded = PictureLibrary::Get("banded");
    ASSERT_NE(banded, nullptr);
    EXPECT_EQ(banded->width, 6);
    EXPECT_EQ(banded->height, 7);
    EXPECT_TRUE(banded->pixels == expected->pixels);
    EXPECT_EQ(PictureLibrary::Size("banded").y, 7);
  }
  EXPECT_EQ(PictureLibrary::Get("uneven"), nullptr);
}

}  // namespace
}  // namespace engine

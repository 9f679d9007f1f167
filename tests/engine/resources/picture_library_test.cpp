// Pictures asked for ahead load on another thread; Get gives exactly what a load of its own would,
// whether the early load has finished or not, failed or was dropped by Clear. A packed picture
// loads as the picture its PNG would give; a damaged file of either form is refused. A frame being
// gathered does not wait for a picture still loading ahead.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/resources/packed_picture.h"
#include "engine/resources/picture_library.h"
#include "engine/resources/premultiply.h"
#include "engine/resources/texture_cache.h"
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
  const Bitmap::Pixels expected = direct->pixels;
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

TEST_F(PictureLibraryTest, APictureStillLoadingIsLeftOutOfAGatheredFrameAndWaitedForAfter) {
  // The picture is a pipe: its load cannot end before the test writes into it.
  qrvtest::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "pictures");
  const auto pipe = dir.Path() / "pictures" / "held.png";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  PictureLibrary::SetAssetDir(dir.Path().string());
  PictureLibrary::Prefetch("held");
  EXPECT_TRUE(PictureLibrary::StillLoading("held"));
  EXPECT_FALSE(PictureLibrary::StillLoading("coin"));  // never asked for ahead
  TextureCache cache;
  cache.Gather();
  Vec2 size{1, 1};
  EXPECT_EQ(cache.Picture("held", &size), nullptr);
  EXPECT_EQ(size.x, 0);
  EXPECT_TRUE(cache.EndGathering()) << "the frame is gathered again";
  std::ofstream{pipe};  // opened and closed: the load reads an empty file
  EXPECT_EQ(cache.Picture("held", &size), nullptr);  // waited for: the load failed
  EXPECT_FALSE(PictureLibrary::StillLoading("held"));
  cache.Gather();
  EXPECT_FALSE(cache.EndGathering()) << "nothing left out";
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

TEST_F(PictureLibraryTest, APackedPictureIsWhatItsPngGivesAndAnyDamageIsRefused) {
  // A 6 x 7 picture of distinct half-clear pixels, saved as PNG and packed in bands of 2, 2 and 3
  // rows (the packed one premultiplied, as the build writes it).
  qrvtest::TempDir dir;
  const auto pictures = dir.Path() / "pictures";
  std::filesystem::create_directories(pictures);
  constexpr int kW = 6, kH = 7;
  std::vector<std::uint32_t> argb;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const std::uint32_t p = std::uint32_t{128} << 24 | std::uint32_t(x * 40) << 16 | std::uint32_t(y * 30) << 8 | 200;
      static_cast<std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] = p;
      argb.push_back(Premultiplied(p));
    }
  ASSERT_EQ(IMG_SavePNG(surface, (pictures / "straight.png").string().c_str()), 0);
  SDL_FreeSurface(surface);
  const std::vector<unsigned char> packed = packed_picture::Encode(argb.data(), kW, kH, 3);
  const auto save = [&](const std::string& name, const std::vector<unsigned char>& bytes) {
    std::ofstream(pictures / (name + packed_picture::kExtension), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  save("packed", packed);
  PictureLibrary::SetAssetDir(dir.Str());

  const auto expected = PictureLibrary::Get("straight");
  ASSERT_NE(expected, nullptr);
  for (const bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "asked for ahead" : "loaded in place");
    PictureLibrary::Clear();
    if (ahead) PictureLibrary::Prefetch("packed.png");
    const auto got = PictureLibrary::Get("packed.png");  // named as its PNG would be
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->width, kW);
    EXPECT_EQ(got->height, kH);
    EXPECT_TRUE(got->pixels == expected->pixels);
    EXPECT_FALSE(got->opaque);
  }

  packed_picture::Header header;
  std::string error;
  ASSERT_TRUE(packed_picture::ReadHeader(packed, header, error)) << error;
  ASSERT_EQ(header.bands.size(), 3u);
  struct Damage {
    const char* name;
    std::function<void(std::vector<unsigned char>&)> apply;
  } const damages[] = {
      {"header byte", [](auto& b) { b[9] ^= 1; }},
      {"first band byte", [&](auto& b) { b[header.bands[0].offset + 3] ^= 0x40; }},
      {"last band byte", [&](auto& b) { b.back() ^= 0x01; }},
      {"cut short", [](auto& b) { b.resize(b.size() - 5); }},
      {"longer", [](auto& b) { b.push_back(0); }},
      {"not packed", [](auto& b) { b.assign(40, 'x'); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    std::vector<unsigned char> bytes = packed;
    d.apply(bytes);
    save("damaged", bytes);
    PictureLibrary::Clear();
    EXPECT_EQ(PictureLibrary::Get("damaged"), nullptr);
  }
}

TEST_F(PictureLibraryTest, ADamagedOrCutShortPngIsRefused) {
  qrvtest::TempDir dir;
  const auto pictures = dir.Path() / "pictures";
  std::filesystem::create_directories(pictures);
  PictureLibrary::SetAssetDir(dir.Str());
  const std::string good = (pictures / "good.png").string();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 13, 11, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  for (int i = 0; i < surface->h * surface->pitch; ++i) static_cast<Uint8*>(surface->pixels)[i] = static_cast<Uint8>(i * 37 % 251);
  ASSERT_EQ(IMG_SavePNG(surface, good.c_str()), 0);
  SDL_FreeSurface(surface);
  std::string bytes;
  {
    std::ifstream in(good, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::size_t idat = bytes.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  const auto save = [&](const std::string& name, const std::string& content) {
    std::ofstream((pictures / (name + ".png")).string(), std::ios::binary) << content;
  };
  std::string flipped = bytes;
  flipped[idat + 4 + 20] = static_cast<char>(flipped[idat + 4 + 20] ^ 0x10);  // a compressed byte
  save("flipped", flipped);
  save("cut", bytes.substr(0, idat + 30));
  save("empty", "");
  ASSERT_NE(PictureLibrary::Get("good"), nullptr);
  for (const char* name : {"flipped", "cut", "empty"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(PictureLibrary::Get(name), nullptr);
  }
}

}  // namespace
}  // namespace engine

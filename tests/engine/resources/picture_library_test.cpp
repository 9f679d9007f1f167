// Pictures asked for ahead load on another thread; Get gives exactly what a load of its own would,
// whether the early load has finished or not, failed or was dropped by Clear. A packed picture
// loads as the picture its PNG would give; every kind of PNG reads as SDL_image reads it; a
// damaged file of either form is refused.
#include <gtest/gtest.h>
#include <png.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/resources/packed_picture.h"
#include "engine/resources/picture_library.h"
#include "engine/resources/premultiply.h"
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

// libpng jumps back here when it fails; only plain data lives in this frame.
bool Encode(png_structp png, png_infop info, FILE* file, int colour, int depth, bool interlaced, png_colorp palette,
            png_bytep paletteAlpha, png_bytepp rows, int w, int h) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), depth, colour,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (colour == PNG_COLOR_TYPE_PALETTE) {
    png_set_PLTE(png, info, palette, 16);
    png_set_tRNS(png, info, paletteAlpha, 16, nullptr);
  }
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

// Writes a 13 x 11 PNG of the given kind whose samples all differ (alpha too, where it has one).
bool WritePng(const std::string& path, int colour, int depth, bool interlaced) {
  constexpr int kW = 13, kH = 11;
  const int channels = colour == PNG_COLOR_TYPE_PALETTE || colour == PNG_COLOR_TYPE_GRAY ? 1
                       : colour == PNG_COLOR_TYPE_GRAY_ALPHA                              ? 2
                       : colour == PNG_COLOR_TYPE_RGB                                     ? 3
                                                                                          : 4;
  const int bytes = depth == 16 ? 2 : 1;
  std::vector<png_byte> pixels(static_cast<std::size_t>(kW * kH * channels * bytes));
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<png_byte>((i * 37 + 11) % 251);
  if (colour == PNG_COLOR_TYPE_PALETTE)
    for (png_byte& p : pixels) p %= 16;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_color> palette(16);
  std::vector<png_byte> paletteAlpha(16);
  for (int i = 0; i < 16; ++i) {
    palette[static_cast<std::size_t>(i)] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9), static_cast<png_byte>(i * 5)};
    paletteAlpha[static_cast<std::size_t>(i)] = static_cast<png_byte>(i * 17);
  }
  std::vector<png_bytep> rows(kH);
  for (int y = 0; y < kH; ++y) rows[static_cast<std::size_t>(y)] = pixels.data() + y * kW * channels * bytes;
  const bool ok = Encode(png, info, file, colour, depth, interlaced, palette.data(), paletteAlpha.data(), rows.data(), kW, kH);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
  return ok;
}

TEST_F(PictureLibraryTest, EveryKindOfPngReadsAsSdlImageReadsIt) {
  qrvtest::TempDir dir;
  const auto pictures = dir.Path() / "pictures";
  std::filesystem::create_directories(pictures);
  PictureLibrary::SetAssetDir(dir.Str());
  struct Kind {
    const char* name;
    int colour, depth;
    bool interlaced;
  } const kinds[] = {
      {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},     {"rgb", PNG_COLOR_TYPE_RGB, 8, false},
      {"palette", PNG_COLOR_TYPE_PALETTE, 8, false},    {"grey", PNG_COLOR_TYPE_GRAY, 8, false},
      {"grey_alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false}, {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false},
      {"rgb_interlaced", PNG_COLOR_TYPE_RGB, 8, true},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    const std::string path = (pictures / (std::string(k.name) + ".png")).string();
    ASSERT_TRUE(WritePng(path, k.colour, k.depth, k.interlaced));
    SDL_Surface* read = IMG_Load(path.c_str());
    ASSERT_NE(read, nullptr) << IMG_GetError();
    const Bitmap expected = Bitmap::FromSurface(read);
    SDL_FreeSurface(read);
    const auto got = PictureLibrary::Get(k.name);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->width, expected.width);
    EXPECT_EQ(got->height, expected.height);
    EXPECT_TRUE(got->pixels == expected.pixels);
    EXPECT_EQ(got->opaque, expected.opaque);
  }
}

TEST_F(PictureLibraryTest, ADamagedOrCutShortPngIsRefused) {
  qrvtest::TempDir dir;
  const auto pictures = dir.Path() / "pictures";
  std::filesystem::create_directories(pictures);
  PictureLibrary::SetAssetDir(dir.Str());
  const std::string good = (pictures / "good.png").string();
  ASSERT_TRUE(WritePng(good, PNG_COLOR_TYPE_RGB, 8, false));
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

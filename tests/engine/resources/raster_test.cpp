// The frame drawer's pixels against plain floating-point arithmetic: blending with and without
// tints, quads turned and mirrored, resampling, bands, the bitmap cache and the worker pool.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <future>
#include <cmath>
#include <random>
#include <vector>

#include "engine/render/worker_pool.h"
#include "engine/resources/bitmap.h"
#include "engine/resources/draw_context.h"
#include "engine/resources/raster.h"
#include "engine/resources/texture_cache.h"

namespace engine {
namespace {

struct Rgba {
  float a, r, g, b;  // 0..255, premultiplied
};

Rgba Unpack(std::uint32_t p) {
  return {static_cast<float>(p >> 24), static_cast<float>((p >> 16) & 0xff), static_cast<float>((p >> 8) & 0xff),
          static_cast<float>(p & 0xff)};
}

std::uint32_t RandomPremultiplied(std::mt19937& rng) {
  // Clear, opaque and partly clear pixels all occur often.
  const int kind = static_cast<int>(rng() % 4);
  const std::uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : rng() % 256;
  auto channel = [&] { return a == 0 ? 0 : static_cast<std::uint32_t>(rng() % (a + 1)); };
  return a << 24 | channel() << 16 | channel() << 8 | channel();
}

Bitmap RandomBitmap(std::mt19937& rng, int w, int h, bool opaque) {
  Bitmap b;
  b.width = w;
  b.height = h;
  for (int i = 0; i < w * h; ++i) b.pixels.push_back(opaque ? RandomPremultiplied(rng) | 0xff000000u : RandomPremultiplied(rng));
  b.Finish();
  return b;
}

// What "s tinted, over d" is in exact arithmetic.
Rgba Reference(std::uint32_t s, std::uint32_t d, Tint t) {
  const Rgba S = Unpack(s), D = Unpack(d);
  const float ka = t.a / 255.f;
  const Rgba st{S.a * ka, S.r * t.r / 255.f * ka, S.g * t.g / 255.f * ka, S.b * t.b / 255.f * ka};
  const float keep = 1 - st.a / 255.f;
  return {st.a + D.a * keep, st.r + D.r * keep, st.g + D.g * keep, st.b + D.b * keep};
}

void ExpectNear(std::uint32_t got, Rgba want, float tol, const std::string& what) {
  const Rgba g = Unpack(got);
  EXPECT_NEAR(g.a, want.a, tol) << what;
  EXPECT_NEAR(g.r, want.r, tol) << what;
  EXPECT_NEAR(g.g, want.g, tol) << what;
  EXPECT_NEAR(g.b, want.b, tol) << what;
}

struct Frame {
  int w, h;
  std::vector<std::uint32_t> px;
  Frame(int w_, int h_, std::uint32_t fill = 0xff000000u) : w(w_), h(h_), px(static_cast<std::size_t>(w_ * h_), fill) {}
  Raster raster() { return Raster(px.data(), w, h, w); }
  std::uint32_t At(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
};

TEST(Raster, BlendsLikeExactArithmetic) {
  std::mt19937 rng(5);
  // 37 columns so the four-at-a-time loops have a tail.
  const int W = 37, H = 9;
  struct Case {
    const char* name;
    bool opaque;
    Tint tint;
  };
  const Case cases[] = {
      {"plain picture", false, {}},
      {"opaque picture (copied)", true, {}},
      {"tinted picture", false, {200, 40, 255, 255}},
      {"faded opaque picture", true, {255, 255, 255, 90}},
      {"tinted and faded", false, {10, 250, 128, 170}},
  };
  for (const Case& c : cases) {
    Frame f(W, H);
    for (auto& p : f.px) p = RandomPremultiplied(rng) | 0xff000000u;
    const std::vector<std::uint32_t> before = f.px;
    const Bitmap b = RandomBitmap(rng, W, H, c.opaque);
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Copy;
    cmd.bitmap = &b;
    cmd.area = {0, 0, W, H};
    cmd.tint = c.tint;
    f.raster().Run(cmd, {0, 0, W, H});
    for (int i = 0; i < W * H; ++i)
      ExpectNear(f.px[static_cast<std::size_t>(i)], Reference(b.pixels[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)], c.tint),
                 1.6f, std::string(c.name) + " pixel " + std::to_string(i));
  }
  // Plain colour, see-through.
  Frame f(W, 3, 0xff204060u);
  DrawCommand fill;
  fill.area = {2, 1, 30, 2};
  fill.tint = {255, 0, 0, 128};
  f.raster().Run(fill, {0, 0, W, 3});
  ExpectNear(f.At(5, 1), Reference(0xffffffffu, 0xff204060u, fill.tint), 1.6f, "half red over blue-grey");
  EXPECT_EQ(f.At(1, 1), 0xff204060u);
  EXPECT_EQ(f.At(5, 0), 0xff204060u);
}

TEST(Raster, TurnedPicturesReadBilinearlyBetweenTexelCentres) {
  // A random picture turned 30 degrees, and upright (grown and shrunk, which is read a row at a
  // time), plain and tinted, translucent and opaque, against bilinear reads done in floats.
  std::mt19937 rng(3);
  const Bitmap translucent = RandomBitmap(rng, 23, 17, false), opaque = RandomBitmap(rng, 23, 17, true);
  struct Turn {
    float angle, scale;
  };
  for (const Turn turn : {Turn{0.5236f, 1}, Turn{0, 0.55f}, Turn{0, 1.3f}})
  for (const Bitmap* picture : {&translucent, &opaque})
  for (Tint tint : {Tint{}, Tint{90, 255, 200, 160}}) {
    const Bitmap& b = *picture;
    SCOPED_TRACE("turned " + std::to_string(turn.angle) + ", scale " + std::to_string(turn.scale) +
                 (picture == &opaque ? ", opaque" : "") + (tint.Plain() ? "" : ", tinted"));
    DrawCommand c;
    c.kind = DrawCommand::Kind::Mapped;
    c.bitmap = &b;
    c.tint = tint;
    c.area = {0, 0, 48, 48};
    c.uMax = 23, c.vMax = 17;
    const float cs = std::cos(turn.angle) * turn.scale, sn = std::sin(turn.angle) * turn.scale;
    // Pixel (px, py) reads texel ((px - 12) cs + (py - 4) sn, -(px - 12) sn + (py - 4) cs).
    c.m[0] = cs, c.m[1] = sn, c.m[2] = -(12 * cs + 4 * sn);
    c.m[3] = -sn, c.m[4] = cs, c.m[5] = -(-12 * sn + 4 * cs);
    Frame f(48, 48);
    for (auto& p : f.px) p = RandomPremultiplied(rng) | 0xff000000u;
    const std::vector<std::uint32_t> before = f.px;
    f.raster().Run(c, {0, 0, 48, 48});
    int checked = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        const float u = c.m[0] * px + c.m[1] * py + c.m[2], v = c.m[3] * px + c.m[4] * py + c.m[5];
        const std::uint32_t was = before[static_cast<std::size_t>(y * 48 + x)];
        // Pixels a hair from the edge may fall either way.
        if (u < -0.01f || v < -0.01f || u > 23.01f || v > 17.01f) {
          EXPECT_EQ(f.At(x, y), was) << "outside, at " << x << "," << y;
          continue;
        }
        if (u < 0.01f || v < 0.01f || u > 22.99f || v > 16.99f) continue;
        const float fu = std::max(0.f, u - 0.5f), fv = std::max(0.f, v - 0.5f);
        const int x0 = std::min(static_cast<int>(fu), 22), y0 = std::min(static_cast<int>(fv), 16);
        const int x1 = std::min(x0 + 1, 22), y1 = std::min(y0 + 1, 16);
        const float wx = fu - x0, wy = fv - y0;
        auto texel = [&](int tx, int ty) { return Unpack(b.pixels[static_cast<std::size_t>(ty * 23 + tx)]); };
        auto mix = [&](float Rgba::*ch) {
          return (texel(x0, y0).*ch * (1 - wx) + texel(x1, y0).*ch * wx) * (1 - wy) +
                 (texel(x0, y1).*ch * (1 - wx) + texel(x1, y1).*ch * wx) * wy;
        };
        const Rgba s{mix(&Rgba::a), mix(&Rgba::r), mix(&Rgba::g), mix(&Rgba::b)};
        const std::uint32_t sp = static_cast<std::uint32_t>(std::lround(s.a)) << 24 | static_cast<std::uint32_t>(std::lround(s.r)) << 16 |
                                 static_cast<std::uint32_t>(std::lround(s.g)) << 8 | static_cast<std::uint32_t>(std::lround(s.b));
        ExpectNear(f.At(x, y), Reference(sp, was, tint), 3.f, "at " + std::to_string(x) + "," + std::to_string(y));
        ++checked;
      }
    EXPECT_GT(checked, 200);
  }
}

TEST(Raster, BandsTogetherDrawWhatOneBandDraws) {
  // Overlapping copies, fills and turned quads cut into bands of uneven height.
  std::mt19937 rng(9);
  const Bitmap a = RandomBitmap(rng, 30, 20, false), b = RandomBitmap(rng, 25, 25, true);
  std::vector<DrawCommand> commands;
  for (int i = 0; i < 12; ++i) {
    DrawCommand c;
    c.kind = static_cast<DrawCommand::Kind>(i % 3);
    c.bitmap = i % 2 ? &a : &b;
    c.x = static_cast<int>(rng() % 70) - 10;
    c.y = static_cast<int>(rng() % 90) - 10;
    c.area = {c.x, c.y, c.x + 40, c.y + 40};
    c.tint = {static_cast<std::uint8_t>(rng()), 255, static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng() | 1)};
    const float angle = static_cast<float>(i) * 0.4f, cs = std::cos(angle), sn = std::sin(angle);
    c.uMax = static_cast<float>(c.bitmap->width);
    c.vMax = static_cast<float>(c.bitmap->height);
    c.m[0] = cs, c.m[1] = sn, c.m[2] = -(cs * c.x + sn * c.y);
    c.m[3] = -sn, c.m[4] = cs, c.m[5] = -(-sn * c.x + cs * c.y);
    commands.push_back(c);
  }
  Frame whole(64, 80), banded(64, 80);
  for (const auto& c : commands) whole.raster().Run(c, {0, 0, 64, 80});
  for (int y0 : {0, 7, 8, 31, 50, 79}) {
    const int y1 = y0 == 79 ? 80 : (y0 == 0 ? 7 : y0 == 7 ? 8 : y0 == 8 ? 31 : y0 == 31 ? 50 : 79);
    for (const auto& c : commands) banded.raster().Run(c, {0, y0, 64, y1});
  }
  EXPECT_EQ(whole.px, banded.px);
}

// A 6 x 4 picture, every texel its own opaque colour.
std::uint32_t TexelColour(int tx, int ty) { return 0xff000011u | static_cast<std::uint32_t>(tx * 40) << 16 | static_cast<std::uint32_t>(ty * 60) << 8; }
Bitmap Distinct() {
  Bitmap b;
  b.width = 6;
  b.height = 4;
  for (int ty = 0; ty < 4; ++ty)
    for (int tx = 0; tx < 6; ++tx) b.pixels.push_back(TexelColour(tx, ty));
  b.Finish();
  return b;
}

TEST(Raster, QuadsLandOnTheRightPixelsTurnedOrMirrored) {
  // At one texel a pixel, on whole pixels, so every pixel shows exactly one texel. The frame is
  // 20 x 20 and world y runs up (row = 20 - y).
  const Bitmap picture = Distinct();
  struct Case {
    const char* name;
    Vec2 corners[4];  // world: the picture's bottom-left, top-left, top-right, bottom-right
    std::function<std::pair<int, int>(int tx, int ty)> pixelOf;  // where texel (tx, ty) must land
  };
  const Case cases[] = {
      {"upright", {{4, 6}, {4, 10}, {10, 10}, {10, 6}}, [](int tx, int ty) { return std::pair{4 + tx, 10 + ty}; }},
      {"mirrored left to right", {{10, 6}, {10, 10}, {4, 10}, {4, 6}},
       [](int tx, int ty) { return std::pair{9 - tx, 10 + ty}; }},
      {"mirrored top to bottom", {{4, 10}, {4, 6}, {10, 6}, {10, 10}},
       [](int tx, int ty) { return std::pair{4 + tx, 13 - ty}; }},
      // A quarter turn anticlockwise: the picture's top row runs up its left side.
      {"quarter turn", {{8, 4}, {4, 4}, {4, 10}, {8, 10}}, [](int tx, int ty) { return std::pair{4 + ty, 15 - tx}; }},
  };
  for (const Case& c : cases) {
    TextureCache cache;
    std::vector<DrawCommand> commands;
    DrawContext ctx(commands, 20, 20, cache);
    ctx.DrawQuad(&picture, c.corners, {0, 0, 1, 1}, Color::White());
    ASSERT_EQ(commands.size(), 1u) << c.name;
    Frame f(20, 20);
    f.raster().Run(commands[0], {0, 0, 20, 20});
    int drawn = 0;
    for (const auto p : f.px) drawn += p != 0xff000000u;
    EXPECT_EQ(drawn, 24) << c.name << ": only the quad's pixels";
    for (int ty = 0; ty < 4; ++ty)
      for (int tx = 0; tx < 6; ++tx) {
        const auto [x, y] = c.pixelOf(tx, ty);
        EXPECT_EQ(f.At(x, y), TexelColour(tx, ty)) << c.name << ": texel " << tx << "," << ty;
      }
  }
}

TEST(Raster, ViewportClipAndFadeApplyToEveryKindOfQuad) {
  const Bitmap picture = Distinct();
  const Vec2 upright[4] = {{4, 6}, {4, 10}, {10, 10}, {10, 6}};
  const Vec2 turned[4] = {{8, 4}, {4, 4}, {4, 10}, {8, 10}};
  for (const Vec2* corners : {upright, turned}) {
    TextureCache cache;
    std::vector<DrawCommand> commands;
    DrawContext ctx(commands, 20, 20, cache);
    ctx.PushClip({0, 0, 6, 20});  // world x 0..6: pixel columns 0..5
    ctx.DrawQuad(&picture, corners, {0, 0, 1, 1}, Color(1, 1, 1, 0.5f));
    ctx.DrawQuad(nullptr, corners, {0, 0, 1, 1}, Color(1, 1, 1, 0));  // fully clear: no command
    ctx.PopClip();
    ASSERT_EQ(commands.size(), 1u);
    Frame f(20, 20);
    f.raster().Run(commands[0], {0, 0, 20, 20});
    for (int y = 0; y < 20; ++y)
      for (int x = 6; x < 20; ++x) EXPECT_EQ(f.At(x, y), 0xff000000u) << "clipped pixel " << x << "," << y;
    ExpectNear(f.At(4, 11), Reference(corners == upright ? TexelColour(0, 1) : TexelColour(4, 0), 0xff000000u, {255, 255, 255, 128}),
               1.6f, "half faded");
  }
}

TEST(Bitmap, ResamplesByAreaWhenShrinkingAndLinearlyWhenGrowing) {
  Bitmap grid;
  grid.width = 4;
  grid.height = 4;
  for (int i = 0; i < 16; ++i) grid.pixels.push_back(0xff000000u | static_cast<std::uint32_t>(i * 16));
  grid.Finish();
  // Halved: each pixel is the mean of its 2 x 2 block (blue = 16 i).
  const Bitmap half = Bitmap::Resampled(grid, 0, 0, 4, 4, 2, 2);
  ASSERT_EQ(half.pixels.size(), 4u);
  EXPECT_EQ(half.pixels[0] & 0xff, (0 + 16 + 64 + 80) / 4u);
  EXPECT_EQ(half.pixels[3] & 0xff, (160 + 176 + 224 + 240) / 4u);
  EXPECT_TRUE(half.opaque);
  // A part at its own size is those texels exactly.
  const Bitmap part = Bitmap::Resampled(grid, 1, 2, 2, 2, 2, 2);
  EXPECT_EQ(part.pixels, (Bitmap::Pixels{grid.pixels[9], grid.pixels[10], grid.pixels[13], grid.pixels[14]}));
  // Doubled: edges held, the middle interpolated between texel centres.
  Bitmap pair;
  pair.width = 2;
  pair.height = 1;
  pair.pixels = {0xff000000u, 0xff0000c8u};
  pair.Finish();
  const Bitmap wide = Bitmap::Resampled(pair, 0, 0, 2, 1, 4, 1);
  std::vector<int> blue;
  for (auto p : wide.pixels) blue.push_back(static_cast<int>(p & 0xff));
  EXPECT_EQ(blue, (std::vector<int>{0, 50, 150, 200}));
  // Premultiplied colour stays within its alpha where clear meets opaque.
  Bitmap edge;
  edge.width = 2;
  edge.height = 1;
  edge.pixels = {0, 0xffffffffu};
  edge.Finish();
  for (auto p : Bitmap::Resampled(edge, 0, 0, 2, 1, 5, 1).pixels) EXPECT_LE(p & 0xff, p >> 24);
  // A wider picture (rows longer than one pass of the column loop, with a remainder), every
  // channel different: each of the four is the mean of its 2 x 2 block, within rounding.
  Bitmap wide2;
  wide2.width = 18;
  wide2.height = 2;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 18; ++x) {
      const std::uint32_t a = 200 + static_cast<std::uint32_t>(x + y), r = static_cast<std::uint32_t>(10 * x) % a;
      const std::uint32_t g = static_cast<std::uint32_t>(5 * x + 40 * y) % a, b = static_cast<std::uint32_t>(3 * x + 7);
      wide2.pixels.push_back(a << 24 | r << 16 | g << 8 | b);
    }
  wide2.Finish();
  const Bitmap halved = Bitmap::Resampled(wide2, 0, 0, 18, 2, 9, 1);
  ASSERT_EQ(halved.pixels.size(), 9u);
  for (int x = 0; x < 9; ++x)
    for (int shift : {0, 8, 16, 24}) {
      double mean = 0;
      for (int y = 0; y < 2; ++y)
        for (int dx = 0; dx < 2; ++dx) mean += (wide2.pixels[static_cast<std::size_t>(y * 18 + 2 * x + dx)] >> shift) & 0xff;
      EXPECT_NEAR(static_cast<double>((halved.pixels[static_cast<std::size_t>(x)] >> shift) & 0xff), mean / 4, 0.51)
          << "pixel " << x << " channel at bit " << shift;
    }
}

TEST(Bitmap, ALargeResampleWorkedInPartsIsTheSameAsInOne) {
  Bitmap source;
  source.width = 97;
  source.height = 101;
  for (int i = 0; i < source.width * source.height; ++i) {
    const auto v = static_cast<std::uint32_t>(i * 2654435761u);
    const std::uint32_t a = 128 + (v >> 25);
    source.pixels.push_back(a << 24 | ((v >> 16) & 0xff) % (a + 1) << 16 | ((v >> 8) & 0xff) % (a + 1) << 8 | (v & 0xff) % (a + 1));
  }
  source.Finish();
  int parts = 0;
  // Parts run last to first: none may lean on another having run.
  const Bitmap::PartRunner backwards = [&](int count, const std::function<void(int)>& part) {
    parts = count;
    for (int i = count - 1; i >= 0; --i) part(i);
  };
  for (const auto& [w, h] : {std::pair{300, 290}, std::pair{260, 400}}) {
    const Bitmap one = Bitmap::Resampled(source, 0.5f, 1, 96, 99, w, h);
    const Bitmap split = Bitmap::Resampled(source, 0.5f, 1, 96, 99, w, h, backwards);
    EXPECT_GT(parts, 1);
    EXPECT_EQ(one.pixels, split.pixels) << w << "x" << h;
  }
}

TEST(TextureCache, CopiesSizesAskedForTwiceAndDropsThemWhenNoLongerDrawn) {
  const Bitmap picture = Distinct();
  TextureCache cache;
  EXPECT_EQ(cache.Scaled(picture, 0, 0, 6, 4, 6, 4), &picture) << "its own size needs no copy";
  // A size asked for once (something growing) gets no copy; asked again the next frame it does.
  EXPECT_EQ(cache.Scaled(picture, 0, 0, 6, 4, 12, 8), nullptr);
  EXPECT_EQ(cache.Scaled(picture, 0, 0, 6, 4, 3, 2), nullptr);
  cache.EndFrame();
  const Bitmap* big = cache.Scaled(picture, 0, 0, 6, 4, 12, 8);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->width, 12);
  EXPECT_EQ(cache.ScaledCount(), 1u);
  for (int frame = 0; frame < 100; ++frame) {
    EXPECT_EQ(cache.Scaled(picture, 0, 0, 6, 4, 12, 8), big) << "the same copy while it is drawn";
    cache.EndFrame();
  }
  for (int frame = 0; frame < 40; ++frame) cache.EndFrame();
  EXPECT_EQ(cache.ScaledCount(), 0u) << "a copy nobody draws goes";
  // Eager: a shrinking copy at once; a growing one still waits for a second frame, since the
  // straight read of a growing picture is the same bilinear picture.
  cache.SetEager(true);
  EXPECT_NE(cache.Scaled(picture, 0, 0, 6, 4, 3, 2), nullptr);
  EXPECT_EQ(cache.Scaled(picture, 1, 1, 2, 2, 5, 5), nullptr);
  cache.EndFrame();
  EXPECT_NE(cache.Scaled(picture, 1, 1, 2, 2, 5, 5), nullptr);
}

TEST(Raster, APartShownAtItsOwnSizeIsCopiedStraightFromThePicture) {
  // Texel for pixel (a background cropped on a screen of its own height): the picture itself,
  // placed so the part lands on the quad, with no resampled copy made, eager or not.
  const Bitmap picture = Distinct();
  const Vec2 corners[4] = {{4, 6}, {4, 10}, {10, 10}, {10, 6}};  // at its own size, so the copy is the picture
  const RectF part{1 / 6.f, 0.25f, 0.5f, 0.5f};                 // texels 1..3 x 1..2
  std::vector<std::uint32_t> frames[2];
  for (bool eager : {false, true}) {
    TextureCache cache;
    cache.SetEager(eager);
    std::vector<DrawCommand> commands;
    DrawContext ctx(commands, 20, 20, cache);
    const Vec2 small[4] = {corners[0], {4, 8}, {7, 8}, {7, 6}};  // 3 x 2 pixels for 3 x 2 texels
    ctx.DrawQuad(&picture, small, part, Color::White());
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, DrawCommand::Kind::Copy);
    EXPECT_EQ(commands[0].bitmap, &picture);
    EXPECT_EQ(cache.ScaledCount(), 0u);
    Frame f(20, 20);
    f.raster().Run(commands[0], {0, 0, 20, 20});
    frames[eager] = f.px;
    EXPECT_EQ(f.At(4, 12), TexelColour(1, 1));
    EXPECT_EQ(f.At(6, 13), TexelColour(3, 2));
  }
  EXPECT_EQ(frames[0], frames[1]);
}

TEST(Raster, GrowingPictureReadStraightCoversThePixelsOfItsCopy) {
  // Before a growing picture has its copy it is read from its texels; it must cover the same
  // pixels (slices meeting at a half pixel leave no seam) and show the same colours to within
  // rounding, so the frame that gets the copy looks the same.
  const Bitmap picture = Distinct();
  struct Case {
    const char* name;
    float x, y, w, h;  // world place and size; y up in a 20 x 20 frame
    RectF uv;
  };
  const Case cases[] = {
      {"whole, on whole pixels", 2, 3, 12, 8, {0, 0, 1, 1}},
      {"whole, edges at half pixels", 2.5f, 3.5f, 12, 9, {0, 0, 1, 1}},
      {"a slice, edges at half pixels", 1.5f, 2.5f, 7, 11, {1 / 6.f, 0.25f, 0.5f, 0.5f}},
      {"a slice, ragged edges", 0.3f, 4.7f, 13.4f, 6.2f, {0, 0.5f, 0.5f, 0.5f}},
  };
  constexpr std::uint32_t kBackground = 0xff123456u;
  for (const Case& k : cases) {
    TextureCache cache;
    const Vec2 corners[4] = {{k.x, k.y}, {k.x, k.y + k.h}, {k.x + k.w, k.y + k.h}, {k.x + k.w, k.y}};
    std::vector<std::uint32_t> frames[2];
    for (int frame = 0; frame < 2; ++frame) {
      std::vector<DrawCommand> commands;
      DrawContext ctx(commands, 20, 20, cache);
      ctx.DrawQuad(&picture, corners, k.uv, Color::White());
      ASSERT_EQ(commands.size(), 1u) << k.name;
      EXPECT_EQ(commands[0].kind, frame == 0 ? DrawCommand::Kind::Mapped : DrawCommand::Kind::Copy) << k.name;
      Frame f(20, 20, kBackground);
      f.raster().Run(commands[0], {0, 0, 20, 20});
      frames[frame] = f.px;
      cache.EndFrame();
    }
    // The copy's pixels, and where each pixel centre falls on the picture's texels.
    int x0 = 20, y0 = 20, x1 = 0, y1 = 0;
    for (int i = 0; i < 400; ++i)
      if (frames[1][static_cast<std::size_t>(i)] != kBackground)
        x0 = std::min(x0, i % 20), y0 = std::min(y0, i / 20), x1 = std::max(x1, i % 20 + 1), y1 = std::max(y1, i / 20 + 1);
    const float sx = k.uv.x * 6, sy = k.uv.y * 4, sw = k.uv.width * 6, sh = k.uv.height * 4;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        const std::uint32_t a = frames[0][static_cast<std::size_t>(y * 20 + x)], b = frames[1][static_cast<std::size_t>(y * 20 + x)];
        ASSERT_EQ(a == kBackground, b == kBackground) << k.name << ": pixel " << x << "," << y;
        // Within half a texel of a slice's edge the copy blends in the texels beyond it; the
        // straight read holds the edge. Elsewhere both read the same texels.
        const float u = sx + (static_cast<float>(x - x0) + 0.5f) * sw / static_cast<float>(x1 - x0);
        const float v = sy + (static_cast<float>(y - y0) + 0.5f) * sh / static_cast<float>(y1 - y0);
        const bool nearSliceEdge = (sx > 0 && u < sx + 0.5f) || (sx + sw < 6 && u > sx + sw - 0.5f) ||
                                   (sy > 0 && v < sy + 0.5f) || (sy + sh < 4 && v > sy + sh - 0.5f);
        if (a == kBackground || nearSliceEdge) continue;
        for (int shift = 0; shift < 32; shift += 8)
          ASSERT_NEAR(static_cast<int>((a >> shift) & 0xff), static_cast<int>((b >> shift) & 0xff), 2)
              << k.name << ": pixel " << x << "," << y;
      }
  }
}

TEST(Raster, AnOpaquePictureReadStraightCoversOnlyTheTilesItPaintsWhole) {
  // A tile said to be covered is not cleared first, so every pixel of it must be painted: checked
  // on a frame full of a colour no picture holds, for every 3 x 3 tile of a 20 x 20 frame. The
  // picture is opaque, so what lies under it must not show through where it is drawn either.
  const Bitmap picture = Distinct();
  struct Case {
    const char* name;
    float x, y, w, h;
    RectF uv;
  };
  const Case cases[] = {
      {"grown on whole pixels", 2, 3, 12, 8, {0, 0, 1, 1}},
      {"grown, edges at half pixels", 2.5f, 3.5f, 12, 9, {0, 0, 1, 1}},
      {"a slice, ragged edges", 0.3f, 4.7f, 13.4f, 6.2f, {0, 0.5f, 0.5f, 0.5f}},
      {"past the frame", -3, -2, 26, 25, {0.1f, 0.1f, 0.8f, 0.8f}},
  };
  constexpr std::uint32_t kUnpainted = 0xff00ff00u;
  // And one made by hand whose area reaches past its texels: one texel a pixel, 6 x 4 texels, in
  // an area of the whole frame.
  DrawCommand byHand;
  byHand.kind = DrawCommand::Kind::Mapped;
  byHand.bitmap = &picture;
  byHand.area = {0, 0, 20, 20};
  byHand.m[0] = 1, byHand.m[4] = 1;
  byHand.uMax = 6, byHand.vMax = 4;
  for (std::size_t n = 0; n <= std::size(cases); ++n) {
    const Case k = n < std::size(cases) ? cases[n] : Case{"area past the texels", 0, 0, 0, 0, {}};
    TextureCache cache;  // not eager: a growing picture is read straight from its texels
    std::vector<DrawCommand> commands;
    DrawContext ctx(commands, 20, 20, cache);
    const Vec2 corners[4] = {{k.x, k.y}, {k.x, k.y + k.h}, {k.x + k.w, k.y + k.h}, {k.x + k.w, k.y}};
    if (n < std::size(cases))
      ctx.DrawQuad(&picture, corners, k.uv, Color::White());
    else
      commands.push_back(byHand);
    ASSERT_EQ(commands.size(), 1u) << k.name;
    ASSERT_EQ(commands[0].kind, DrawCommand::Kind::Mapped) << k.name;
    Frame painted(20, 20, kUnpainted), overBlack(20, 20, 0xff000000u);
    painted.raster().Run(commands[0], {0, 0, 20, 20});
    overBlack.raster().Run(commands[0], {0, 0, 20, 20});
    int covered = 0;
    for (int ty = 0; ty + 3 <= 20; ++ty)
      for (int tx = 0; tx + 3 <= 20; ++tx) {
        if (!Raster::Covers(commands[0], {tx, ty, tx + 3, ty + 3})) continue;
        ++covered;
        for (int y = ty; y < ty + 3; ++y)
          for (int x = tx; x < tx + 3; ++x) ASSERT_NE(painted.At(x, y), kUnpainted) << k.name << ": pixel " << x << "," << y;
      }
    EXPECT_GT(covered, 0) << k.name;
    for (int i = 0; i < 400; ++i) {
      if (painted.px[static_cast<std::size_t>(i)] == kUnpainted) continue;
      ASSERT_EQ(painted.px[static_cast<std::size_t>(i)], overBlack.px[static_cast<std::size_t>(i)]) << k.name;
    }
    // Tinted or faded, the same quad covers nothing: what is under it shows.
    DrawCommand faded = commands[0];
    faded.tint.a = 200;
    EXPECT_FALSE(Raster::Covers(faded, {8, 8, 11, 11})) << k.name;
  }
}

TEST(WorkerPool, RunsJobsWholeWhileItsHelpersAreStillStarting) {
  // The helpers' count is held back: until it comes, the caller runs every part itself.
  std::promise<int> count;
  WorkerPool pool([answer = count.get_future().share()] { return answer.get(); });
  std::vector<int> runs(10);
  pool.Run(10, [&](int i) { runs[static_cast<std::size_t>(i)]++; });
  EXPECT_EQ(runs, std::vector<int>(10, 1));
  count.set_value(3);
  EXPECT_EQ(pool.Threads(), 3);
  std::vector<std::atomic<int>> again(50);
  pool.Run(50, [&](int i) { again[static_cast<std::size_t>(i)]++; });
  for (const auto& r : again) EXPECT_EQ(r.load(), 1);
}

TEST(WorkerPool, PostedTasksRunBesideJobsAndAreAllDoneWhenWaitedFor) {
  for (int threads : {0, 3}) {
    WorkerPool pool(threads);
    std::vector<std::atomic<int>> runs(40);
    for (int round = 0; round < 20; ++round) {
      for (int i = 0; i < 40; ++i) pool.Post([&runs, i] { runs[static_cast<std::size_t>(i)]++; });
      std::atomic<int> parts = 0;
      pool.Run(16, [&](int) { parts++; });
      EXPECT_EQ(parts.load(), 16);
      pool.WaitPosted();
      for (const auto& r : runs) ASSERT_EQ(r.load(), round + 1) << threads << " threads";
    }
  }
}

TEST(WorkerPool, RunsEveryPartOnceAndWaitsForAll) {
  for (int threads : {0, 3}) {
    WorkerPool pool(threads);
    for (int job = 0; job < 200; ++job) {
      const int count = 1 + job % 37;
      std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
      pool.Run(count, [&](int i) { runs[static_cast<std::size_t>(i)]++; });
      for (int i = 0; i < count; ++i) ASSERT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << threads << " threads, job " << job;
    }
  }
}

}  // namespace
}  // namespace engine

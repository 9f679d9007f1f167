/*
 * Turns SDL surfaces into premultiplied ARGB pixels and makes resized copies of parts of a bitmap.
 * Resampling takes one axis at a time: AxisTaps lists the source texels behind each output pixel,
 * a first pass blends along rows into floats, and a second blends those down the columns. Both
 * ways of making a bitmap end in Finish, once the pixels are final; unusable input returns a
 * default bitmap that skips it.
 */
#include "engine/render/bitmap.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

// Rounds to nearest: 200 at alpha 128 is (25600 + 127) / 255 = 100. A channel of 255 becomes the
// alpha itself, so none can exceed it.
std::uint32_t Premultiply(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  if (a == 255) return argb;
  if (a == 0) return 0;
  auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return a << 24 | mul((argb >> 16) & 0xff) << 16 | mul((argb >> 8) & 0xff) << 8 | mul(argb & 0xff);
}

// The source texels one output pixel reads along an axis, with their weights (summing to 1).
struct Taps {
  int first = 0;
  std::vector<float> weights;
};

// Start and length are in source texels and may reach past the source; out and limit must be at
// least 1. Shrinking 4 texels to 2 pixels, pixel 0 reads texels 0 and 1 at 0.5 each. Growing 2 to
// 4, pixel 1 is centred at 0.25 and reads them at 0.75 and 0.25.
std::vector<Taps> AxisTaps(float start, float length, int out, int limit) {
  std::vector<Taps> taps(static_cast<std::size_t>(out));
  const float scale = length / static_cast<float>(out);
  for (int i = 0; i < out; ++i) {
    Taps& t = taps[static_cast<std::size_t>(i)];
    if (scale > 1.f) {
      // Shrinking: the average of the texels under the pixel, partial ones weighted by cover.
      const float lo = start + static_cast<float>(i) * scale, hi = lo + scale;
      const int a = std::clamp(static_cast<int>(std::floor(lo)), 0, limit - 1);
      // The span's end is exclusive: 2.0 stops at texel 1, while 2.5 takes in texel 2.
      const int b = std::clamp(static_cast<int>(std::ceil(hi)) - 1, a, limit - 1);
      t.first = a;
      float sum = 0;
      for (int k = a; k <= b; ++k) {
        const float w = std::max(0.f, std::min(hi, static_cast<float>(k + 1)) - std::max(lo, static_cast<float>(k)));
        t.weights.push_back(w);
        sum += w;
      }
      // A span wholly outside the source covers nothing, so the nearest edge texel stands in and
      // nothing is divided by zero.
      if (sum <= 0) {
        t.weights.assign(1, 1.f);
        t.first = a;
        continue;
      }
      for (float& w : t.weights) w /= sum;
    } else {
      // Growing (or the same size): linear between the two nearest texel centres, edges held.
      const float c = start + (static_cast<float>(i) + 0.5f) * scale - 0.5f;
      const float f = std::floor(c);
      const float frac = c - f;
      const int a = static_cast<int>(f);
      const int lo = std::clamp(a, 0, limit - 1), hi = std::clamp(a + 1, 0, limit - 1);
      t.first = lo;
      if (hi == lo || frac <= 0.f)
        t.weights = {1.f};
      else
        t.weights = {1.f - frac, frac};
    }
  }
  return taps;
}

}  // namespace

// The counter is atomic, so bitmaps made on several threads get different ids, and starts at 1
// because the renderer's prints use 0 for no bitmap. Those prints compare ids, not pixels, so
// later pixel changes need another call. The empty check is needed because all_of is true of no
// pixels.
void Bitmap::Finish() {
  static std::atomic<std::uint64_t> next{1};
  id = next++;
  opaque = !pixels.empty() && std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p >> 24 == 255; });
}

// The surface stays the caller's; only a converted copy is freed here, on the failed lock too.
Bitmap Bitmap::FromSurface(SDL_Surface* surface) {
  Bitmap out;
  if (!surface) return out;
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return out;
  if (SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) != 0) {
    if (argb != surface) SDL_FreeSurface(argb);
    return out;
  }
  out.width = argb->w;
  out.height = argb->h;
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    // Pitch counts bytes and may include padding, so rows are stepped in bytes, not pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(argb->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * argb->pitch);
    std::uint32_t* dst = out.pixels.data() + static_cast<std::ptrdiff_t>(y) * out.width;
    for (int x = 0; x < out.width; ++x) dst[x] = Premultiply(row[x]);
  }
  if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
  if (argb != surface) SDL_FreeSurface(argb);
  out.Finish();
  return out;
}

// Blending premultiplied values keeps the hidden colour of transparent texels from bleeding into
// their neighbours.
Bitmap Bitmap::Resampled(const Bitmap& source, float sx, float sy, float sw, float sh, int w, int h) {
  Bitmap out;
  if (source.Empty() || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return out;
  const auto xs = AxisTaps(sx, sw, w, source.width);
  const auto ys = AxisTaps(sy, sh, h, source.height);
  // Rows first (only the source rows some output row reads), then columns.
  const int rowLo = ys.front().first;
  int rowHi = rowLo;
  // First taps never decrease down the output, so the front one is the lowest row, but the last
  // row read depends on tap counts too.
  for (const Taps& t : ys) rowHi = std::max(rowHi, t.first + static_cast<int>(t.weights.size()) - 1);
  const int rows = rowHi - rowLo + 1;
  std::vector<float> tmp(static_cast<std::size_t>(rows) * static_cast<std::size_t>(w) * 4);
  for (int r = 0; r < rows; ++r) {
    const std::uint32_t* src = source.Row(rowLo + r);
    float* dst = tmp.data() + static_cast<std::ptrdiff_t>(r) * w * 4;
    for (int x = 0; x < w; ++x) {
      const Taps& t = xs[static_cast<std::size_t>(x)];
      float acc[4] = {0, 0, 0, 0};
      for (std::size_t k = 0; k < t.weights.size(); ++k) {
        const std::uint32_t p = src[t.first + static_cast<int>(k)];
        const float wt = t.weights[k];
        acc[0] += wt * static_cast<float>(p >> 24);
        acc[1] += wt * static_cast<float>((p >> 16) & 0xff);
        acc[2] += wt * static_cast<float>((p >> 8) & 0xff);
        acc[3] += wt * static_cast<float>(p & 0xff);
      }
      std::copy(acc, acc + 4, dst + x * 4);
    }
  }
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v + 0.5f, 0.f, 255.f)); };
  for (int y = 0; y < h; ++y) {
    const Taps& t = ys[static_cast<std::size_t>(y)];
    std::uint32_t* dst = out.pixels.data() + static_cast<std::ptrdiff_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (std::size_t k = 0; k < t.weights.size(); ++k) {
        const float* p = tmp.data() + (static_cast<std::ptrdiff_t>(t.first - rowLo + static_cast<int>(k)) * w + x) * 4;
        for (int c = 0; c < 4; ++c) acc[c] += t.weights[k] * p[c];
      }
      const std::uint32_t a = byte(acc[0]);
      // Premultiplied colour never exceeds its alpha.
      dst[x] = a << 24 | std::min(byte(acc[1]), a) << 16 | std::min(byte(acc[2]), a) << 8 | std::min(byte(acc[3]), a);
    }
  }
  out.Finish();
  return out;
}

}  // namespace engine

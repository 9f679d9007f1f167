#include "engine/resources/bitmap.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/resources/premultiply.h"

namespace engine {
namespace {

// The source texels one output pixel reads along an axis, with their weights (summing to 1).
struct Taps {
  int first = 0;
  std::vector<float> weights;
};

std::vector<Taps> AxisTaps(float start, float length, int out, int limit) {
  std::vector<Taps> taps(static_cast<std::size_t>(out));
  const float scale = length / static_cast<float>(out);
  for (int i = 0; i < out; ++i) {
    Taps& t = taps[static_cast<std::size_t>(i)];
    if (scale > 1.f) {
      // Shrinking: the average of the texels under the pixel, partial ones weighted by cover.
      const float lo = start + static_cast<float>(i) * scale, hi = lo + scale;
      const int a = std::clamp(static_cast<int>(std::floor(lo)), 0, limit - 1);
      const int b = std::clamp(static_cast<int>(std::ceil(hi)) - 1, a, limit - 1);
      t.first = a;
      float sum = 0;
      for (int k = a; k <= b; ++k) {
        const float w = std::max(0.f, std::min(hi, static_cast<float>(k + 1)) - std::max(lo, static_cast<float>(k)));
        t.weights.push_back(w);
        sum += w;
      }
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

// Lanes of the fixed-point resampler (GCC/Clang vector extensions; plain SSE2 code without
// wider instruction sets): one pixel's four channels, or eight channel values of a row.
using PixelLanes = std::int32_t __attribute__((vector_size(16)));
using RowLanes16 = std::uint16_t __attribute__((vector_size(16)));
using RowLanes32 = std::int32_t __attribute__((vector_size(32)));

// The four channels of a premultiplied ARGB pixel, in memory order: blue, green, red, alpha.
PixelLanes Channels(std::uint32_t p) {
  using Bytes = std::uint8_t __attribute__((vector_size(4)));
  Bytes b;
  std::memcpy(&b, &p, sizeof b);
  return __builtin_convertvector(b, PixelLanes);
}

// The pixel of four channel lanes (each 0..255), in memory order as Channels reads them.
std::uint32_t Pixel(PixelLanes c) {
  using Bytes = std::uint8_t __attribute__((vector_size(4)));
  const Bytes b = __builtin_convertvector(c, Bytes);
  std::uint32_t p;
  std::memcpy(&p, &b, sizeof p);
  return p;
}

// acc[i] += wt * row[i], eight at a time: the column pass's inner loop.
void AccumulateRow(std::int32_t* acc, const std::uint16_t* row, std::int32_t wt, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    RowLanes16 r;
    RowLanes32 a;
    std::memcpy(&r, row + i, sizeof r);
    std::memcpy(&a, acc + i, sizeof a);
    a += __builtin_convertvector(r, RowLanes32) * wt;
    std::memcpy(acc + i, &a, sizeof a);
  }
  for (; i < n; ++i) acc[i] += wt * static_cast<std::int32_t>(row[i]);
}

// Premultiplies `count` straight-alpha pixels in place; true when every one is opaque.
bool PremultiplyRow(std::uint32_t* pixels, std::size_t count) {
  std::uint32_t all = 0xff000000u;
  for (std::size_t i = 0; i < count; ++i) {
    all &= pixels[i];
    if (pixels[i] < 0xff000000u) pixels[i] = Premultiplied(pixels[i]);
  }
  return all >= 0xff000000u;
}

// Pictures this large are resampled in parts when a runner is given.
constexpr long kPartPixels = 256 * 256;
constexpr int kParts = 16;

}  // namespace

void Bitmap::Finish(bool isOpaque) {
  static std::atomic<std::uint64_t> next{1};
  id = next++;
  opaque = isOpaque && !pixels.empty();
}

void Bitmap::Finish() {
  Finish(std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p >> 24 == 255; }));
}

Bitmap Bitmap::FromSurface(SDL_Surface* surface) {
  Bitmap out;
  if (!surface || surface->w <= 0 || surface->h <= 0) return out;
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return out;
  if (SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) != 0) {
    if (argb != surface) SDL_FreeSurface(argb);
    return out;
  }
  const int w = argb->w, h = argb->h;
  out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  bool opaque = true;
  // Rows copied as they are, then premultiplied where not opaque.
  for (int y = 0; y < h; ++y) {
    std::uint32_t* dst = out.pixels.data() + static_cast<std::ptrdiff_t>(y) * w;
    std::memcpy(dst, static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                static_cast<std::size_t>(w) * sizeof(std::uint32_t));
    opaque = PremultiplyRow(dst, static_cast<std::size_t>(w)) && opaque;
  }
  if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
  if (argb != surface) SDL_FreeSurface(argb);
  out.width = w;
  out.height = h;
  out.Finish(opaque);
  return out;
}

Bitmap Bitmap::Resampled(const Bitmap& source, float sx, float sy, float sw, float sh, int w, int h,
                         const PartRunner& run) {
  Bitmap out;
  if (source.Empty() || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return out;
  // Fixed point throughout: weights of 14 bits summing to exactly one, the row pass kept with 8
  // fractional bits in 16-bit channels. Whole frames of pictures are resampled at start-up and on
  // every resize, so this runs on plain integers, in loops the compiler can vectorise.
  constexpr int kWeightBits = 14;
  constexpr int kOne = 1 << kWeightBits;
  struct FixedTaps {
    int first = 0;
    std::vector<std::int32_t> weights;
  };
  auto fixed = [&](const std::vector<Taps>& taps) {
    std::vector<FixedTaps> out(taps.size());
    for (std::size_t i = 0; i < taps.size(); ++i) {
      out[i].first = taps[i].first;
      int sum = 0;
      std::size_t largest = 0;
      for (std::size_t k = 0; k < taps[i].weights.size(); ++k) {
        const int wt = static_cast<int>(std::lround(taps[i].weights[k] * kOne));
        out[i].weights.push_back(wt);
        sum += wt;
        if (wt > out[i].weights[largest]) largest = k;
      }
      out[i].weights[largest] += kOne - sum;  // rounding must not brighten or darken
    }
    return out;
  };
  const auto xs = fixed(AxisTaps(sx, sw, w, source.width));
  const auto ys = fixed(AxisTaps(sy, sh, h, source.height));
  // Rows first (only the source rows some output row reads), then columns.
  const int rowLo = ys.front().first;
  int rowHi = rowLo;
  for (const FixedTaps& t : ys) rowHi = std::max(rowHi, t.first + static_cast<int>(t.weights.size()) - 1);
  const int rows = rowHi - rowLo + 1;
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  std::vector<std::uint16_t> tmp(static_cast<std::size_t>(rows) * stride);
  constexpr int kRowShift = kWeightBits - 8;
  // Both passes split into parts of whole rows, each writing only its own; a runner may run the
  // parts side by side.
  const int parts = run && static_cast<long>(w) * h >= kPartPixels ? kParts : 1;
  auto inParts = [&](int count, const std::function<void(int, int)>& span) {
    auto part = [&](int i) { span(count * i / parts, count * (i + 1) / parts); };
    if (parts > 1)
      run(parts, part);
    else
      part(0);
  };
  inParts(rows, [&](int r0, int r1) {
    for (int r = r0; r < r1; ++r) {
      const std::uint32_t* src = source.Row(rowLo + r);
      std::uint16_t* dst = tmp.data() + static_cast<std::size_t>(r) * stride;
      for (int x = 0; x < w; ++x) {
        const FixedTaps& t = xs[static_cast<std::size_t>(x)];
        constexpr std::int32_t half = 1 << (kRowShift - 1);
        PixelLanes sum = {half, half, half, half};
        for (std::size_t k = 0; k < t.weights.size(); ++k)
          sum += Channels(src[t.first + static_cast<int>(k)]) * t.weights[k];
        sum >>= kRowShift;
        std::uint16_t* d = dst + static_cast<std::ptrdiff_t>(x) * 4;
        for (int c = 0; c < 4; ++c) d[c] = static_cast<std::uint16_t>(sum[c]);
      }
    }
  });
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  constexpr int kColumnShift = kWeightBits + 8;
  constexpr std::int32_t kColumnHalf = 1 << (kColumnShift - 1);
  inParts(h, [&](int y0, int y1) {
    std::vector<std::int32_t> acc(stride);
    for (int y = y0; y < y1; ++y) {
      const FixedTaps& t = ys[static_cast<std::size_t>(y)];
      std::memset(acc.data(), 0, acc.size() * sizeof(std::int32_t));
      for (std::size_t k = 0; k < t.weights.size(); ++k) {
        const std::int32_t wt = t.weights[k];
        const std::uint16_t* row = tmp.data() + static_cast<std::size_t>(t.first - rowLo + static_cast<int>(k)) * stride;
        AccumulateRow(acc.data(), row, wt, stride);
      }
      std::uint32_t* dst = out.pixels.data() + static_cast<std::ptrdiff_t>(y) * w;
      for (int x = 0; x < w; ++x) {
        PixelLanes c;
        std::memcpy(&c, acc.data() + static_cast<std::ptrdiff_t>(x) * 4, sizeof c);
        c = (c + kColumnHalf) >> kColumnShift;
        c = c < 0 ? 0 : c;
        c = c > 255 ? 255 : c;
        // Premultiplied colour never exceeds its alpha (lane 3).
        const PixelLanes alpha = {c[3], c[3], c[3], c[3]};
        c = c < alpha ? c : alpha;
        dst[x] = Pixel(c);
      }
    }
  });
  out.Finish();
  return out;
}

}  // namespace engine

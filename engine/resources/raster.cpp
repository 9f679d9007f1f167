#include "engine/resources/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// x * k / 255, rounded, for bytes.
inline std::uint32_t MulByte(std::uint32_t x, std::uint32_t k) {
  const std::uint32_t t = x * k + 128;
  return (t + (t >> 8)) >> 8;
}

// A premultiplied pixel with colour and opacity multiplied in.
struct TintFactors {
  std::uint32_t a, r, g, b;
  explicit TintFactors(Tint t) : a(t.a), r(MulByte(t.r, t.a)), g(MulByte(t.g, t.a)), b(MulByte(t.b, t.a)) {}
  std::uint32_t Apply(std::uint32_t p) const {
    return MulByte(p >> 24, a) << 24 | MulByte((p >> 16) & 0xff, r) << 16 | MulByte((p >> 8) & 0xff, g) << 8 |
           MulByte(p & 0xff, b);
  }
};

#if defined(__SSE2__)
// Four pixels at a time, each channel as 16 bits: x * k / 255 rounded, k per channel.
inline __m128i MulDiv255(__m128i x, __m128i k) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, k), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Each pixel's alpha spread over its four channels, for two pixels (lo) and the next two (hi).
inline void SpreadAlpha(__m128i px, __m128i& lo, __m128i& hi) {
  __m128i a = _mm_srli_epi32(px, 24);
  a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
  lo = _mm_unpacklo_epi32(a, a);
  hi = _mm_unpackhi_epi32(a, a);
}

inline __m128i Over4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  __m128i alo, ahi;
  SpreadAlpha(s, alo, ahi);
  const __m128i lo = MulDiv255(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, alo));
  const __m128i hi = MulDiv255(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, ahi));
  return _mm_add_epi8(s, _mm_packus_epi16(lo, hi));
}

inline __m128i Tint4(__m128i s, __m128i k) {
  const __m128i zero = _mm_setzero_si128();
  return _mm_packus_epi16(MulDiv255(_mm_unpacklo_epi8(s, zero), k), MulDiv255(_mm_unpackhi_epi8(s, zero), k));
}

// One premultiplied pixel as 16-bit lanes 0..3 (b, g, r, a) over the pixel d.
inline std::uint32_t OverPixel(__m128i src, std::uint32_t d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), _mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)));
  const __m128i dst = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(d)), zero);
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_add_epi16(src, MulDiv255(dst, inv)), zero)));
}
#endif

// d[i] = s[i] (tinted) over d[i].
void OverRow(std::uint32_t* d, const std::uint32_t* s, int n, const TintFactors* tint) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i k = tint ? _mm_setr_epi16(static_cast<short>(tint->b), static_cast<short>(tint->g),
                                          static_cast<short>(tint->r), static_cast<short>(tint->a),
                                          static_cast<short>(tint->b), static_cast<short>(tint->g),
                                          static_cast<short>(tint->r), static_cast<short>(tint->a))
                         : _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    if (tint) src = Tint4(src, k);
    const __m128i a = _mm_and_si128(src, alpha);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xffff) continue;  // all clear
    __m128i* out = reinterpret_cast<__m128i*>(d + i);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha)) == 0xffff)
      _mm_storeu_si128(out, src);  // all opaque
    else
      _mm_storeu_si128(out, Over4(src, _mm_loadu_si128(out)));
  }
#endif
  for (; i < n; ++i) d[i] = Raster::Over(tint ? tint->Apply(s[i]) : s[i], d[i]);
}

// Texel positions in 16.16 fixed point along a row.
constexpr int kOne = 1 << 16;

// The texels a mapped quad may read, inclusive.
struct TexelBox {
  int x0, y0, x1, y1;
};

// The bilinear read at fixed-point texel position (u, v), texel centres at half texels, held
// inside `box`; tinted and blended over *d. Fully clear reads leave *d alone. With `replace`
// (an opaque picture, untinted) the read is opaque and blending would give it unchanged, so it
// is written without reading *d.
inline void SampleOver(const Bitmap& b, int u, int v, const TexelBox& box, const TintFactors* tint, bool replace,
                       std::uint32_t* d) {
  const int fu = std::max(box.x0 * kOne, u - kOne / 2), fv = std::max(box.y0 * kOne, v - kOne / 2);
  const int x0 = std::min(fu >> 16, box.x1), y0 = std::min(fv >> 16, box.y1);
  const int x1 = std::min(x0 + 1, box.x1), y1 = std::min(y0 + 1, box.y1);
  const int wx = (fu >> 8) & 0xff, wy = (fv >> 8) & 0xff;
  const std::uint32_t* r0 = b.Row(y0);
  const std::uint32_t* r1 = b.Row(y1);
  const std::uint32_t p00 = r0[x0], p01 = r0[x1], p10 = r1[x0], p11 = r1[x1];
  if ((p00 | p01 | p10 | p11) == 0) return;  // the clear corners of round pictures
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  auto pair = [&](std::uint32_t p, std::uint32_t q) {
    return _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(p)), _mm_cvtsi32_si128(static_cast<int>(q))), zero);
  };
  const __m128i column = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(pair(p00, p01), _mm_set1_epi16(static_cast<short>(256 - wy))),
                    _mm_mullo_epi16(pair(p10, p11), _mm_set1_epi16(static_cast<short>(wy)))),
      8);
  const short ix = static_cast<short>(256 - wx), jx = static_cast<short>(wx);
  const __m128i m = _mm_mullo_epi16(column, _mm_setr_epi16(ix, ix, ix, ix, jx, jx, jx, jx));
  __m128i src = _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_si128(m, 8)), 8);  // lanes 0..3: b, g, r, a
  if (tint) {
    const auto k = [](std::uint32_t f) { return static_cast<short>(f); };
    src = MulDiv255(src, _mm_setr_epi16(k(tint->b), k(tint->g), k(tint->r), k(tint->a), 0, 0, 0, 0));
  }
  if (replace) {
    *d = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(src, zero)));
    return;
  }
  *d = OverPixel(src, *d);
#else
  // Two channels at a time in 8.8 fixed point.
  auto lerp = [](std::uint32_t p, std::uint32_t q, std::uint32_t w) {
    const std::uint32_t rb = ((p & 0xff00ff) * (256 - w) + (q & 0xff00ff) * w) >> 8 & 0xff00ff;
    const std::uint32_t ag = (((p >> 8) & 0xff00ff) * (256 - w) + ((q >> 8) & 0xff00ff) * w) & 0xff00ff00;
    return rb | ag;
  };
  const std::uint32_t wxu = static_cast<std::uint32_t>(wx), wyu = static_cast<std::uint32_t>(wy);
  const std::uint32_t s = lerp(lerp(p00, p01, wxu), lerp(p10, p11, wxu), wyu);
  *d = replace ? s : Raster::Over(tint ? tint->Apply(s) : s, *d);
#endif
}

#if defined(__SSE2__)
// One row of an upright picture read straight from its texels, untinted: u follows x alone and v
// is the row's, so the two texel rows are blended once per texel into `columns` (four 16-bit
// channels a texel) and each pixel then blends two of those. The arithmetic is SampleOver's,
// in the same order, so the pixels are the same to the bit.
void UprightRow(const Bitmap& b, int u, int du, int v, const TexelBox& box, int lo, int hi, int uLow,
                unsigned uRange, bool replace, std::uint32_t* d) {
  const int fv = std::max(box.y0 * kOne, v - kOne / 2);
  const int y0 = std::min(fv >> 16, box.y1), y1 = std::min(y0 + 1, box.y1);
  const int wy = (fv >> 8) & 0xff;
  const std::uint32_t* r0 = b.Row(y0);
  const std::uint32_t* r1 = b.Row(y1);
  // The texels this row's pixels read: from the first pixel's left one to the last one's right.
  const auto texel = [&](int at) { return std::min(std::max(box.x0 * kOne, at - kOne / 2) >> 16, box.x1); };
  const int first = texel(u), last = std::min(texel(u + (hi - 1 - lo) * du) + 1, box.x1);
  thread_local std::vector<std::uint16_t> columns;
  columns.resize(static_cast<std::size_t>(last - first + 2) * 4);
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_set1_epi16(static_cast<short>(256 - wy)), bottom = _mm_set1_epi16(static_cast<short>(wy));
  for (int x = first; x <= last; x += 2) {
    // Two texels at a time (the second one past `last` is read only while inside the row).
    const bool pair = x + 1 <= box.x1;
    const __m128i a = pair ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + x)) : _mm_cvtsi32_si128(static_cast<int>(r0[x]));
    const __m128i c = pair ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + x)) : _mm_cvtsi32_si128(static_cast<int>(r1[x]));
    const __m128i blended = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), top), _mm_mullo_epi16(_mm_unpacklo_epi8(c, zero), bottom)), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(columns.data() + static_cast<std::size_t>(x - first) * 4), blended);
  }
  for (int x = lo; x < hi; ++x, u += du) {
    if (static_cast<unsigned>(u - uLow) >= uRange) continue;
    const int fu = std::max(box.x0 * kOne, u - kOne / 2);
    const int x0 = std::min(fu >> 16, box.x1), x1 = std::min(x0 + 1, box.x1);
    const short jx = static_cast<short>((fu >> 8) & 0xff), ix = static_cast<short>(256 - jx);
    const __m128i both = _mm_unpacklo_epi64(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(columns.data() + static_cast<std::size_t>(x0 - first) * 4)),
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(columns.data() + static_cast<std::size_t>(x1 - first) * 4)));
    const __m128i m = _mm_mullo_epi16(both, _mm_setr_epi16(ix, ix, ix, ix, jx, jx, jx, jx));
    const __m128i src = _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_si128(m, 8)), 8);  // lanes 0..3: b, g, r, a
    if (replace) {
      d[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(src, zero)));
      continue;
    }
    d[x] = OverPixel(src, d[x]);
  }
}
#endif

}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

std::uint32_t Raster::Premultiplied(Tint c) {
  return static_cast<std::uint32_t>(c.a) << 24 | MulByte(c.r, c.a) << 16 | MulByte(c.g, c.a) << 8 | MulByte(c.b, c.a);
}

bool Raster::Covers(const DrawCommand& c, const PixelRect& band) {
  const PixelRect a = c.area;
  if (a.x0 > band.x0 || a.y0 > band.y0 || a.x1 < band.x1 || a.y1 < band.y1 || c.tint.a != 255) return false;
  if (c.kind == DrawCommand::Kind::Fill) return true;
  if (!c.tint.Plain() || !c.bitmap || !c.bitmap->opaque) return false;
  if (c.kind == DrawCommand::Kind::Copy) return true;
  // An upright picture read straight from its texels (a background's first frame) covers the band
  // when the outermost pixel centres read well inside its texels, and so every one between does.
  if (c.m[1] != 0 || c.m[3] != 0) return false;
  constexpr float kMargin = 1.f / 16;  // far more than the fixed-point steps can drift
  const auto inside = [&](float k, float offset, int from, int to, float low, float high) {
    const float first = k * (static_cast<float>(from) + 0.5f) + offset, last = k * (static_cast<float>(to) - 0.5f) + offset;
    return std::min(first, last) >= low + kMargin && std::max(first, last) < high - kMargin;
  };
  return inside(c.m[0], c.m[2], band.x0, band.x1, c.uMin, c.uMax) &&
         inside(c.m[4], c.m[5], band.y0, band.y1, c.vMin, c.vMax);
}

double Raster::Cost(const DrawCommand& c, const PixelRect& band) {
  const PixelRect r = c.area.Intersect(band);
  if (r.Empty()) return 0;
  const double pixels = static_cast<double>(r.x1 - r.x0) * (r.y1 - r.y0);
  // Turned quads read four texels a pixel; plain copies are a memory copy.
  if (c.kind == DrawCommand::Kind::Mapped) return pixels * 8;
  return Covers(c, r) ? pixels : pixels * 2;
}

void Raster::Clear(PixelRect area, std::uint32_t argb) {
  area = area.Intersect({0, 0, width_, height_});
  if (area.Empty()) return;
  for (int y = area.y0; y < area.y1; ++y) std::fill(Row(y) + area.x0, Row(y) + area.x1, argb);
}

void Raster::Run(const DrawCommand& c, PixelRect band) {
  const PixelRect r = c.area.Intersect(band).Intersect({0, 0, width_, height_});
  if (r.Empty()) return;
  switch (c.kind) {
    case DrawCommand::Kind::Fill: Fill(c, r); break;
    case DrawCommand::Kind::Copy: Copy(c, r); break;
    case DrawCommand::Kind::Mapped: Mapped(c, r); break;
  }
}

void Raster::Fill(const DrawCommand& c, PixelRect r) {
  const std::uint32_t colour = Premultiplied(c.tint);
  if (c.tint.a == 255) {
    Clear(r, colour);
    return;
  }
  for (int y = r.y0; y < r.y1; ++y) {
    std::uint32_t* d = Row(y);
    for (int x = r.x0; x < r.x1; ++x) d[x] = Over(colour, d[x]);
  }
}

void Raster::Copy(const DrawCommand& c, PixelRect r) {
  const Bitmap& b = *c.bitmap;
  // Only the bitmap's own pixels.
  r = r.Intersect({c.x, c.y, c.x + b.width, c.y + b.height});
  if (r.Empty()) return;
  const int n = r.x1 - r.x0;
  const bool plain = c.tint.Plain();
  const TintFactors tint(c.tint);
  for (int y = r.y0; y < r.y1; ++y) {
    const std::uint32_t* s = b.Row(y - c.y) + (r.x0 - c.x);
    std::uint32_t* d = Row(y) + r.x0;
    if (plain && b.opaque)
      std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
    else
      OverRow(d, s, n, plain ? nullptr : &tint);
  }
}

void Raster::Mapped(const DrawCommand& c, PixelRect r) {
  const std::uint32_t colour = Premultiplied(c.tint);
  const TintFactors factors(c.tint);
  const TintFactors* tint = c.tint.Plain() ? nullptr : &factors;
  const bool replace = !tint && c.bitmap && c.bitmap->opaque;
  // The pixels of a row inside the quad: where both u and v are in range, widened by a pixel on
  // each side against rounding (the per-pixel test has the last word).
  auto span = [&](float start, float step, float low, float high, int& lo, int& hi) {
    if (std::fabs(step) < 1e-9f) {
      if (start < low || start >= high) hi = lo;
      return;
    }
    float a = (low - start) / step, b = (high - start) / step;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, static_cast<int>(std::max(-1e6f, std::floor(a))) - 1 + r.x0);
    hi = std::min(hi, static_cast<int>(std::min(1e6f, std::ceil(b))) + 1 + r.x0);
  };
  const auto fixed = [](float v) { return static_cast<int>(std::lround(v * kOne)); };
  const int du = fixed(c.m[0]), dv = fixed(c.m[3]);
  // Upright and read left to right, untinted: a row at a time (UprightRow), unless a row's steps
  // could run past the range of the fixed-point positions.
  const bool upright = c.bitmap && !tint && c.m[1] == 0 && c.m[3] == 0 && du > 0 &&
                       static_cast<long long>(r.x1 - r.x0 + 2) * du < (1LL << 30);
  const int uLow = fixed(c.uMin), vLow = fixed(c.vMin);
  const unsigned uRange = static_cast<unsigned>(fixed(c.uMax) - uLow), vRange = static_cast<unsigned>(fixed(c.vMax) - vLow);
  TexelBox box{0, 0, 0, 0};
  if (c.bitmap) {
    const int w = c.bitmap->width, h = c.bitmap->height;
    box.x0 = std::clamp(static_cast<int>(std::floor(c.uMin)), 0, w - 1);
    box.y0 = std::clamp(static_cast<int>(std::floor(c.vMin)), 0, h - 1);
    box.x1 = std::clamp(static_cast<int>(std::ceil(c.uMax)) - 1, box.x0, w - 1);
    box.y1 = std::clamp(static_cast<int>(std::ceil(c.vMax)) - 1, box.y0, h - 1);
  }
  for (int y = r.y0; y < r.y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f, px = static_cast<float>(r.x0) + 0.5f;
    const float u0 = c.m[0] * px + c.m[1] * py + c.m[2];
    const float v0 = c.m[3] * px + c.m[4] * py + c.m[5];
    int lo = r.x0, hi = r.x1;
    span(u0, c.m[0], c.uMin, c.uMax, lo, hi);
    span(v0, c.m[3], c.vMin, c.vMax, lo, hi);
    if (lo >= hi) continue;
    const float k = static_cast<float>(lo - r.x0);
    int u = fixed(u0 + k * c.m[0]), v = fixed(v0 + k * c.m[3]);
    std::uint32_t* d = Row(y);
#if defined(__SSE2__)
    if (upright) {
      if (static_cast<unsigned>(v - vLow) < vRange) UprightRow(*c.bitmap, u, du, v, box, lo, hi, uLow, uRange, replace, d);
      continue;
    }
#endif
    for (int x = lo; x < hi; ++x, u += du, v += dv) {
      if (static_cast<unsigned>(u - uLow) >= uRange || static_cast<unsigned>(v - vLow) >= vRange) continue;
      if (c.bitmap)
        SampleOver(*c.bitmap, u, v, box, tint, replace, d + x);
      else
        d[x] = Over(colour, d[x]);
    }
  }
}

}  // namespace engine

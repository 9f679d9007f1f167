/*
 * Rasterises shapes given as signed distances into a float pixel buffer and writes the result as a
 * PNG. Drawing calls convert each pixel centre to design units, ask the shape for a distance and
 * the paint for a colour, and change the buffer at once, so call order matters: a mask cuts only
 * what is already drawn. The buffer stays premultiplied until export divides alpha back out. The
 * distance helpers and the seeded generator keep no link to a canvas.
 */
#include "tools/picture_canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace qrvtools {

// Bits above the low 24 are ignored; 0xFF8000 gives r = 1, g = 128/255, b = 0.
Color Hex(std::uint32_t rgb, float alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// t is not clamped, so values outside 0 to 1 extrapolate past a or b.
Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

PictureCanvas::PictureCanvas(int width, int height, float scale, float originX, float originY)
    : width_(width),
      height_(height),
      scale_(scale),
      originX_(originX),
      originY_(originY),
      pixels_(static_cast<std::size_t>(width) * height, Color{0, 0, 0, 0}) {}

// Pixels divided by scale give design units: 200 columns at scale 2 from origin 10 span 10 to 110.
Bounds PictureCanvas::All() const {
  return {originX_, originY_, originX_ + width_ / scale_, originY_ + height_ / scale_};
}

void PictureCanvas::FillAll(const Paint& paint) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Color c = paint(originX_ + (x + 0.5f) / scale_, originY_ + (y + 0.5f) / scale_);
      // Paints return straight colour, so alpha is multiplied in here to keep the buffer
      // premultiplied.
      pixels_[static_cast<std::size_t>(y) * width_ + x] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    }
  }
}

namespace {
// How much of a pixel lies inside a shape `d` pixels from its edge, with the edge faded over
// `soften` pixels each side (0: a one-pixel anti-aliased edge).
float Coverage(float d, float soften) {
  // An edge through the pixel centre (d = 0) gives 0.5; half a pixel inside gives 1, half a pixel
  // outside 0.
  if (soften <= 0.0f) return std::clamp(0.5f - d, 0.0f, 1.0f);
  // Smoothstep across the band from -soften to +soften. With soften 4 and d = 2, t is 0.75 and
  // coverage about 0.16.
  const float t = std::clamp((d + soften) / (2.0f * soften), 0.0f, 1.0f);
  return 1.0f - t * t * (3.0f - 2.0f * t);
}
}  // namespace

void PictureCanvas::Mask(const Sdf& shape) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float keep = Coverage(shape(originX_ + (x + 0.5f) / scale_, originY_ + (y + 0.5f) / scale_) * scale_, 0.0f);
      Color& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
      // Alpha shrinks by the same factor as the colour, otherwise the pixel would no longer be
      // premultiplied.
      p = {p.r * keep, p.g * keep, p.b * keep, p.a * keep};
    }
  }
}

void PictureCanvas::Fill(const Bounds& area, const Sdf& shape, const Paint& paint, float soften) {
  // Rounds outwards and clips to the canvas; x1 and y1 are exclusive. At scale 2 and origin 0, an
  // area from 10.3 to 20.3 visits columns 20 to 40. The area must leave room for the soft edge, or
  // the fade is cut off at its border.
  const int x0 = std::max(0, static_cast<int>(std::floor((area.x0 - originX_) * scale_)));
  const int y0 = std::max(0, static_cast<int>(std::floor((area.y0 - originY_) * scale_)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil((area.x1 - originX_) * scale_)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil((area.y1 - originY_) * scale_)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float px = originX_ + (x + 0.5f) / scale_;
      const float py = originY_ + (y + 0.5f) / scale_;
      // Distances and soft edges are in design units; the anti-aliased edge stays one pixel.
      const float coverage = Coverage(shape(px, py) * scale_, soften * scale_);
      if (coverage <= 0.0f) continue;
      const Color c = paint(px, py);
      const float a = std::clamp(c.a, 0.0f, 1.0f) * coverage;
      Color& dst = pixels_[static_cast<std::size_t>(y) * width_ + x];
      // Source-over blending: c is straight and needs the factor a, while dst already carries its
      // alpha. White at a = 0.5 over opaque black gives 0.5 grey with alpha 1.
      dst.r = c.r * a + dst.r * (1.0f - a);
      dst.g = c.g * a + dst.g * (1.0f - a);
      dst.b = c.b * a + dst.b * (1.0f - a);
      dst.a = a + dst.a * (1.0f - a);
    }
  }
}

void PictureCanvas::Fill(const Bounds& area, const Sdf& shape, const Color& color, float soften) {
  Fill(area, shape, [color](float, float) { return color; }, soften);
}

namespace {

// libpng reports a failure by jumping back here; nothing in this frame needs unwinding.
// `channels` 4 (RGBA) or 3 (RGB, for opaque pictures).
bool WritePng(png_structp png, png_infop info, FILE* file, const std::uint8_t* pixels, int channels, int width, int height) {
  // Must precede the libpng calls below, since SavePng installs no error handler of its own and
  // the default one jumps here.
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, pixels + static_cast<std::size_t>(y) * width * channels);
  png_write_end(png, info);
  return true;
}

}  // namespace

std::vector<std::uint32_t> PictureCanvas::Argb() const {
  auto toByte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  std::vector<std::uint32_t> out(pixels_.size());
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const Color& p = pixels_[i];
    // Fully transparent pixels export as zero colour instead of dividing by zero. A premultiplied
    // 0.25 at alpha 0.5 comes back as 0.5, stored as 128.
    const float inv = p.a > 0.0f ? 1.0f / p.a : 0.0f;
    out[i] = toByte(p.a) << 24 | toByte(p.r * inv) << 16 | toByte(p.g * inv) << 8 | toByte(p.b * inv);
  }
  return out;
}

bool PictureCanvas::SavePng(const std::string& path) const {
  const std::vector<std::uint32_t> argb = Argb();
  // Tested after rounding to bytes, so an alpha of 0.999 still counts as opaque and the alpha
  // channel is dropped.
  const bool opaque = std::all_of(argb.begin(), argb.end(), [](std::uint32_t p) { return p >> 24 == 255; });
  const int channels = opaque ? 3 : 4;
  std::vector<std::uint8_t> bytes(argb.size() * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < argb.size(); ++i) {
    std::uint8_t* out = bytes.data() + i * static_cast<std::size_t>(channels);
    out[0] = static_cast<std::uint8_t>(argb[i] >> 16);
    out[1] = static_cast<std::uint8_t>(argb[i] >> 8);
    out[2] = static_cast<std::uint8_t>(argb[i]);
    if (!opaque) out[3] = static_cast<std::uint8_t>(argb[i] >> 24);
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Short-circuits when either libpng struct could not be created, so WritePng gets valid ones.
  const bool ok = info && WritePng(png, info, file, bytes.data(), channels, width_, height_);
  png_destroy_write_struct(&png, info ? &info : nullptr);
  // fclose comes first so the file is closed even after a failure; it can also report buffered
  // data that could not be written.
  return std::fclose(file) == 0 && ok;
}

namespace sdf {

float Circle(float x, float y, float cx, float cy, float r) {
  return std::hypot(x - cx, y - cy) - r;
}

// Measures to a box shrunk by radius, then grows it back, which rounds the corners without
// changing the size. With halfW 10, halfH 5, radius 2 and a point 12 right of centre, qx = 4, qy =
// -3 and the result is 2.
float Box(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
  const float qx = std::fabs(x - cx) - halfW + radius;
  const float qy = std::fabs(y - cy) - halfH + radius;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Segment(float x, float y, float ax, float ay, float bx, float by, float halfThickness) {
  const float px = x - ax, py = y - ay, ex = bx - ax, ey = by - ay;
  const float len2 = ex * ex + ey * ey;
  // A zero-length segment falls back to its start point and draws a dot.
  const float t = len2 > 0 ? std::clamp((px * ex + py * ey) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(px - ex * t, py - ey * t) - halfThickness;
}

// Needs a non-empty list whose neighbouring points differ, because the squared edge length is a
// divisor. Either winding works.
float Polygon(float x, float y, const std::vector<std::pair<float, float>>& v) {
  const std::size_t n = v.size();
  // Holds the squared distance until the final root.
  float d = (x - v[0].first) * (x - v[0].first) + (y - v[0].second) * (y - v[0].second);
  float s = 1.0f;
  // j trails i and starts at the last point, so the outline closes itself.
  for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const float ex = v[j].first - v[i].first, ey = v[j].second - v[i].second;
    const float wx = x - v[i].first, wy = y - v[i].second;
    const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    const float bx = wx - ex * t, by = wy - ey * t;
    d = std::min(d, bx * bx + by * by);
    // Each edge crossed by a horizontal ray flips the sign. Counting one end of the edge but not
    // the other keeps a shared vertex from being counted twice.
    const bool c1 = y >= v[i].second, c2 = y < v[j].second, c3 = ex * wy > ey * wx;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Polyline(float x, float y, const std::vector<std::pair<float, float>>& p, float halfThickness) {
  // With fewer than two points this large distance is returned, which reads as far outside.
  float d = 1e9f;
  for (std::size_t i = 1; i < p.size(); ++i) {
    d = std::min(d, Segment(x, y, p[i - 1].first, p[i - 1].second, p[i].first, p[i].second, halfThickness));
  }
  return d;
}

// With r = 10 and halfThickness 2, distance 9 from the centre gives -1 (inside) and distance 7
// gives 1 (in the hole).
float Ring(float x, float y, float cx, float cy, float r, float halfThickness) {
  return std::fabs(std::hypot(x - cx, y - cy) - r) - halfThickness;
}

}  // namespace sdf

// Zero would map to itself for ever, hence the constructor's replacement of a zero seed. Changing
// a shift changes every sequence.
std::uint32_t Xorshift::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

float Xorshift::Range(float lo, float hi) {
  // hi itself can be returned, as the largest values round up to the divisor in float. Each call
  // advances the state once, so reordering calls changes the results.
  return lo + (hi - lo) * (Next() / 4294967295.0f);
}

}  // namespace qrvtools

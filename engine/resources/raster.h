#pragma once
// The frame drawer: draw commands recorded from the scene, run over a 32-bit ARGB pixel buffer
// (premultiplied pictures blended over it). Commands only copy, blend and sample at 1:1 (every
// picture is resampled to its drawn size beforehand), so a full frame takes a couple of
// milliseconds; a frame is split into bands of rows that can be drawn on several threads.
#include <cstdint>

#include "engine/resources/bitmap.h"

namespace engine {

// A rectangle of pixels [x0, x1) x [y0, y1), origin top left.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  PixelRect Intersect(const PixelRect& o) const;
};

// Colour and opacity multiplied into what is drawn, 0..255 each (not premultiplied).
struct Tint {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool Plain() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

struct DrawCommand {
  enum class Kind { Fill, Copy, Mapped };
  Kind kind = Kind::Fill;
  PixelRect area;                  // the pixels it may touch, clipped already
  const Bitmap* bitmap = nullptr;  // Copy: placed with its top-left at (x, y); Mapped: sampled, or plain colour when null
  int x = 0, y = 0;
  Tint tint;  // Fill and plain Mapped: the colour
  // Mapped: a pixel centre (px, py) reads texel (u, v) = (m[0] px + m[1] py + m[2], m[3] px + m[4] py + m[5]),
  // and is drawn where uMin <= u < uMax and vMin <= v < vMax (reads are held inside that part).
  float m[6] = {0, 0, 0, 0, 0, 0};
  float uMin = 0, vMin = 0, uMax = 0, vMax = 0;
};

class Raster {
 public:
  // `pitch` in pixels.
  Raster(std::uint32_t* pixels, int width, int height, int pitch)
      : pixels_(pixels), width_(width), height_(height), pitch_(pitch) {}

  void Clear(PixelRect area, std::uint32_t argb);
  // Draws the part of the command inside `band`.
  void Run(const DrawCommand& command, PixelRect band);

  // Premultiplied "over": what `source` leaves of `dest` plus `source`.
  static std::uint32_t Over(std::uint32_t source, std::uint32_t dest) {
    const std::uint32_t inv = 255 - (source >> 24);
    std::uint32_t rb = (dest & 0x00ff00ff) * inv + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00ff00ff)) >> 8) & 0x00ff00ff;
    std::uint32_t ag = ((dest >> 8) & 0x00ff00ff) * inv + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00ff00ff)) & 0xff00ff00;
    return source + (rb | ag);
  }
  static std::uint32_t Premultiplied(Tint colour);
  // Whether the command paints every pixel of `band` opaquely.
  static bool Covers(const DrawCommand& command, const PixelRect& band);
  // A rough cost of the command's part inside `band`, in copied pixels.
  static double Cost(const DrawCommand& command, const PixelRect& band);

 private:
  std::uint32_t* Row(int y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_; }
  void Fill(const DrawCommand& c, PixelRect r);
  void Copy(const DrawCommand& c, PixelRect r);
  void Mapped(const DrawCommand& c, PixelRect r);

  std::uint32_t* pixels_;
  int width_, height_, pitch_;
};

}  // namespace engine

#pragma once
// A small float RGBA canvas for the picture generator: shapes are given as signed distance
// functions (negative inside, in pixels), which gives exact anti-aliased edges and cheap soft glows.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qrvtools {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an opacity.
Color Hex(std::uint32_t rgb, float alpha = 1.0f);
Color Mix(const Color& a, const Color& b, float t);

struct Bounds {
  float x0, y0, x1, y1;
};

using Sdf = std::function<float(float x, float y)>;
using Paint = std::function<Color(float x, float y)>;

class PictureCanvas {
 public:
  // `scale` pixels to one design unit, the top-left pixel's corner at design point `origin`:
  // shapes, areas and soft edges are given in design units, so one drawing can be made at any
  // resolution, or a part of it alone (a thumbnail of a background's middle).
  PictureCanvas(int width, int height, float scale = 1.0f, float originX = 0.0f, float originY = 0.0f);

  int Rows() const { return height_; }
  int Columns() const { return width_; }

  // Paints every pixel, ignoring what was there (backgrounds).
  void FillAll(const Paint& paint);
  // Blends `paint` where `shape` is inside. soften = 0 gives a one-pixel anti-aliased edge; a larger
  // value fades the edge over that many pixels on each side. Only pixels in `area` are visited.
  void Fill(const Bounds& area, const Sdf& shape, const Paint& paint, float soften = 0.0f);
  void Fill(const Bounds& area, const Sdf& shape, const Color& color, float soften = 0.0f);
  // The whole canvas as the visiting area, in design units.
  Bounds All() const;
  // Every pixel fully transparent outside `shape` (anti-aliased at its edge): cut-out corners.
  void Mask(const Sdf& shape);

  // Every pixel as 8-bit straight-alpha ARGB, rows top to bottom: what a PNG of it holds.
  std::vector<std::uint32_t> Argb() const;
  bool SavePng(const std::string& path) const;

 private:
  int width_;
  int height_;
  float scale_;
  float originX_, originY_;
  std::vector<Color> pixels_;  // premultiplied
};

// Signed distance helpers (pixels; negative inside).
namespace sdf {
float Circle(float x, float y, float cx, float cy, float r);
float Box(float x, float y, float cx, float cy, float halfW, float halfH, float radius);
float Segment(float x, float y, float ax, float ay, float bx, float by, float halfThickness);
float Polygon(float x, float y, const std::vector<std::pair<float, float>>& points);
float Polyline(float x, float y, const std::vector<std::pair<float, float>>& points, float halfThickness);
float Ring(float x, float y, float cx, float cy, float r, float halfThickness);
inline float Union(float a, float b) { return a < b ? a : b; }
inline float Subtract(float a, float b) { return a > -b ? a : -b; }
inline float Intersect(float a, float b) { return a > b ? a : b; }
}  // namespace sdf

// A tiny deterministic generator, so pictures are the same on every machine and library.
class Xorshift {
 public:
  explicit Xorshift(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  std::uint32_t Next();
  float Range(float lo, float hi);

 private:
  std::uint32_t state_;
};

}  // namespace qrvtools

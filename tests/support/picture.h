#pragma once
// A PNG read back for checks on what it shows: its pixels, and statistics over boxes given as
// shares of the picture (so one check fits every screen size).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qrvtest {

struct ShareBox {
  double left = 0, top = 0, right = 1, bottom = 1;  // 0..1 of the width and height, origin top left
};

class Picture {
 public:
  // Nothing when the file is not a picture SDL_image reads.
  static std::optional<Picture> Load(const std::string& path);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Mean brightness (0..255) of the box.
  double Brightness(ShareBox box) const;
  // Share of the box's pixels within `tolerance` of the colour on every channel.
  double ShareNear(ShareBox box, std::uint32_t rgb, int tolerance) const;
  // Distinct colours in the picture, each channel cut to its top four bits.
  int Colours() const;
  // Mean brightness difference of two pictures of the same size, pixel by pixel (0..255).
  double DifferenceFrom(const Picture& other) const;

 private:
  struct Span {
    int x0, y0, x1, y1;
  };
  Span SpanOf(ShareBox box) const;
  double BrightnessAt(int x, int y) const;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> rgb_;
};

}  // namespace qrvtest

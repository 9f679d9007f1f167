/*
 * Decodes an image file into tightly packed RGB bytes and computes statistics from them. Box
 * checks first turn shares of the width and height into pixel ranges, then loop over those pixels.
 * One brightness formula serves both the mean of a box and the comparison of two pictures.
 */
#include "tests/support/picture.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace qrvtest {

std::optional<Picture> Picture::Load(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return std::nullopt;
  // A single fixed format lets the other methods read red, green and blue at offsets 0, 1 and 2.
  // The conversion makes a new surface, so the loaded one is freed whether or not it worked.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return std::nullopt;
  Picture picture;
  picture.width_ = rgb->w;
  picture.height_ = rgb->h;
  picture.rgb_.resize(static_cast<std::size_t>(rgb->w) * rgb->h * 3);
  for (int y = 0; y < rgb->h; ++y) {
    // A surface row can end in padding, making pitch larger than w * 3, so rows are copied one by
    // one without it.
    const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch;
    std::copy(row, row + rgb->w * 3, picture.rgb_.begin() + static_cast<std::ptrdiff_t>(y) * rgb->w * 3);
  }
  SDL_FreeSurface(rgb);
  return picture;
}

Picture::Span Picture::SpanOf(ShareBox box) const {
  // Cuts down to whole pixels and stays inside the picture: with a size of 101, a share of 0.5
  // gives 50 and 1.2 gives 101.
  const auto at = [](double share, int size) { return std::clamp(static_cast<int>(share * size), 0, size); };
  Span span{at(box.left, width_), at(box.top, height_), at(box.right, width_), at(box.bottom, height_)};
  // A box thinner than a pixel is widened to one, so 40..40 becomes 40..41. A box starting at the
  // far edge stays empty, and the callers return 0 for it.
  span.x1 = std::max(span.x1, std::min(span.x0 + 1, width_));
  span.y1 = std::max(span.y1, std::min(span.y0 + 1, height_));
  return span;
}

double Picture::BrightnessAt(int x, int y) const {
  const std::uint8_t* p = &rgb_[(static_cast<std::size_t>(y) * width_ + x) * 3];
  // The Rec. 601 luma weights add up to 1, which keeps the result within 0..255.
  return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

double Picture::Brightness(ShareBox box) const {
  const Span s = SpanOf(box);
  double sum = 0;
  for (int y = s.y0; y < s.y1; ++y)
    for (int x = s.x0; x < s.x1; ++x) sum += BrightnessAt(x, y);
  const double count = static_cast<double>(s.x1 - s.x0) * (s.y1 - s.y0);
  return count > 0 ? sum / count : 0;
}

double Picture::ShareNear(ShareBox box, std::uint32_t rgb, int tolerance) const {
  const Span s = SpanOf(box);
  // The colour is packed as 0xRRGGBB: 0xFF8000 splits into 255, 128 and 0.
  const int want[3] = {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                       static_cast<int>(rgb & 0xFF)};
  long long near = 0, count = 0;
  for (int y = s.y0; y < s.y1; ++y)
    for (int x = s.x0; x < s.x1; ++x, ++count) {
      const std::uint8_t* p = &rgb_[(static_cast<std::size_t>(y) * width_ + x) * 3];
      if (std::abs(p[0] - want[0]) <= tolerance && std::abs(p[1] - want[1]) <= tolerance &&
          std::abs(p[2] - want[2]) <= tolerance)
        ++near;
    }
  return count > 0 ? static_cast<double>(near) / count : 0;
}

int Picture::Colours() const {
  // Each key has 12 bits, so the result is at most 4096. Channel values 0x12 and 0x1F fall
  // together, while 0x1F and 0x20 stay apart.
  std::unordered_set<int> seen;
  for (std::size_t i = 0; i + 2 < rgb_.size(); i += 3)
    seen.insert((rgb_[i] >> 4) << 8 | (rgb_[i + 1] >> 4) << 4 | rgb_[i + 2] >> 4);
  return static_cast<int>(seen.size());
}

double Picture::DifferenceFrom(const Picture& other) const {
  // Pictures of different sizes get the largest possible difference, so they cannot pass as alike.
  if (other.width_ != width_ || other.height_ != height_) return 255;
  double sum = 0;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) sum += std::abs(BrightnessAt(x, y) - other.BrightnessAt(x, y));
  return width_ * height_ > 0 ? sum / (static_cast<double>(width_) * height_) : 0;
}

}  // namespace qrvtest

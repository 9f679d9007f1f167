#pragma once
// A picture in memory as the frame drawer uses it: 32-bit ARGB with premultiplied colour, rows
// top to bottom. Made from packed pictures and SDL surfaces (PNG pictures, rendered text), and
// resampled to the size it is drawn at, so drawing itself never scales.
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Grows without writing zeros first: every maker of a bitmap writes each pixel, and a full-screen
// picture's pages are then first touched by the threads that decode it, side by side.
template <typename T>
struct UnfilledAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UnfilledAllocator<U>;
  };
  template <typename U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
};

struct Bitmap {
  using Pixels = std::vector<std::uint32_t, UnfilledAllocator<std::uint32_t>>;
  int width = 0, height = 0;
  Pixels pixels;  // premultiplied ARGB, width * height
  bool opaque = false;                // every pixel has alpha 255
  std::uint64_t id = 0;               // unique per bitmap made, for caches keyed on a source

  bool Empty() const { return width <= 0 || height <= 0; }
  const std::uint32_t* Row(int y) const { return pixels.data() + static_cast<std::ptrdiff_t>(y) * width; }

  // A premultiplied copy of any SDL surface; empty when the surface cannot be read.
  static Bitmap FromSurface(SDL_Surface* surface);
  // Runs part(i) for every i in [0, count), possibly side by side, and returns when all are done.
  using PartRunner = std::function<void(int count, const std::function<void(int)>& part)>;
  // The part of `source` from (sx, sy), sw x sh texels (fractions allowed), resampled to w x h:
  // averaged over the texels each pixel covers when shrinking, interpolated when growing. Large
  // pictures are worked in parts through `run` when one is given.
  static Bitmap Resampled(const Bitmap& source, float sx, float sy, float sw, float sh, int w, int h,
                          const PartRunner& run = {});
  // Takes an id and works out the opaque flag; done by the factories above. Filled by hand (a
  // decoder), the flag can be given instead of worked out.
  void Finish();
  void Finish(bool isOpaque);
};

}  // namespace engine

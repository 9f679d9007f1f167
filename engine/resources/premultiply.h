#pragma once
// Straight-alpha ARGB to the premultiplied form pictures are kept in. Shared by the decoders and
// by the build's picture generator, so a picture stored premultiplied holds exactly the pixels its
// PNG would have given.
#include <cstdint>

namespace engine {

inline std::uint32_t Premultiplied(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  if (a == 255) return argb;
  if (a == 0) return 0;
  auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return a << 24 | mul((argb >> 16) & 0xff) << 16 | mul((argb >> 8) & 0xff) << 8 | mul(argb & 0xff);
}

}  // namespace engine

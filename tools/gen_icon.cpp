// Draws the application icon: the window's, and the desktop's at the sizes icon themes look for.
// Usage: gen_icon WINDOW_ICON.png ICON_DIR APP_ID SIZE...   (writes ICON_DIR/hicolor/NxN/apps/APP_ID.png)
// Drawn from fixed numbers only, so the output is identical on every run.

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/picture_canvas.h"

using namespace qrvtools;

namespace {

// A pile of three word balls, the right one lit as if chosen, under a Q, on a rounded night-blue
// tile. Laid out on a 256-unit grid scaled to `size` pixels.
PictureCanvas AppIcon(int size) {
  PictureCanvas c(size, size);
  const float s = static_cast<float>(size) / 256.0f;
  const Color top = Hex(0x4A78E0), bottom = Hex(0x22306A);
  c.Fill(c.All(), [=](float x, float y) { return sdf::Box(x, y, 128 * s, 128 * s, 120 * s, 120 * s, 46 * s); },
         [=](float, float y) { return Mix(top, bottom, std::clamp(y / (256 * s), 0.0f, 1.0f)); });
  struct IconBall {
    float cx, cy;
    Color face, shade;
  };
  const IconBall balls[] = {
      {84, 176, Hex(0xFFFBF2), Hex(0xC9B89C)},
      {172, 176, Hex(0xFFC15A), Hex(0xC4621A)},
      {128, 98, Hex(0xFFFBF2), Hex(0xC9B89C)},
  };
  constexpr float kR = 50;
  for (const IconBall& b : balls) {
    const float cx = b.cx * s, cy = b.cy * s, r = kR * s;
    c.Fill(c.All(), [=](float x, float y) { return sdf::Circle(x, y, cx, cy + 5 * s, r); }, Hex(0x000000, 0.3f), 5 * s);
    // Lit from the upper left: the face colour there, the shade toward the lower right.
    c.Fill(c.All(), [=](float x, float y) { return sdf::Circle(x, y, cx, cy, r); },
           [=](float x, float y) {
             const float d = std::hypot(x - (cx - 0.35f * r), y - (cy - 0.4f * r)) / (1.6f * r);
             return Mix(b.face, b.shade, std::clamp(d, 0.0f, 1.0f));
           });
  }
  // The Q on the top ball: a ring and its tail, in the ink of the balls' letters.
  c.Fill(c.All(),
         [=](float x, float y) {
           return sdf::Union(sdf::Ring(x, y, 128 * s, 96 * s, 20 * s, 6 * s),
                             sdf::Segment(x, y, 136 * s, 106 * s, 150 * s, 122 * s, 6 * s));
         },
         Hex(0x2A2F4A));
  return c;
}

bool Write(const PictureCanvas& c, const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (c.SavePng(path.string())) return true;
  std::cerr << "gen_icon: cannot write " << path << ": " << std::strerror(errno) << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: gen_icon WINDOW_ICON.png ICON_DIR APP_ID SIZE...\n";
    return 2;
  }
  bool ok = Write(AppIcon(128), argv[1]);
  for (int i = 4; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::cerr << "gen_icon: bad size " << argv[i] << "\n";
      return 2;
    }
    const std::string square = std::to_string(size) + "x" + std::to_string(size);
    ok = Write(AppIcon(size), std::filesystem::path(argv[2]) / "hicolor" / square / "apps" / (std::string(argv[3]) + ".png")) && ok;
  }
  return ok ? 0 : 1;
}

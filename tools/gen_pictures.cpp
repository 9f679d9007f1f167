// Draws every picture the game uses and writes them in the game's packed form (.qpx).
// Usage: gen_pictures OUTPUT_DIR
// Everything is computed from fixed numbers and a fixed-seed generator, so the output is identical
// on every run.

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/resources/packed_picture.h"
#include "engine/resources/premultiply.h"
#include "tools/picture_canvas.h"

using namespace qrvtools;
using Points = std::vector<std::pair<float, float>>;

namespace {

constexpr float kPi = 3.14159265358979f;
const Color kWhite = Hex(0xFFFFFF);

// main sets this before the first Save, which builds each path from it. g_failed is only ever
// raised, so one failed write still shows in the exit status after later pictures succeed.
std::filesystem::path g_outDir;
bool g_failed = false;

// Writes name.qpx, the packed form the game reads (premultiplied as it keeps pictures), cut into
// `bands` that it decodes side by side. The PNG forms an older build wrote are removed: the game
// would not read them, and nothing should check them in its place.
void Save(const PictureCanvas& c, const std::string& name, int bands = 1) {
  // The colours are premultiplied in place before packing. The height is not passed in: it is the
  // pixel count divided by the columns, so a 2560 x 1920 background gives 4915200 / 2560 = 1920.
  std::vector<std::uint32_t> pixels = c.Argb();
  for (std::uint32_t& p : pixels) p = engine::Premultiplied(p);
  const int height = static_cast<int>(pixels.size()) / c.Columns();
  const std::vector<unsigned char> file = engine::packed_picture::Encode(pixels.data(), c.Columns(), height, bands);
  const auto path = g_outDir / (name + engine::packed_picture::kExtension);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  // Closing before the test flushes the buffered bytes, so an error that only appears on the last
  // write still marks the stream as failed. An empty encoding counts as a failure too, since
  // writing no bytes would leave the stream looking good.
  out.close();
  if (file.empty() || !out) {
    std::cerr << "gen_pictures: cannot write " << path << ": " << std::strerror(errno) << "\n";
    // The failure is only recorded here, and the run carries on so the remaining pictures are
    // still written.
    g_failed = true;
  }
  // With an error_code these removals do not throw. The result is ignored on purpose, because a
  // file that is not there is the usual case.
  std::error_code ec;
  std::filesystem::remove(g_outDir / (name + ".png"), ec);
  // Covers the numbered pieces name.0.png to name.63.png as well as the single name.png.
  for (int i = 0; i < 64; ++i) std::filesystem::remove(g_outDir / (name + "." + std::to_string(i) + ".png"), ec);
}

// Eases a 0 to 1 value so that its slope is zero at both ends: 0.25 becomes 0.0625 * 2.5 = 0.156,
// and 0.5 stays 0.5. Input outside the range is clamped first.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Vertical gradient through evenly spaced stops.
Paint Vertical(std::vector<Color> stops, float height) {
  // Needs at least two stops. The height is mapped to 0 .. stops - 1; the whole part picks a pair
  // of stops and the eased fraction mixes them. With four stops and height 960, y = 480 gives t =
  // 1.5, halfway between stops 1 and 2. The index is capped at the last pair, so y = 960 gives
  // pair 2 with fraction 1, the final colour, and does not read past the end. The paint owns its
  // stops, so it may outlive the caller's list.
  return [stops = std::move(stops), height](float, float y) {
    const float t = std::clamp(y / height, 0.0f, 1.0f) * (stops.size() - 1);
    const std::size_t i = std::min(static_cast<std::size_t>(t), stops.size() - 2);
    return Mix(stops[i], stops[i + 1], Smooth(t - i));
  };
}

// Corner points on a circle, for a polygon when inner is 0 or a star when it is positive. A star
// has twice as many points, even ones on the outer radius and odd ones on the inner: five corners
// give ten points 36 degrees apart. As y grows downwards, a start of -90 degrees puts the first
// point at the top.
Points Regular(float cx, float cy, int corners, float outer, float inner, float startDeg) {
  Points p;
  const int n = inner > 0 ? corners * 2 : corners;
  for (int i = 0; i < n; ++i) {
    const float r = (inner > 0 && i % 2 == 1) ? inner : outer;
    const float a = (startDeg + 360.0f * i / n) * kPi / 180.0f;
    p.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return p;
}

// ---------- backgrounds ----------
//
// Each background is one scene in design units, 1280 wide and 960 high: a portrait screen shows
// its middle (kMid to kMid + 540 across), a landscape one its whole width. It is drawn twice: whole,
// two pixels a unit, so a 1080 x 1920 portrait screen shows it pixel for pixel and a 2560 x 1440
// landscape one shows its full width unenlarged; and as the theme tile's thumbnail, the portrait
// middle alone at the tile's size with the tile frame's rounded corners cut out.

constexpr float kBgW = 1280, kBgH = 960;
// Centres a view 540 units wide in the scene: (1280 - 540) / 2 = 370.
constexpr float kMid = 370;  // the left edge of a portrait screen's view
constexpr float kBgScale = 2;
constexpr int kBgBands = 8;

// A flat rounded box with three discs on it, all scaled by s. The parts are joined into one shape
// and filled once, because clouds are translucent and separate fills would show darker or denser
// patches where the lobes overlap.
void Cloud(PictureCanvas& c, float cx, float cy, float s, Color col) {
  auto shape = [=](float x, float y) {
    float d = sdf::Box(x, y, cx, cy + 10 * s, 70 * s, 22 * s, 22 * s);
    d = sdf::Union(d, sdf::Circle(x, y, cx - 30 * s, cy, 30 * s));
    d = sdf::Union(d, sdf::Circle(x, y, cx + 12 * s, cy - 14 * s, 40 * s));
    return sdf::Union(d, sdf::Circle(x, y, cx + 48 * s, cy + 4 * s, 26 * s));
  };
  c.Fill({cx - 110 * s, cy - 80 * s, cx + 110 * s, cy + 60 * s}, shape, col, 4 * s);
}

// A disc whose edge fades over soft. The bounds are widened by soft on every side so the fade is
// not cut off square. A large soft gives a halo, a small one a plain disc such as a sun or a star.
void Glow(PictureCanvas& c, float cx, float cy, float r, Color col, float soft) {
  c.Fill({cx - r - soft, cy - r - soft, cx + r + soft, cy + r + soft},
         [=](float x, float y) { return sdf::Circle(x, y, cx, cy, r); }, col, soft);
}

// A wavy band of hills whose top follows a sum of sines.
void Hills(PictureCanvas& c, float base, float amp, float freq, float phase, Color col, float soft = 1.5f) {
  // The weights 0.6 and 0.4 add up to 1, so the crest stays within amp of base, and starting the
  // bounds at base - amp - soft - 2 cannot clip it. The fill runs to the bottom of the canvas, so
  // each call covers what lies below its crest: scenes must draw their hills from the farthest to
  // the nearest.
  const Bounds all = c.All();
  c.Fill({all.x0, base - amp - soft - 2, all.x1, all.y1},
         [=](float x, float y) {
           // The second sine runs at 2.3 times the frequency with its own phase, which keeps the
           // crest from looking like one repeated wave. The value returned is the vertical
           // distance to it, negative below the crest, where the shape is.
           const float top = base - amp * (0.6f * std::sin(x * freq + phase) + 0.4f * std::sin(x * freq * 2.3f + phase * 1.7f));
           return top - y;
         },
         col, soft);
}

// A horizontal place on either side of the portrait view, for what only a wide screen shows.
float Side(Xorshift& rng, int i) {
  // Even i gives the left side, -40 to 350, and odd i the right, 930 to 1320. Both stop 20 units
  // short of the portrait view, 370 to 910, though that only holds for the centre: a wide shape
  // can still reach in.
  return i % 2 == 0 ? rng.Range(-40, kMid - 20) : rng.Range(kMid + 560, kBgW + 40);
}

void BgSky(PictureCanvas& c) {
  c.FillAll(Vertical({Hex(0x4FA8EC), Hex(0x8ECDF7), Hex(0xCDEBFF), Hex(0xEAF7FF)}, kBgH));
  // The wide faint halo goes down first and the nearly solid disc over it, so the sun keeps a
  // crisp edge. The other scenes with a sun or moon use the same order.
  Glow(c, kMid + 430, 150, 60, Hex(0xFFF6C8, 0.35f), 70);
  Glow(c, kMid + 430, 150, 46, Hex(0xFFF3B0, 0.95f), 3);
  Xorshift rng(11);
  for (int i = 0; i < 7; ++i) {
    Cloud(c, kMid + rng.Range(40, 500), 110 + i * 120 + rng.Range(-30, 30), rng.Range(0.6f, 1.2f), Hex(0xFFFFFF, rng.Range(0.55f, 0.85f)));
  }
  // The side clouds have their own generator, so changing their number does not shift the clouds
  // in the portrait view.
  Xorshift wide(12);
  for (int i = 0; i < 10; ++i) {
    // The integer division puts each left and right pair on the same row before the random shift:
    // i = 0 and 1 start from 90, 2 and 3 from 240, up to 690.
    Cloud(c, Side(wide, i), 90 + (i / 2) * 150 + wide.Range(-30, 30), wide.Range(0.7f, 1.3f), Hex(0xFFFFFF, wide.Range(0.55f, 0.85f)));
  }
  Hills(c, 860, 30, 0.010f, 0.5f, Hex(0xA9DDB4));
  Hills(c, 905, 22, 0.015f, 2.0f, Hex(0x86CB98));
}

void BgSunset(PictureCanvas& c) {
  c.FillAll(Vertical({Hex(0x2B2A6E), Hex(0x7A3D86), Hex(0xD85E7C), Hex(0xFFA46B), Hex(0xFFD08A)}, kBgH));
  Glow(c, kMid + 270, 700, 120, Hex(0xFFE3A0, 0.30f), 140);
  Glow(c, kMid + 270, 700, 85, Hex(0xFFD98C, 0.95f), 3);
  // A pill: the corner radius equals the half height of 7, so the ends are fully round. The bounds
  // leave 20 units or more around it for the soft edge of 6.
  auto streak = [&](float x, float y, float w) {
    c.Fill({x - w - 20, y - 30, x + w + 20, y + 30}, [=](float px, float py) { return sdf::Box(px, py, x, y, w, 7, 7); },
           Hex(0xFFC3A1, 0.35f), 6);
  };
  Xorshift rng(23);
  for (int i = 0; i < 5; ++i) {
    const float y = 140 + i * 95 + rng.Range(-20, 20);
    const float x = kMid + rng.Range(40, 500), w = rng.Range(70, 150);
    streak(x, y, w);
  }
  Xorshift wide(24);
  for (int i = 0; i < 10; ++i) {
    const float x = Side(wide, i);
    streak(x, 120 + (i / 2) * 110 + wide.Range(-20, 20), wide.Range(70, 150));
  }
  Hills(c, 780, 40, 0.008f, 1.0f, Hex(0x6B3A78));
  Hills(c, 850, 30, 0.012f, 3.0f, Hex(0x4C2C63));
  Hills(c, 915, 20, 0.018f, 0.2f, Hex(0x32204A));
}

// Two overlapping triangles and a short trunk, all in proportion to h, standing on baseY. With h =
// 150 the lower, wider tier is 2 * 48 = 96 units across.
void Pine(PictureCanvas& c, float x, float baseY, float h, Color col) {
  const float w = h * 0.32f;
  auto shape = [=](float px, float py) {
    float d = sdf::Polygon(px, py, {{x, baseY - h}, {x + w * 0.7f, baseY - h * 0.45f}, {x - w * 0.7f, baseY - h * 0.45f}});
    d = sdf::Union(d, sdf::Polygon(px, py, {{x, baseY - h * 0.75f}, {x + w, baseY - h * 0.12f}, {x - w, baseY - h * 0.12f}}));
    return sdf::Union(d, sdf::Box(px, py, x, baseY - h * 0.06f, h * 0.05f, h * 0.08f, 1));
  };
  c.Fill({x - w - 3, baseY - h - 3, x + w + 3, baseY + 3}, shape, col);
}

void BgForest(PictureCanvas& c) {
  c.FillAll(Vertical({Hex(0xD4F1DA), Hex(0xA5DDB3), Hex(0x6DBE8B), Hex(0x3A7F5A)}, kBgH));
  Glow(c, kMid + 120, 180, 90, Hex(0xFFFBE0, 0.45f), 120);
  Xorshift rng(37);
  const Color rows[] = {Hex(0x8FCC9F, 0.9f), Hex(0x5FAE7A), Hex(0x3E8A5C), Hex(0x27633F)};
  for (int r = 0; r < 4; ++r) {
    // Rows go from far to near, at 600, 685, 770 and 855, each darker and with taller trees, so
    // every row overlaps the one behind it.
    const float base = 600 + r * 85;
    Hills(c, base - 4, 6, 0.02f, r * 2.1f, rows[r]);
    // The step shrinks by 4 per row to crowd the nearer trees. In the last row it is still at
    // least 38 - 12 = 26, and it must stay positive or the loop would not end.
    for (float x = -20; x < kBgW + 40; x += rng.Range(38, 70) - r * 4) {
      // The foot lands between base + 32 and base + 48, while the ground drawn after the trees has
      // its crest between base + 14 and base + 30. Moving either range can leave trunks hanging
      // above the ground.
      Pine(c, x, base + 40 + rng.Range(-8, 8), rng.Range(110, 170) + r * 25, rows[r]);
    }
    // The ground of each row goes over the trunks' feet.
    Hills(c, base + 22, 8, 0.02f, r * 1.3f, rows[r]);
  }
  // These specks carry on with the same generator, so any change to the number of random values
  // the trees take moves them as well.
  for (int i = 0; i < 42; ++i) {
    Glow(c, rng.Range(0, kBgW), rng.Range(300, 900), rng.Range(2, 4), Hex(0xFFFDB8, 0.7f), 4);
  }
}

void BgOcean(PictureCanvas& c) {
  c.FillAll(Vertical({Hex(0x86DBF7), Hex(0x34A6D9), Hex(0x1772B0), Hex(0x0B3F78)}, kBgH));
  // Light shafts from the surface.
  for (int i = -4; i < 8; ++i) {
    // Starts left of the picture at -50 and ends at 1215, so the shafts cross the whole landscape
    // width. Each leans to the right and widens from 55 units at the top to 100 at the bottom.
    const float x = kMid + 40 + i * 115;
    c.Fill({x - 30, -10, x + 200, kBgH + 10}, [=](float px, float py) {
      return sdf::Polygon(px, py, {{x, -10}, {x + 55, -10}, {x + 160, 980}, {x + 60, 980}});
    }, Hex(0xFFFFFF, 0.06f), 25);
  }
  Xorshift rng(41);
  for (int i = 0; i < 60; ++i) {
    const float x = rng.Range(10, kBgW - 10), y = rng.Range(120, 940), r = rng.Range(4, 16);
    c.Fill({x - r - 3, y - r - 3, x + r + 3, y + r + 3}, [=](float px, float py) { return sdf::Ring(px, py, x, y, r, 1.3f); },
           Hex(0xFFFFFF, 0.45f));
    // A small glint up and to the left of the centre, sized with the bubble: for r = 10 it sits
    // 3.5 units off each way with a radius of 2.
    Glow(c, x - r * 0.35f, y - r * 0.35f, r * 0.2f, Hex(0xFFFFFF, 0.5f), 1.5f);
  }
  Hills(c, 900, 25, 0.02f, 0.7f, Hex(0xE8C98A, 0.9f));
  Hills(c, 935, 15, 0.03f, 2.1f, Hex(0xD2AE6E));
}

void BgNight(PictureCanvas& c) {
  c.FillAll(Vertical({Hex(0x080C2B), Hex(0x141D55), Hex(0x28327A), Hex(0x3D4590)}, kBgH));
  Xorshift rng(53);
  for (int i = 0; i < 210; ++i) {
    // Stars stop at y = 760, above the highest possible crest of the far hills, 830 - 45 = 785.
    const float x = rng.Range(0, kBgW), y = rng.Range(0, 760), r = rng.Range(0.6f, 1.8f);
    Glow(c, x, y, r, Hex(0xFFFFFF, rng.Range(0.4f, 0.95f)), 1.0f);
  }
  // The moon keeps to the top left, between a screen's back button and its header title and
  // above the menu's title.
  const float mx = kMid + 150, my = 78;
  Glow(c, mx, my, 56, Hex(0xCFD8FF, 0.18f), 64);
  // A crescent: a disc of 40 minus a disc of 35 moved right and up. The shift is about 23.6 units,
  // so the bite breaks through the upper right edge and leaves the thickest part, about 28.6
  // units, at the lower left.
  c.Fill({mx - 64, my - 64, mx + 64, my + 64}, [=](float x, float y) {
    return sdf::Subtract(sdf::Circle(x, y, mx, my, 40), sdf::Circle(x, y, mx + 19, my - 14, 35));
  }, Hex(0xFFF4CF));
  Hills(c, 830, 45, 0.009f, 2.2f, Hex(0x1E2660));
  Hills(c, 900, 28, 0.014f, 0.4f, Hex(0x141A47));
}

void BgCandy(PictureCanvas& c) {
  c.FillAll(Vertical({Hex(0xFFE0F0), Hex(0xFFC2E0), Hex(0xE7B5F2), Hex(0xC6AEFF)}, kBgH));
  Xorshift rng(67);
  const Color palette[] = {Hex(0xFFFFFF, 0.45f), Hex(0xFF9CCB, 0.35f), Hex(0xB9E8FF, 0.45f), Hex(0xFFF1A8, 0.45f)};
  for (int i = 0; i < 38; ++i) {
    Glow(c, rng.Range(0, kBgW), rng.Range(0, kBgH), rng.Range(25, 80), palette[i % 4], rng.Range(4, 14));
  }
  // Soft stripes like a lollipop swirl in the lower corners.
  for (float cx : {kMid + 470, kMid - 250.0f}) {
    for (int i = 0; i < 4; ++i) {
      // The ring's radius plus 20, which leaves room for its half width of 14 and the soft edge of
      // 5. The rings have radii 60, 115, 170 and 225, and the larger ones run off the bottom of
      // the scene.
      const float r = 60.0f + i * 55 + 20;
      c.Fill({cx - r, 880 - r, cx + r, 880 + r}, [=](float x, float y) { return sdf::Ring(x, y, cx, 880, 60.0f + i * 55, 14); },
             Hex(0xFFFFFF, 0.22f), 5);
    }
  }
}

void BgDesert(PictureCanvas& c) {
  c.FillAll(Vertical({Hex(0xFFEFC4), Hex(0xFFD89A), Hex(0xF7B267), Hex(0xE08E50)}, kBgH));
  Glow(c, kMid + 160, 260, 90, Hex(0xFFF7D6, 0.35f), 100);
  Glow(c, kMid + 160, 260, 62, Hex(0xFFF3C4), 3);
  Hills(c, 720, 40, 0.007f, 0.3f, Hex(0xF0A866, 0.9f), 3);
  Hills(c, 800, 50, 0.006f, 2.4f, Hex(0xDE8E4E), 3);
  Hills(c, 890, 35, 0.009f, 4.0f, Hex(0xC4743C), 3);
  // Cacti on the middle dune.
  for (float cx : {kMid + 110, kMid + 420, 150.0f, 1140.0f}) {
    // One fixed foot height for all four, within the middle dune's crest range of 750 to 850. The
    // first two stand in the portrait view, at 480 and 790; the other two show only on a wide
    // screen.
    const float base = 815;
    c.Fill({cx - 40, base - 140, cx + 40, base + 5}, [=](float x, float y) {
      float d = sdf::Box(x, y, cx, base - 60, 9, 62, 9);
      d = sdf::Union(d, sdf::Polyline(x, y, {{cx, base - 55}, {cx - 26, base - 55}, {cx - 26, base - 90}}, 7));
      return sdf::Union(d, sdf::Polyline(x, y, {{cx, base - 75}, {cx + 24, base - 75}, {cx + 24, base - 105}}, 7));
    }, Hex(0x6E9B58));
  }
}

void BgAurora(PictureCanvas& c) {
  c.FillAll(Vertical({Hex(0x050F22), Hex(0x0A2A3E), Hex(0x123F4E), Hex(0x1A4E55)}, kBgH));
  Xorshift rng(79);
  for (int i = 0; i < 165; ++i) {
    Glow(c, rng.Range(0, kBgW), rng.Range(0, 600), rng.Range(0.5f, 1.5f), Hex(0xFFFFFF, rng.Range(0.3f, 0.9f)), 1.0f);
  }
  const Color bands[] = {Hex(0x5CFFB0, 0.30f), Hex(0x6AD8FF, 0.22f), Hex(0xC48CFF, 0.20f)};
  for (int i = 0; i < 3; ++i) {
    // The phase differs from ribbon to ribbon so their waves do not run in step.
    const float base = 230 + i * 110, phase = i * 1.9f;
    c.Fill({-10, base - 160, kBgW + 10, base + 160}, [=](float x, float y) {
      // The centre line swings at most 60 + 25 = 85 units. With the half thickness of 18 and the
      // softness of 40 that makes 143, inside the 160 allowed by the bounds; a larger swing needs
      // larger bounds.
      const float mid = base + 60 * std::sin(x * 0.011f + phase) + 25 * std::sin(x * 0.027f + phase * 2);
      return std::fabs(y - mid) - 18;
    }, bands[i], 40);
  }
  Hills(c, 800, 70, 0.012f, 1.1f, Hex(0x0E2A33), 1.5f);
  Hills(c, 880, 35, 0.02f, 3.3f, Hex(0x081C24), 1.5f);
}

// The theme tile (300 x 500 reference units) and its frame's outer edge: the frame picture's
// rounded box, 4 units in from the tile with corners of radius 36. Thumbnails are drawn at 1.2
// pixels a unit, so a screen up to 1.2 times the reference size shows them unenlarged.
constexpr float kTileW = 300, kTileH = 500, kTileInset = 4, kTileRadius = 36, kTilePixels = 1.2f;

// The scene function runs twice, on canvases that differ in scale and origin but share the same
// design units. Each scene must therefore create its generators inside itself with fixed seeds:
// one that kept its state between calls would give a thumbnail unlike the background.
void Background(const std::string& name, void (*draw)(PictureCanvas&)) {
  PictureCanvas whole(static_cast<int>(kBgW * kBgScale), static_cast<int>(kBgH * kBgScale), kBgScale);
  draw(whole);
  Save(whole, "bg_" + name, kBgBands);

  // The tile shows the portrait view's middle at the tile's shape, the full height.
  const float unit = kBgH / kTileH;  // design units per tile unit
  // A tile unit is 960 / 500 = 1.92 design units, so the tile spans 300 * 1.92 = 576 of them, from
  // 640 - 288 = 352 to 928. At 1.2 / 1.92 = 0.625 pixels a design unit this fills 360 x 600 pixels
  // exactly.
  const float left = kMid + 270 - kTileW * unit / 2;
  PictureCanvas tile(static_cast<int>(kTileW * kTilePixels), static_cast<int>(kTileH * kTilePixels), kTilePixels / unit, left, 0);
  draw(tile);
  // Done after drawing, since it cuts away what is already painted. The tile's measures are
  // converted to design units, the canvas's own: the half width is (150 - 4) * 1.92 = 280.32.
  tile.Mask([=](float x, float y) {
    return sdf::Box(x, y, left + kTileW * unit / 2, kBgH / 2, (kTileW / 2 - kTileInset) * unit, (kTileH / 2 - kTileInset) * unit,
                    kTileRadius * unit);
  });
  Save(tile, "theme_" + name);
}

// ---------- game pieces ----------

// A lit sphere: the base colour shaded towards the rim, a highlight at the upper left.
Paint Sphere(float cx, float cy, float r, Color base, Color rim) {
  // Treats the disc as a half sphere facing the viewer: the offset from the centre gives two parts
  // of the surface normal and the unit length gives the third.
  return [=](float x, float y) {
    const float nx = (x - cx) / r, ny = (y - cy) / r;
    // Capped at 1 so that points at or just outside the rim do not take the square root of a
    // negative number.
    const float d2 = std::min(nx * nx + ny * ny, 1.0f);
    const float nz = std::sqrt(1.0f - d2);
    // The dot product with a light direction of nearly unit length, from the upper left and
    // towards the viewer. At the centre it is 0.82; it nears 1 where the surface faces the light.
    const float light = std::clamp(-0.35f * nx - 0.45f * ny + 0.82f * nz, 0.0f, 1.0f);
    Color c = Mix(rim, base, 0.35f + 0.65f * light);
    // The high power confines the highlight to a small spot: full light gives 55% white, while the
    // centre's 0.82 gives under 1%.
    const float shine = std::pow(std::clamp(light, 0.0f, 1.0f), 24.0f) * 0.55f;
    return Mix(c, kWhite, shine);
  };
}

void Ball(const std::string& name, Color base, Color rim, Color edge) {
  PictureCanvas c(256, 256);
  // Soft shadow under the ball so it reads on any background.
  Glow(c, 128, 134, 116, Hex(0x000000, 0.18f), 8);
  c.Fill(c.All(), [](float x, float y) { return sdf::Circle(x, y, 128, 128, 120); }, edge);
  // A radius of 113 inside the edge disc's 120 leaves a 7-pixel outline. The shading uses the same
  // centre and radius as the shape, and the two must change together.
  c.Fill(c.All(), [](float x, float y) { return sdf::Circle(x, y, 128, 128, 113); }, Sphere(128, 128, 113, base, rim));
  Save(c, name);
}

void HintRing() {
  PictureCanvas c(256, 256);
  c.Fill(c.All(), [](float x, float y) { return sdf::Ring(x, y, 128, 128, 112, 6); }, Hex(0xFFE26B, 0.55f), 9);
  c.Fill(c.All(), [](float x, float y) { return sdf::Ring(x, y, 128, 128, 112, 4); }, Hex(0xFFF3B0));
  Save(c, "ball_hint_ring");
}

void Sparkle() {
  PictureCanvas c(64, 64);
  Glow(c, 32, 32, 6, Hex(0xFFF6C0, 0.6f), 14);
  const Points star = {{32, 2}, {36, 28}, {62, 32}, {36, 36}, {32, 62}, {28, 36}, {2, 32}, {28, 28}};
  c.Fill(c.All(), [&](float x, float y) { return sdf::Polygon(x, y, star); }, Hex(0xFFFFFF));
  Save(c, "sparkle");
}

void ParticleDot() {
  PictureCanvas c(32, 32);
  // The radius of 6 plus the softness of 9 makes 15, just inside the half size of 16, so the dot
  // fades out before the picture's border.
  c.Fill(c.All(), [](float x, float y) { return sdf::Circle(x, y, 16, 16, 6); }, Hex(0xFFFFFF), 9);
  Save(c, "particle_dot");
}

void Coin() {
  PictureCanvas c(128, 128);
  c.Fill(c.All(), [](float x, float y) { return sdf::Circle(x, y, 64, 64, 60); }, Hex(0xC7861E));
  c.Fill(c.All(), [](float x, float y) { return sdf::Circle(x, y, 64, 64, 54); }, Sphere(64, 64, 54, Hex(0xFFD54A), Hex(0xE29B21)));
  c.Fill(c.All(), [](float x, float y) { return sdf::Ring(x, y, 64, 64, 42, 2.5f); }, Hex(0xD9961F, 0.8f));
  const Points star = Regular(64, 66, 5, 28, 12, -90);
  // Sampling at y + 2 moves the shape 2 pixels up, so a dark edge shows above the pale star drawn
  // next and the star looks sunk into the coin.
  c.Fill(c.All(), [&](float x, float y) { return sdf::Polygon(x, y + 2, star); }, Hex(0xB8740F, 0.6f));
  c.Fill(c.All(), [&](float x, float y) { return sdf::Polygon(x, y, star); }, Hex(0xFFE98A));
  Save(c, "coin");
}

void LetterTiles() {
  PictureCanvas empty(96, 96);
  empty.Fill(empty.All(), [](float x, float y) { return sdf::Box(x, y, 48, 48, 44, 44, 16); }, Hex(0xFFFFFF, 0.85f));
  empty.Fill(empty.All(), [](float x, float y) { return sdf::Box(x, y, 48, 48, 39, 39, 12); }, Hex(0x24345E, 0.55f));
  Save(empty, "tile_empty");

  PictureCanvas revealed(96, 96);
  // The base reaches down to y = 94 and the face only to 88, which leaves a 6-pixel lip at the
  // bottom. The face starts higher than the base, so no lip shows at the top.
  revealed.Fill(revealed.All(), [](float x, float y) { return sdf::Box(x, y, 48, 50, 44, 44, 16); }, Hex(0xD98A1E));
  revealed.Fill(revealed.All(), [](float x, float y) { return sdf::Box(x, y, 48, 46, 44, 42, 16); },
                Vertical({Hex(0xFFFFFF), Hex(0xFFF1D2)}, 96));
  Save(revealed, "tile_revealed");
}

// Rounded panel for 9-slice scaling: corners of radius 36 inside a 44-pixel border.
void Panel(const std::string& name, Color fill, Color outline) {
  PictureCanvas c(128, 128);
  c.Fill(c.All(), [](float x, float y) { return sdf::Box(x, y, 64, 67, 60, 60, 36); }, Hex(0x000000, 0.18f), 3);
  c.Fill(c.All(), [](float x, float y) { return sdf::Box(x, y, 64, 64, 60, 60, 36); }, outline);
  // The inner box is 5 pixels smaller on each side and its radius is 5 less, 31 against 36, which
  // keeps the outline equally thick around the corners.
  c.Fill(c.All(), [](float x, float y) { return sdf::Box(x, y, 64, 64, 55, 55, 31); }, fill);
  Save(c, name);
}

// Button for 9-slice scaling (border 52): a darker lip below the face gives it depth.
void Button(const std::string& name, Color top, Color bottom, Color lip) {
  PictureCanvas c(160, 128);
  c.Fill(c.All(), [](float x, float y) { return sdf::Box(x, y, 80, 68, 76, 56, 40); }, lip);
  // The face ends at y = 114 and the lip at 124, so 10 pixels of lip show. The gradient is
  // measured over the whole 128-pixel picture, so the face shows neither end colour quite pure.
  c.Fill(c.All(), [](float x, float y) { return sdf::Box(x, y, 80, 60, 76, 54, 40); }, Vertical({top, bottom}, 128));
  c.Fill(c.All(), [](float x, float y) { return sdf::Box(x, y, 80, 30, 60, 14, 14); }, Hex(0xFFFFFF, 0.22f), 3);
  Save(c, name);
}

// Progress bar back and fill, 9-slice with a 20-pixel border.
void ProgressBar() {
  PictureCanvas back(128, 40);
  back.Fill(back.All(), [](float x, float y) { return sdf::Box(x, y, 64, 20, 62, 18, 18); }, Hex(0x1B2548, 0.6f));
  back.Fill(back.All(), [](float x, float y) { return sdf::Box(x, y, 64, 21, 59, 15, 15); }, Hex(0x0C1430, 0.5f));
  Save(back, "progress_back");
  // Same size as the back, with the bar 3 pixels smaller on every side, so laid over the back it
  // leaves a rim visible.
  PictureCanvas fill(128, 40);
  fill.Fill(fill.All(), [](float x, float y) { return sdf::Box(x, y, 64, 20, 59, 15, 15); },
            Vertical({Hex(0xFFE27A), Hex(0xFFB52E), Hex(0xF08C12)}, 40));
  fill.Fill(fill.All(), [](float x, float y) { return sdf::Box(x, y, 64, 13, 50, 4, 4); }, Hex(0xFFFFFF, 0.45f), 1.5f);
  Save(fill, "progress_fill");
}

// ---------- icons (128 x 128, white, so the game can tint them) ----------

void Icon(const std::string& name, const Sdf& shape, bool slashed = false) {
  PictureCanvas c(128, 128);
  Sdf full = shape;
  if (slashed) {
    // The "off" variant: a slash with a clear gap around it.
    full = [shape](float x, float y) {
      // The wide band is cut out first and the thinner slash added after, leaving 12 - 6 = 6
      // pixels clear on each side. In the other order the cut would remove the slash.
      const float gap = sdf::Segment(x, y, 22, 22, 106, 106, 12);
      return sdf::Union(sdf::Subtract(shape(x, y), gap), sdf::Segment(x, y, 22, 22, 106, 106, 6));
    };
  }
  // A faint dark halo keeps white icons readable on light panels.
  c.Fill(c.All(), [&](float x, float y) { return full(x, y - 2); }, Hex(0x000000, 0.22f), 3);
  c.Fill(c.All(), full, kWhite);
  Save(c, name);
}

// Turns the point back by the angle around the box's centre and measures it against an upright box
// at the origin. With y downwards, a positive angle turns the box clockwise on screen.
float RotatedBox(float x, float y, float cx, float cy, float angle, float hw, float hh, float r) {
  const float ca = std::cos(angle), sa = std::sin(angle);
  const float dx = x - cx, dy = y - cy;
  return sdf::Box(ca * dx + sa * dy, -sa * dx + ca * dy, 0, 0, hw, hh, r);
}

float Gear(float x, float y) {
  // Eight teeth 45 degrees apart, each turned to point outwards. They reach from 32 to 56 from the
  // centre, so their roots are buried in the disc of 38. The hole is cut last.
  float d = sdf::Circle(x, y, 64, 64, 38);
  for (int i = 0; i < 8; ++i) {
    const float a = i * kPi / 4;
    d = sdf::Union(d, RotatedBox(x, y, 64 + 44 * std::cos(a), 64 + 44 * std::sin(a), a, 12, 11, 4));
  }
  return sdf::Subtract(d, sdf::Circle(x, y, 64, 64, 17));
}

float Lock(float x, float y) {
  float body = sdf::Box(x, y, 64, 80, 38, 30, 9);
  body = sdf::Subtract(body, sdf::Union(sdf::Circle(x, y, 64, 74, 8), sdf::Box(x, y, 64, 88, 4, 12, 2)));
  float shackle = sdf::Ring(x, y, 64, 46, 23, 7);
  // Keeps only the part of the ring above y = 52. The two small boxes then carry its legs, at 64 -
  // 23 = 41 and 64 + 23 = 87, down to 58, past the body's top edge at 50, so no gap shows.
  shackle = sdf::Intersect(shackle, y - 52.0f);
  shackle = sdf::Union(shackle, sdf::Union(sdf::Box(x, y, 41, 52, 7, 6, 0), sdf::Box(x, y, 87, 52, 7, 6, 0)));
  return sdf::Union(body, shackle);
}

float Star(float x, float y) {
  // Static, so the points are worked out once and not again for every pixel. Subtracting 2 from
  // the distance below grows the star by 2 pixels and rounds its tips, as several other icons do.
  static const Points star = Regular(64, 68, 5, 52, 22, -90);
  return sdf::Polygon(x, y, star) - 2.0f;
}

float Play(float x, float y) {
  return sdf::Polygon(x, y, {{44, 26}, {100, 64}, {44, 102}}) - 4.0f;
}

float Back(float x, float y) {
  float d = sdf::Segment(x, y, 34, 64, 100, 64, 9);
  return sdf::Union(d, sdf::Polyline(x, y, {{66, 30}, {32, 64}, {66, 98}}, 9));
}

float Video(float x, float y) {
  float d = sdf::Box(x, y, 54, 64, 38, 28, 10);
  return sdf::Union(d, sdf::Polygon(x, y, {{92, 64}, {116, 44}, {116, 84}}) - 2.0f);
}

float Bulb(float x, float y) {
  float glass = sdf::Circle(x, y, 64, 52, 32);
  glass = sdf::Union(glass, sdf::Polygon(x, y, {{44, 66}, {84, 66}, {78, 88}, {50, 88}}));
  float base = sdf::Union(sdf::Box(x, y, 64, 96, 15, 3.5f, 3.5f), sdf::Box(x, y, 64, 106, 12, 3.5f, 3.5f));
  float filament = sdf::Polyline(x, y, {{50, 56}, {57, 46}, {64, 56}, {71, 46}, {78, 56}}, 3.2f);
  filament = sdf::Union(filament, sdf::Polyline(x, y, {{64, 56}, {64, 84}}, 3.2f));
  // The filament is cut out of the glass, so it shows as a gap and not as a second colour.
  return sdf::Union(sdf::Subtract(glass, filament), base);
}

float Target(float x, float y) {
  float d = sdf::Ring(x, y, 64, 64, 44, 7);
  d = sdf::Union(d, sdf::Ring(x, y, 64, 64, 24, 6));
  d = sdf::Union(d, sdf::Circle(x, y, 64, 64, 8));
  // Only the first entry names std::tuple; the others take their type from it. The four ticks run
  // across the outer ring at the top, bottom, left and right.
  for (auto [ax, ay, bx, by] : {std::tuple{64.f, 6.f, 64.f, 22.f}, {64.f, 106.f, 64.f, 122.f}, {6.f, 64.f, 22.f, 64.f}, {106.f, 64.f, 122.f, 64.f}}) {
    d = sdf::Union(d, sdf::Segment(x, y, ax, ay, bx, by, 5));
  }
  return d;
}

float Arrowhead(float x, float y, float tipX, float tipY) {
  return sdf::Polygon(x, y, {{tipX, tipY}, {tipX - 22, tipY - 17}, {tipX - 22, tipY + 17}}) - 1.5f;
}

float Shuffle(float x, float y) {
  float d = sdf::Polyline(x, y, {{14, 88}, {40, 88}, {80, 40}, {96, 40}}, 7);
  d = sdf::Union(d, sdf::Polyline(x, y, {{14, 40}, {40, 40}, {80, 88}, {96, 88}}, 7));
  d = sdf::Union(d, Arrowhead(x, y, 118, 40));
  return sdf::Union(d, Arrowhead(x, y, 118, 88));
}

float Speaker(float x, float y) {
  float d = sdf::Box(x, y, 30, 64, 12, 16, 3);
  d = sdf::Union(d, sdf::Polygon(x, y, {{30, 48}, {62, 22}, {62, 106}, {30, 80}}) - 2.0f);
  for (float r : {22.0f, 42.0f}) {
    float arc = sdf::Ring(x, y, 66, 64, r, 5);
    // Keeps the part of each ring inside a wedge opening to the right from (66, 64), about 48
    // degrees up and down, so the waves do not run back over the cone.
    arc = sdf::Intersect(arc, std::fabs(y - 64) - (x - 66) * 1.1f);
    d = sdf::Union(d, arc);
  }
  return d;
}

float Note(float x, float y) {
  auto head = [&](float cx, float cy) { return RotatedBox(x, y, cx, cy, -0.35f, 15, 11, 11); };
  float d = sdf::Union(head(40, 94), head(92, 82));
  // The stems sit 11 pixels right of each head's centre and end at its height, 94 and 82. Moving a
  // head means moving its stem and the beam too.
  d = sdf::Union(d, sdf::Box(x, y, 51, 60, 4.5f, 34, 2));
  d = sdf::Union(d, sdf::Box(x, y, 103, 48, 4.5f, 34, 2));
  return sdf::Union(d, sdf::Polygon(x, y, {{47, 26}, {107, 12}, {107, 30}, {47, 44}}));
}

float Bell(float x, float y) {
  float dome = sdf::Circle(x, y, 64, 48, 26);
  dome = sdf::Union(dome, sdf::Polygon(x, y, {{38, 48}, {90, 48}, {100, 88}, {28, 88}}));
  dome = sdf::Union(dome, sdf::Box(x, y, 64, 90, 42, 6, 6));
  dome = sdf::Union(dome, sdf::Circle(x, y, 64, 18, 7));
  return sdf::Union(dome, sdf::Circle(x, y, 64, 104, 10));
}

float Vibrate(float x, float y) {
  float phone = sdf::Box(x, y, 64, 64, 22, 40, 8);
  phone = sdf::Subtract(phone, sdf::Box(x, y, 64, 62, 14, 28, 3));
  phone = sdf::Subtract(phone, sdf::Circle(x, y, 64, 96, 3));
  for (float side : {-1.0f, 1.0f}) {
    // Mirrors the zigzag: the side's sign sets both its place, 28 or 100, and its outward bend, so
    // both lines point away from the phone.
    const float bx = 64 + side * 36, ox = side * 8;
    phone = sdf::Union(phone, sdf::Polyline(x, y, {{bx, 40}, {bx + ox, 52}, {bx, 64}, {bx + ox, 76}, {bx, 88}}, 3.5f));
  }
  return phone;
}

float Check(float x, float y) {
  return sdf::Polyline(x, y, {{30, 66}, {54, 90}, {100, 40}}, 10);
}

// ---------- level buttons: current, completed, locked ----------

void LevelIcon(const std::string& name, Color face, Color rim, const Sdf& badge) {
  PictureCanvas c(128, 128);
  Glow(c, 64, 68, 58, Hex(0x000000, 0.2f), 4);
  c.Fill(c.All(), [](float x, float y) { return sdf::Circle(x, y, 64, 64, 58); }, Hex(0xFFFFFF, 0.95f));
  c.Fill(c.All(), [](float x, float y) { return sdf::Circle(x, y, 64, 64, 52); }, Sphere(64, 64, 52, face, rim));
  // An empty badge leaves the plain lit face, as the current level's icon does.
  if (badge) c.Fill(c.All(), badge, kWhite);
  Save(c, name);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gen_pictures OUTPUT_DIR\n";
    return 2;
  }
  g_outDir = argv[1];
  // This form throws if the folder cannot be made, and nothing here catches it, so the run ends
  // before any picture is drawn.
  std::filesystem::create_directories(g_outDir);

  Background("sky", BgSky);
  Background("sunset", BgSunset);
  Background("forest", BgForest);
  Background("ocean", BgOcean);
  Background("night", BgNight);
  Background("candy", BgCandy);
  Background("desert", BgDesert);
  Background("aurora", BgAurora);

  Ball("ball", Hex(0xFFFBF2), Hex(0xD9CBB4), Hex(0xBFA98A));
  Ball("ball_selected", Hex(0xFFC15A), Hex(0xE6781E), Hex(0xB85A12));
  HintRing();
  Sparkle();
  ParticleDot();
  Coin();
  LetterTiles();
  Panel("panel_light", Hex(0xFFF8EC), Hex(0xE3C99B));
  Panel("panel_dark", Hex(0x1F2B55, 0.92f), Hex(0x5666A8, 0.95f));
  Button("button_green", Hex(0x7EE07A), Hex(0x3FB44A), Hex(0x2A7F33));
  Button("button_orange", Hex(0xFFC45E), Hex(0xF28C1C), Hex(0xB35E0C));
  Button("button_blue", Hex(0x7CC8FF), Hex(0x3787E0), Hex(0x24589C));
  ProgressBar();

  Icon("icon_hint_letter", Bulb);
  Icon("icon_first_piece", Target);
  Icon("icon_shuffle", Shuffle);
  Icon("icon_settings", Gear);
  Icon("icon_back", Back);
  Icon("icon_lock", Lock);
  Icon("icon_star", Star);
  Icon("icon_play", Play);
  Icon("icon_video", Video);
  Icon("icon_check", Check);
  Icon("icon_sound_on", Speaker);
  Icon("icon_sound_off", Speaker, true);
  Icon("icon_music_on", Note);
  Icon("icon_music_off", Note, true);
  Icon("icon_notification_on", Bell);
  Icon("icon_notification_off", Bell, true);
  Icon("icon_vibration_on", Vibrate);
  Icon("icon_vibration_off", Vibrate, true);

  LevelIcon("level_current", Hex(0xFFB84A), Hex(0xE06A12), nullptr);
  LevelIcon("level_completed", Hex(0x7EDB74), Hex(0x2F9A45),
            [](float x, float y) {
              // The tick is cut out of the white disc, so the button's colours show through it.
              const float check = sdf::Polyline(x, y, {{91, 100}, {98, 107}, {110, 93}}, 3);
              return sdf::Subtract(sdf::Circle(x, y, 100, 100, 17), check);
            });
  LevelIcon("level_locked", Hex(0xB9BFCC), Hex(0x7A8194),
            [](float x, float y) { return Lock((x - 64) * 1.8f + 64, (y - 64) * 1.8f + 64) / 1.8f; });

  return g_failed ? 1 : 0;
}

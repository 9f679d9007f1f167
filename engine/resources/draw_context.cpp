#include "engine/resources/draw_context.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/texture_cache.h"

namespace engine {
namespace {
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
int Round(float v) { return static_cast<int>(std::floor(v + 0.5f)); }
}  // namespace

DrawContext::DrawContext(std::vector<DrawCommand>& out, int width, int height, TextureCache& textures)
    : out_(out), width_(width), height_(height), textures_(textures) {}

const Bitmap* DrawContext::Picture(const std::string& name, Vec2* size) { return textures_.Picture(name, size); }

const Bitmap* DrawContext::TextTexture(const std::string& text, int pixelSize, bool bold, int wrapPixels,
                                       Alignment align, Vec2* size) {
  return textures_.Text(text, pixelSize, bold, wrapPixels, align, size);
}

void DrawContext::DrawQuad(const Bitmap* picture, const Vec2 corners[4], RectF uv, Color color) {
  DrawCommand c;
  c.tint = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  if (c.tint.a == 0 || FullyClipped()) return;
  // In pixel space (y down): the top-left corner, and the edges along the picture's u and v.
  const Vec2 topLeft = ToScreen(corners[1]);
  const Vec2 alongU = ToScreen(corners[2]) - topLeft, alongV = ToScreen(corners[0]) - topLeft;
  const float w = alongU.Length(), h = alongV.Length();
  if (!(w > 0 && h > 0)) return;
  float xMin = topLeft.x, xMax = topLeft.x, yMin = topLeft.y, yMax = topLeft.y;
  for (int i = 0; i < 4; ++i) {
    const Vec2 s = ToScreen(corners[i]);
    xMin = std::min(xMin, s.x), xMax = std::max(xMax, s.x), yMin = std::min(yMin, s.y), yMax = std::max(yMax, s.y);
  }
  // The picture's texels this quad shows.
  const float tw = picture ? static_cast<float>(picture->width) : 0, th = picture ? static_cast<float>(picture->height) : 0;
  float sx = uv.x * tw, sy = uv.y * th, sw = uv.width * tw, sh = uv.height * th;
  if (picture && (sw <= 0 || sh <= 0)) return;

  // Upright and unmirrored to within half a pixel across the quad (a body's written-back
  // rotation leaves hairs like that): whole pixels at the rounded place, copied from the picture
  // resampled to that size.
  const bool upright = alongU.x > 0 && alongV.y > 0 && std::fabs(alongU.y) < 0.5f && std::fabs(alongV.x) < 0.5f;
  if (upright) {
    const int x0 = Round(xMin), y0 = Round(yMin), x1 = Round(xMax), y1 = Round(yMax);
    c.area = PixelRect{x0, y0, x1, y1}.Intersect(Clip());
    if (c.area.Empty()) return;
    if (!picture) {
      c.kind = DrawCommand::Kind::Fill;
      out_.push_back(c);
      return;
    }
    // Shown pixel for pixel at whole texels (a background cropped on a screen of its own height):
    // the picture itself, placed so that the texels shown land on the quad.
    const auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1.f / 64; };
    if (whole(sx) && whole(sy) && std::fabs(sw - static_cast<float>(x1 - x0)) < 1.f / 64 &&
        std::fabs(sh - static_cast<float>(y1 - y0)) < 1.f / 64) {
      c.kind = DrawCommand::Kind::Copy;
      c.bitmap = picture;
      c.x = x0 - static_cast<int>(std::round(sx));
      c.y = y0 - static_cast<int>(std::round(sy));
      out_.push_back(c);
      return;
    }
    if (const Bitmap* copy = textures_.Scaled(*picture, sx, sy, sw, sh, x1 - x0, y1 - y0)) {
      c.kind = DrawCommand::Kind::Copy;
      c.bitmap = copy;
      c.x = x0;
      c.y = y0;
      out_.push_back(c);
      return;
    }
    // No copy at this size yet (growing, or shrinking in a window): the picture itself, or its
    // reduced copy when it is drawn much smaller, read over the very pixels the copy would cover
    // and at the texels it would sample, so slices meet without a seam.
    c.kind = DrawCommand::Kind::Mapped;
    Reduce(picture, sx, sy, sw, sh, sw / static_cast<float>(x1 - x0), sh / static_cast<float>(y1 - y0));
    c.bitmap = picture;
    c.uMin = sx, c.vMin = sy, c.uMax = sx + sw, c.vMax = sy + sh;
    const float ku = sw / static_cast<float>(x1 - x0), kv = sh / static_cast<float>(y1 - y0);
    c.m[0] = ku;
    c.m[2] = sx - ku * static_cast<float>(x0);
    c.m[4] = kv;
    c.m[5] = sy - kv * static_cast<float>(y0);
    out_.push_back(c);
    return;
  }

  // Turned, mirrored or sheared: every pixel centre is mapped back onto the texels, of the
  // picture resampled to the quad's size when there is such a copy.
  c.kind = DrawCommand::Kind::Mapped;
  c.area = PixelRect{static_cast<int>(std::floor(xMin)), static_cast<int>(std::floor(yMin)),
                     static_cast<int>(std::ceil(xMax)), static_cast<int>(std::ceil(yMax))}
               .Intersect(Clip());
  if (c.area.Empty()) return;
  // The texels the quad spans: (u0, v0) at its top-left corner, du x dv across it.
  float u0 = 0, v0 = 0, du = w, dv = h;
  if (picture) {
    c.bitmap = textures_.Scaled(*picture, sx, sy, sw, sh, std::max(1, Round(w)), std::max(1, Round(h)));
    if (c.bitmap) {
      du = static_cast<float>(c.bitmap->width);
      dv = static_cast<float>(c.bitmap->height);
    } else {
      float rx = sx, ry = sy, rw = sw, rh = sh;
      Reduce(picture, rx, ry, rw, rh, sw / w, sh / h);
      c.bitmap = picture;
      u0 = rx, v0 = ry, du = rw, dv = rh;
    }
  }
  c.uMin = u0, c.vMin = v0, c.uMax = u0 + du, c.vMax = v0 + dv;
  // Solve p = topLeft + a alongU + b alongV for (a, b); then u = u0 + a du, v = v0 + b dv.
  const float det = alongU.x * alongV.y - alongU.y * alongV.x;
  if (std::fabs(det) < 1e-6f) return;
  const float ka = du / det, kb = dv / det;
  c.m[0] = alongV.y * ka;
  c.m[1] = -alongV.x * ka;
  c.m[2] = u0 - (c.m[0] * topLeft.x + c.m[1] * topLeft.y);
  c.m[3] = -alongU.y * kb;
  c.m[4] = alongU.x * kb;
  c.m[5] = v0 - (c.m[3] * topLeft.x + c.m[4] * topLeft.y);
  out_.push_back(c);
}

void DrawContext::Reduce(const Bitmap*& picture, float& sx, float& sy, float& sw, float& sh, float shrinkX,
                         float shrinkY) {
  const Bitmap& from = textures_.Reduced(*picture, shrinkX, shrinkY);
  if (&from == picture) return;
  const float kx = static_cast<float>(from.width) / static_cast<float>(picture->width);
  const float ky = static_cast<float>(from.height) / static_cast<float>(picture->height);
  sx *= kx, sw *= kx, sy *= ky, sh *= ky;
  picture = &from;
}

void DrawContext::FillRect(RectF r, Color color) {
  const Vec2 c[4] = {{r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
  DrawQuad(nullptr, c, {0, 0, 1, 1}, color);
}

void DrawContext::PushClip(RectF world) {
  // To pixel space, rounded outwards so a clip on whole pixels stays exact.
  const Vec2 topLeft = ToScreen({world.XMin(), world.YMax()}), bottomRight = ToScreen({world.XMax(), world.YMin()});
  const int x0 = static_cast<int>(std::floor(topLeft.x));
  const int x1 = static_cast<int>(std::ceil(bottomRight.x));
  const int y0 = static_cast<int>(std::floor(topLeft.y));
  const int y1 = static_cast<int>(std::ceil(bottomRight.y));
  clips_.push_back(PixelRect{x0, y0, x1, y1}.Intersect(Clip()));
}

void DrawContext::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

}  // namespace engine

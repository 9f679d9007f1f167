#include "engine/render/draw_context.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture_cache.h"

namespace engine {
namespace {
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

DrawContext::DrawContext(SDL_Renderer* renderer, int width, int height, TextureCache& textures)
    : renderer_(renderer), width_(width), height_(height), textures_(textures) {}

SDL_Texture* DrawContext::Picture(const std::string& name, Vec2* size) { return textures_.Picture(name, size); }

SDL_Texture* DrawContext::TextTexture(const std::string& text, int pixelSize, bool bold, int wrapPixels,
                                      Alignment align, Vec2* size) {
  return textures_.Text(text, pixelSize, bold, wrapPixels, align, size);
}

void DrawContext::DrawTriangles(SDL_Texture* texture, const std::vector<DrawVertex>& vertices,
                                const std::vector<int>& indices) {
  if (vertices.empty() || FullyClipped()) return;
  bool visible = false;
  std::vector<SDL_Vertex> out;
  out.reserve(vertices.size());
  for (const auto& v : vertices) {
    const Vec2 s = ToScreen(v.world);
    const SDL_Color c{ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
    visible = visible || c.a > 0;
    out.push_back({{s.x, s.y}, c, {v.uv.x, v.uv.y}});
  }
  if (!visible) return;
  // Plain colour needs no texture (the vertex colours are the colour).
  SDL_RenderGeometry(renderer_, texture, out.data(), static_cast<int>(out.size()), indices.empty() ? nullptr : indices.data(),
                     static_cast<int>(indices.size()));
}

void DrawContext::DrawQuad(SDL_Texture* texture, const Vec2 corners[4], RectF uv, Color color) {
  if (color.a <= 0 || FullyClipped()) return;
  // Corners: bottom-left, top-left, top-right, bottom-right; picture v runs downwards.
  const Vec2 up = corners[1] - corners[0], right = corners[3] - corners[0];
  const Vec2 far = corners[0] + up + right - corners[2];
  const float w = right.Length(), h = up.Length();
  if (w <= 0 || h <= 0) return;
  const bool rectangle = std::fabs(up.Dot(right)) <= 1e-3f * w * h && far.Length() <= 1e-3f * (w + h);
  SDL_Texture* t = texture;
  // Plain colour always goes as triangles: a clipped copy of a stretched 1x1 texture loses
  // its whole source to rounding.
  if (!rectangle || !t) {
    const std::vector<DrawVertex> v{
        {corners[0], {uv.x, uv.y + uv.height}, color},
        {corners[1], {uv.x, uv.y}, color},
        {corners[2], {uv.x + uv.width, uv.y}, color},
        {corners[3], {uv.x + uv.width, uv.y + uv.height}, color},
    };
    static const std::vector<int> idx{0, 1, 2, 0, 2, 3};
    DrawTriangles(texture, v, idx);
    return;
  }
  // Rectangles (the usual case, rotated or not) go through the copy path: SDL's software
  // triangle filler crashes on large up-scaled textures, and copies are faster there too.
  int tw = 1, th = 1;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
               static_cast<int>(std::lround(uv.width * tw)), static_cast<int>(std::lround(uv.height * th))};
  if (src.w <= 0 || src.h <= 0) return;
  const Vec2 centre = ToScreen((corners[0] + corners[2]) * 0.5f);
  const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  // World angles run counter-clockwise with y up; SDL's clockwise with y down.
  double angle = -std::atan2(right.y, right.x) * 180.0 / 3.14159265358979323846;
  // A hair off upright (a body's written-back rotation) would take SDL's slow rotating copy for
  // no visible difference.
  if (std::fabs(angle) < 0.01) angle = 0;
  const bool mirrored = right.x * up.y - right.y * up.x < 0;
  SDL_SetTextureColorMod(t, ToByte(color.r), ToByte(color.g), ToByte(color.b));
  SDL_SetTextureAlphaMod(t, ToByte(color.a));
  // Opaque pictures are copied, not blended, unless faded or turned (turned corners show through).
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(t, &mode);
  const bool blendNow = mode == SDL_BLENDMODE_NONE && (ToByte(color.a) < 255 || angle != 0);
  if (blendNow) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_RenderCopyExF(renderer_, t, &src, &dst, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  if (blendNow) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
}

void DrawContext::FillRect(RectF r, Color color) {
  const Vec2 c[4] = {{r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
  DrawQuad(nullptr, c, {0, 0, 1, 1}, color);
}

void DrawContext::PushClip(RectF world) {
  // To pixel space, rounded outwards so a clip on whole pixels stays exact.
  const int x0 = static_cast<int>(std::floor(world.XMin()));
  const int x1 = static_cast<int>(std::ceil(world.XMax()));
  const int y0 = static_cast<int>(std::floor(static_cast<float>(height_) - world.YMax()));
  const int y1 = static_cast<int>(std::ceil(static_cast<float>(height_) - world.YMin()));
  SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (!clips_.empty()) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&clips_.back(), &r, &out)) out = {0, 0, 0, 0};
    r = out;
  }
  clips_.push_back(r);
  ApplyClip();
}

void DrawContext::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

bool DrawContext::FullyClipped() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }

void DrawContext::ApplyClip() {
  if (clips_.empty() || FullyClipped())
    SDL_RenderSetClipRect(renderer_, nullptr);
  else
    SDL_RenderSetClipRect(renderer_, &clips_.back());
}

}  // namespace engine

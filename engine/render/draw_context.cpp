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
  SDL_Texture* t = texture ? texture : textures_.White();
  SDL_RenderGeometry(renderer_, t, out.data(), static_cast<int>(out.size()), indices.empty() ? nullptr : indices.data(),
                     static_cast<int>(indices.size()));
}

void DrawContext::DrawQuad(SDL_Texture* texture, const Vec2 corners[4], RectF uv, Color color) {
  // Corners: bottom-left, top-left, top-right, bottom-right; picture v runs downwards.
  const std::vector<DrawVertex> v{
      {corners[0], {uv.x, uv.y + uv.height}, color},
      {corners[1], {uv.x, uv.y}, color},
      {corners[2], {uv.x + uv.width, uv.y}, color},
      {corners[3], {uv.x + uv.width, uv.y + uv.height}, color},
  };
  static const std::vector<int> idx{0, 1, 2, 0, 2, 3};
  DrawTriangles(texture, v, idx);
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

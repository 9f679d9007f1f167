#pragma once
// What a graphic draws with during a frame: triangles in world space (screen pixels, y up) that
// the context flips to the renderer's top-left pixel space, picture and text textures from the
// renderer's caches, and the clipping stack of scroll viewports.
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/ui/alignment.h"
#include "engine/ui/layout_rect.h"

namespace engine {

class TextureCache;

struct DrawVertex {
  Vec2 world;
  Vec2 uv;
  Color color;
};

class DrawContext {
 public:
  DrawContext(SDL_Renderer* renderer, int width, int height, TextureCache& textures);

  SDL_Renderer* Sdl() const { return renderer_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // A picture texture by name (see Image); null when missing. `size` gets its pixel size.
  SDL_Texture* Picture(const std::string& name, Vec2* size = nullptr);
  // A white text texture to tint; null for empty text. `size` gets its pixel size.
  SDL_Texture* TextTexture(const std::string& text, int pixelSize, bool bold, int wrapPixels, Alignment align,
                           Vec2* size = nullptr);

  // Triangles with a texture (or none: plain colour). Colours with zero alpha are skipped.
  void DrawTriangles(SDL_Texture* texture, const std::vector<DrawVertex>& vertices, const std::vector<int>& indices);
  // A quad from world corners bottom-left, top-left, top-right, bottom-right, with the given
  // picture coordinates (0..1, y down as in the picture).
  void DrawQuad(SDL_Texture* texture, const Vec2 corners[4], RectF uv, Color color);
  // A plain axis-aligned rectangle in world space.
  void FillRect(RectF world, Color color);

  // Clipping to world rectangles; nested clips intersect.
  void PushClip(RectF world);
  void PopClip();
  bool FullyClipped() const;

  Vec2 ToScreen(Vec2 world) const { return {world.x, static_cast<float>(height_) - world.y}; }

 private:
  void ApplyClip();

  SDL_Renderer* renderer_;
  int width_, height_;
  TextureCache& textures_;
  std::vector<SDL_Rect> clips_;
};

}  // namespace engine

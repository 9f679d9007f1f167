#pragma once
// What a graphic draws with during a frame: quads in world space (screen pixels, y up) that the
// context turns into draw commands in the frame's top-left pixel space, the bitmaps of pictures
// and texts, and the clipping stack of scroll viewports.
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/resources/alignment.h"
#include "engine/resources/raster.h"
#include "engine/scene/layout_rect.h"

namespace engine {

class TextureCache;

class DrawContext {
 public:
  // Commands are appended to `out`.
  DrawContext(std::vector<DrawCommand>& out, int width, int height, TextureCache& textures);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // A picture by name (see Image); null when missing. `size` gets its pixel size.
  const Bitmap* Picture(const std::string& name, Vec2* size = nullptr);
  // A white text bitmap to tint; null for empty text. `size` gets its pixel size.
  const Bitmap* TextTexture(const std::string& text, int pixelSize, bool bold, int wrapPixels, Alignment align,
                            Vec2* size = nullptr);

  // A quad from world corners bottom-left, top-left, top-right, bottom-right, showing the part
  // `uv` of the picture (0..1, y down as in the picture), or plain colour without a picture.
  void DrawQuad(const Bitmap* picture, const Vec2 corners[4], RectF uv, Color color);
  // A plain axis-aligned rectangle in world space.
  void FillRect(RectF world, Color color);

  // Clipping to world rectangles; nested clips intersect.
  void PushClip(RectF world);
  void PopClip();
  bool FullyClipped() const { return Clip().Empty(); }

  // Moves everything drawn from here on (quads and clips) by this much in world space, where a
  // subtree is drawn away from its placement (SceneObject::DrawnOffset).
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset) { offset_ = offset; }

  Vec2 ToScreen(Vec2 world) const {
    return {world.x + offset_.x, static_cast<float>(height_) - (world.y + offset_.y)};
  }

 private:
  // The texels (sx, sy, sw, sh) of `picture` moved onto its reduced copy for a draw shrinkX x
  // shrinkY times smaller, when it has one that small (and `picture` made that copy).
  void Reduce(const Bitmap*& picture, float& sx, float& sy, float& sw, float& sh, float shrinkX, float shrinkY);
  PixelRect Clip() const { return clips_.empty() ? PixelRect{0, 0, width_, height_} : clips_.back(); }

  std::vector<DrawCommand>& out_;
  int width_, height_;
  TextureCache& textures_;
  std::vector<PixelRect> clips_;
  Vec2 offset_{};
};

}  // namespace engine

#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/draw_context.h"
#include "engine/resources/font_library.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// How many screen pixels one local unit covers (the larger axis of the world scale).
float PixelsPerUnit(const LayoutRect& r) {
  const Affine m = r.LocalToWorld();
  const float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
  const float s = std::max(sx, sy);
  return s > 0 ? s : 1;
}

}  // namespace

Vec2 Text::Measure(int fontSize, float wrapWidth) const {
  return FontLibrary::Measure(text_, fontSize, bold_, wrapWidth > 0 ? static_cast<int>(std::floor(wrapWidth)) : 0);
}

Vec2 Text::PreferredSize() const { return Measure(fontSize_, wrap_ ? Rect().Width() : 0); }

int Text::UsedFontSize() const {
  if (!bestFit_ || text_.empty()) return fontSize_;
  const Vec2 box = Rect().Size();
  if (fit_.used > 0 && fit_.box == box && fit_.fontSize == fontSize_ && fit_.minSize == minSize_ && fit_.bold == bold_ &&
      fit_.wrap == wrap_ && fit_.text == text_)
    return fit_.used;
  // Largest size that fits, by halving the range between the minimum and the set size.
  int lo = std::min(minSize_, fontSize_), hi = fontSize_;
  const auto fits = [&](int size) {
    const Vec2 s = Measure(size, wrap_ ? box.x : 0);
    return s.x <= box.x + 0.5f && s.y <= box.y + 0.5f;
  };
  if (fits(hi)) {
    lo = hi;
  } else {
    while (lo < hi) {
      const int mid = (lo + hi + 1) / 2;
      if (fits(mid))
        lo = mid;
      else
        hi = mid - 1;
    }
  }
  fit_ = {text_, box, fontSize_, minSize_, lo, bold_, wrap_};
  return lo;
}

int Text::ScreenPixelSize() const {
  return std::max(1, static_cast<int>(std::lround(UsedFontSize() * PixelsPerUnit(Rect()))));
}

void Text::Draw(DrawContext& ctx) {
  if (text_.empty()) return;
  const Color color = EffectiveColor();
  if (color.a <= 0) return;
  const RectF r = Rect().Rect();
  const float ppu = PixelsPerUnit(Rect());
  const int pixelSize = ScreenPixelSize();
  const int wrapPixels = wrap_ ? std::max(1, static_cast<int>(std::floor(r.width * ppu))) : 0;
  Vec2 px;
  const Bitmap* t = ctx.TextTexture(text_, pixelSize, bold_, wrapPixels, alignment_, &px);
  if (!t) return;
  // The texture in local units, placed inside the rectangle by the alignment.
  const float w = px.x / ppu, h = px.y / ppu;
  const float x = r.x + (r.width - w) * AlignmentX(alignment_);
  const float y = r.y + (r.height - h) * AlignmentY(alignment_);
  const Affine m = Rect().LocalToWorld();
  const Vec2 c[4] = {m.Apply({x, y}), m.Apply({x, y + h}), m.Apply({x + w, y + h}), m.Apply({x + w, y})};
  if (outlineWidth_ > 0 && outlineColor_.a > 0) {
    // The glyphs stamped around two rings, the outer one at the outline's width and an inner one
    // between, turned half a step, so that the halo has no gaps between the stamps.
    Color halo = outlineColor_;
    halo.a *= color.a;
    const float radius = std::max(1.f, outlineWidth_ * ppu);
    constexpr int kStamps = 8;
    constexpr float kStep = 6.2831853f / kStamps;
    for (const float ring : {1.f, 0.55f}) {
      for (int i = 0; i < kStamps; ++i) {
        const float angle = kStep * (static_cast<float>(i) + (ring < 1 ? 0.5f : 0.f));
        const Vec2 d{std::cos(angle) * radius * ring, std::sin(angle) * radius * ring};
        const Vec2 moved[4] = {c[0] + d, c[1] + d, c[2] + d, c[3] + d};
        ctx.DrawQuad(t, moved, {0, 0, 1, 1}, halo);
      }
    }
  }
  ctx.DrawQuad(t, c, {0, 0, 1, 1}, color);
}

}  // namespace engine

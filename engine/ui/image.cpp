/*
 * Draws a picture or plain colour as a grid of textured quads. Draw first settles the rectangle,
 * then the matching cut positions in local space (xs, ys) and in the picture (us, vs), and finally
 * sends each non-empty cell through the object's transform. Aspect fitting, cropping, nine-slice
 * borders and partial fill all work by changing those values before the quads are sent.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <vector>

#include "engine/resources/draw_context.h"
#include "engine/resources/picture_library.h"
#include "engine/scene/scene_object.h"

namespace engine {

Vec2 Image::NativeSize() const { return picture_.empty() ? Vec2{} : PictureLibrary::Size(picture_); }

void Image::SetNativeSize() {
  const Vec2 s = NativeSize();
  // Without a known picture size the rectangle keeps its present size.
  if (s.x <= 0 || s.y <= 0) return;
  Rect().SetSizeWithCurrentAnchors(0, s.x);
  Rect().SetSizeWithCurrentAnchors(1, s.y);
}

void Image::Draw(DrawContext& ctx) {
  const Color color = EffectiveColor();
  if (color.a <= 0) return;
  Vec2 tex{};
  const Bitmap* texture = picture_.empty() ? nullptr : ctx.Picture(picture_, &tex);
  if (!picture_.empty() && !texture) return;  // a missing picture draws nothing (logged once)
  RectF r = Rect().Rect();
  if (preserveAspect_ && tex.x > 0 && tex.y > 0 && r.width > 0 && r.height > 0) {
    // The smaller ratio keeps both sides inside: a 50 x 50 picture in a 200 x 100 rectangle gets s
    // = 2, so it is drawn 100 x 100 and moved 50 to the right.
    const float s = std::min(r.width / tex.x, r.height / tex.y);
    const float w = tex.x * s, h = tex.y * s;
    r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
  }
  // Columns and rows of the grid: one cell, or three with sliced borders.
  std::vector<float> xs{r.XMin(), r.XMax()}, ys{r.YMin(), r.YMax()};
  std::vector<float> us{0, 1}, vs{1, 0};  // picture v runs downwards
  if (cropToFill_ && !preserveAspect_ && !borders_.Any() && tex.x > 0 && tex.y > 0 && r.width > 0 && r.height > 0) {
    // Show the centred part of the picture that has the rectangle's shape.
    const float rectAspect = r.width / r.height, texAspect = tex.x / tex.y;
    if (rectAspect > texAspect) {
      // A rectangle wider than the picture loses rows at top and bottom: aspects 2 and 1 give cut
      // = 0.25, so v runs from 0.75 to 0.25.
      const float cut = (1 - texAspect / rectAspect) / 2;
      vs = {1 - cut, cut};
    } else {
      const float cut = (1 - rectAspect / texAspect) / 2;
      us = {cut, 1 - cut};
    }
  }
  if (borders_.Any() && texture && tex.x > 0 && tex.y > 0) {
    // Only these copies shrink. Borders of 30 and 30 on a width of 40 get k = 2/3 and become 20
    // each.
    float l = borders_.left, rt = borders_.right, b = borders_.bottom, t = borders_.top;
    // Borders larger than the rectangle shrink together.
    if (l + rt > r.width && l + rt > 0) { const float k = r.width / (l + rt); l *= k; rt *= k; }
    if (b + t > r.height && b + t > 0) { const float k = r.height / (b + t); b *= k; t *= k; }
    xs = {r.XMin(), r.XMin() + l, r.XMax() - rt, r.XMax()};
    ys = {r.YMin(), r.YMin() + b, r.YMax() - t, r.YMax()};
    // Uses the unshrunk borders, so a squeezed corner still shows its whole part of the picture.
    us = {0, borders_.left / tex.x, 1 - borders_.right / tex.x, 1};
    vs = {1, 1 - borders_.bottom / tex.y, borders_.top / tex.y, 0};
  }
  const float fillEdge = fillMethod_ == FillMethod::Horizontal ? r.XMin() + r.width * fillAmount_ : r.XMax();
  if (fillEdge <= r.XMin()) return;
  const Affine m = Rect().LocalToWorld();
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    float x0 = xs[i], x1 = xs[i + 1], u0 = us[i], u1 = us[i + 1];
    if (x0 >= fillEdge) break;
    if (x1 > fillEdge) {
      // Cuts the picture along with the cell, so a partial fill does not squash it: a cell 0..100
      // with u 0..1 and the edge at 25 ends at u = 0.25. This must come before x1 is overwritten.
      u1 = u0 + (u1 - u0) * (fillEdge - x0) / (x1 - x0);
      x1 = fillEdge;
    }
    if (x1 <= x0) continue;
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
      const float y0 = ys[j], y1 = ys[j + 1];
      // Cells without height, such as those of a zero border, are skipped.
      if (y1 <= y0) continue;
      const Vec2 c[4] = {m.Apply({x0, y0}), m.Apply({x0, y1}), m.Apply({x1, y1}), m.Apply({x1, y0})};
      // Picture rows run downwards: the cell's top edge (y1) has the smaller v.
      ctx.DrawQuad(texture, c, {u0, vs[j + 1], u1 - u0, vs[j] - vs[j + 1]}, color);
    }
  }
}

}  // namespace engine

#pragma once
// A string drawn with DejaVu Sans (regular or bold) inside the object's rectangle: 9-way
// alignment, optional wrapping at the rectangle's width and optional shrinking to fit.
// Font sizes are in the canvas's reference units; glyphs are rendered at the on-screen size.
#include <string>

#include "engine/resources/alignment.h"
#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  Text() { SetRaycastTarget(false); }

  const std::string& GetText() const { return text_; }
  void SetText(std::string s) { AssignShown(text_, std::move(s)); }
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size) { AssignShown(fontSize_, size < 1 ? 1 : size); }
  bool Bold() const { return bold_; }
  void SetBold(bool on) { AssignShown(bold_, on); }
  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment a) { AssignShown(alignment_, a); }
  // Breaks lines at the rectangle's width.
  bool Wrap() const { return wrap_; }
  void SetWrap(bool on) { AssignShown(wrap_, on); }
  // Shrinks the font (down to the minimum size) until the text fits the rectangle.
  bool BestFit() const { return bestFit_; }
  void SetBestFit(bool on, int minSize = 10) {
    AssignShown(bestFit_, on);
    AssignShown(minSize_, minSize < 1 ? 1 : minSize);
  }
  int BestFitMinSize() const { return minSize_; }
  // A halo `width` reference units wide around every glyph, in `color` (its alpha times the
  // text's opacity), drawn under the text: light text over a picture stays readable wherever it
  // sits. Width 0: none.
  void SetOutline(Color color, float width) {
    ChangeCounter::Assign(outlineColor_, color);
    ChangeCounter::Assign(outlineWidth_, width < 0 ? 0.f : width);
  }
  Color OutlineColor() const { return outlineColor_; }
  float OutlineWidth() const { return outlineWidth_; }

  // The font size used for drawing (the set size, or smaller with best fit).
  int UsedFontSize() const;
  // That size in screen pixels, as the glyphs are drawn.
  int ScreenPixelSize() const;
  // Size of the text at its font size (wrapped at the rectangle's width when wrapping).
  Vec2 PreferredSize() const override;
  // Size of the text at a given font size and wrap width (0 = no wrapping), in reference units.
  Vec2 Measure(int fontSize, float wrapWidth) const;

  void Draw(DrawContext& ctx) override;

 private:
  std::string text_;
  int fontSize_ = 40;
  int minSize_ = 10;
  bool bold_ = false;
  bool wrap_ = false;
  bool bestFit_ = false;
  Alignment alignment_ = Alignment::MiddleCenter;
  Color outlineColor_ = Color::Black();
  float outlineWidth_ = 0;
  // Best fit's last answer and what it was worked out from: it measures the text at several sizes,
  // and most texts are drawn frame after frame unchanged.
  struct Fit {
    std::string text;
    Vec2 box;
    int fontSize = 0, minSize = 0, used = 0;
    bool bold = false, wrap = false;
  };
  mutable Fit fit_;
};

}  // namespace engine

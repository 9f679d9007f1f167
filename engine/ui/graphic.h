#pragma once
// Base of everything the renderer draws on a layout rectangle (images, texts). A graphic has a
// colour that is multiplied by the opacity of every visibility group above it, and can be a
// target of pointer hits.
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

class DrawContext;

class Graphic : public Component {
 public:
  static constexpr std::uint32_t kKinds = kDrawnKind;
  Color GetColor() const { return color_; }
  void SetColor(Color c) { AssignShown(color_, c); }
  // Colour with the opacity of the visibility groups above multiplied into alpha.
  Color EffectiveColor() const;

  // Raycast targets take pointer hits inside their rectangle.
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  // Size the graphic would like (used by content-size fitting); {0,0} when it has none.
  virtual Vec2 PreferredSize() const { return {}; }
  // Draws into the current frame; called in tree order by the renderer.
  virtual void Draw(DrawContext& ctx) = 0;

 protected:
  // Sets a field of the graphic's own drawn state. The change counter is bumped only while the
  // graphic can be seen: one on an inactive object or under an opacity of 0 (a hidden screen)
  // draws nothing, and whatever shows it again bumps the counter itself, so it is then drawn as it
  // stands. A hidden screen's caption that ticks every second forces no frame.
  template <class T, class U>
  void AssignShown(T& field, U&& value) {
    if (field == value) return;
    field = static_cast<U&&>(value);
    if (ShownNow()) ChangeCounter::Bump();
  }
  bool ShownNow() const;

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine

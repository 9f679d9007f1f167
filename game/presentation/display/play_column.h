#pragma once
// Keeps its object's rectangle to a centred column no wider than maxAspect times the height of
// its parent, so on a landscape window the game keeps its portrait layout in the middle, sized by
// the window's height, and whatever lies behind (the background) shows at the sides. Narrower
// screens get the full width. Only the horizontal offsets are set, so it sits with the safe-area
// fit (which sets the vertical ones) on one object.
// Not its business: what is inside the column. The scene puts it on full-width stretched panels.
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace game {

class PlayColumn : public engine::Component {
 public:
  // Width over height; 3:4 keeps a 4:3 portrait tablet at full width.
  float maxAspect = 0.75f;

  // Sets the column for the parent's size now.
  void Refit();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  engine::EventToken resizeToken_ = 0;
  engine::Vec2 fittedFor_{-1.f, -1.f};
};

}  // namespace game

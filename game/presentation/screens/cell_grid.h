#pragma once
// Places the active children of its object in a grid of equal cells, left to right and top to
// bottom, centred horizontally, from the object's top edge. The level buttons of a pack row and
// the theme tiles use it; it runs in every late phase, so children made or hidden meanwhile are
// placed before the frame is drawn.
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace game {

class CellGrid : public engine::Component {
 public:
  int columns = 5;
  engine::Vec2 cellSize{150, 150};
  engine::Vec2 spacing{20, 20};
  float top = 0;  // gap above the first row

  void Arrange();

 protected:
  void OnLatePhase() override { Arrange(); }
};

}  // namespace game

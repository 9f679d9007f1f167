/*
 * Walks the children in order and positions the active ones; an inactive child takes no index, so
 * it leaves no gap.
 */
#include "game/presentation/screens/cell_grid.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace game {

void CellGrid::Arrange() {
  const int cols = std::max(columns, 1);
  const float rowWidth = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
  int i = 0;
  for (const auto& child : Object().Children()) {
    if (!child->ActiveSelf()) continue;
    const int col = i % cols, row = i / cols;
    engine::LayoutRect& r = child->Rect();
    r.SetAnchors({0.5f, 1}, {0.5f, 1});
    r.SetPivot({0.5f, 0.5f});
    r.SetSizeDelta(cellSize);
    // With the default sizes a five-column row is 830 wide, so column 0 centres at x -340 and
    // column 1 at -170.
    r.SetAnchoredPosition({-rowWidth / 2 + cellSize.x / 2 + static_cast<float>(col) * (cellSize.x + spacing.x),
                           -top - cellSize.y / 2 - static_cast<float>(row) * (cellSize.y + spacing.y)});
    ++i;
  }
}

}  // namespace game

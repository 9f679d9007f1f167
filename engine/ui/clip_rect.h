#pragma once
// Clips the drawing of its object's subtree to the object's rectangle, and makes pointer hits on
// that subtree count only inside it. Scroll views put one on their viewport. The clip is the
// rectangle's axis-aligned world bounds.
#include "engine/scene/component.h"

namespace engine {

class ClipRect : public Component {
 public:
  static constexpr std::uint32_t kKinds = kClipKind;
};

}  // namespace engine

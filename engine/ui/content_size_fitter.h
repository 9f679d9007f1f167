#pragma once
// Sizes its object to its preferred size (from its layout group, or its text) along the chosen
// axes when layout runs.
#include "engine/scene/component.h"

namespace engine {

class ContentSizeFitter : public Component {
 public:
  enum class Fit { Unconstrained, PreferredSize };
  Fit HorizontalFit() const { return horizontal_; }
  Fit VerticalFit() const { return vertical_; }
  void SetFit(Fit horizontal, Fit vertical) { horizontal_ = horizontal; vertical_ = vertical; }
  // Resizes now.
  void Apply();

 private:
  Fit horizontal_ = Fit::Unconstrained;
  Fit vertical_ = Fit::PreferredSize;
};

}  // namespace engine

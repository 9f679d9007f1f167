#pragma once
// Runs layout (content-size fitters and layout groups) over a subtree: first sizes bottom-up
// (children before parents), then arrangement top-down. Rebuilding an object starts from the
// highest ancestor in an unbroken chain of layout-driven parents, so a child's change reaches the
// groups that stack it.
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"

namespace engine {

class SceneObject;

class LayoutRebuilder : public SceneSystem {
 public:
  // Now, in the caller's frame.
  static void RebuildNow(SceneObject& object);
  // In the scene's next layout phase (the rebuilder adds itself to the scene when needed).
  static void MarkForRebuild(SceneObject& object);

  void Layout(Scene& scene) override;
  std::size_t PendingCount() const { return pending_.size(); }

 private:
  std::vector<Handle<SceneObject>> pending_;
};

}  // namespace engine

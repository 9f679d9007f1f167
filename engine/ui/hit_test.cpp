/*
 * Finds the object whose graphic is drawn last under a point. HitTest seeds Visit with the state
 * above the root, and Visit then walks down the tree carrying the input-blocking flag and
 * overwriting the hit as it goes. The rectangle test works in the object's local space, the
 * clipping test on world bounds.
 */
#include "engine/ui/hit_test.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/clip_rect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/visibility_group.h"

namespace engine {
namespace {

// Includes the object's own ClipRect as well as those of its ancestors.
bool Clipped(const SceneObject& object, Vec2 p) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    auto* clip = o->GetComponent<ClipRect>();
    if (clip && clip->Enabled() && !o->Rect().WorldBounds().Contains(p)) return true;
  }
  return false;
}

// Depth first in draw order; later hits overwrite earlier ones, so the last one is on top.
void Visit(const SceneObject& o, Vec2 p, bool blocks, SceneObject*& hit) {
  // Returning here skips the whole subtree, not just this object.
  if (!o.ActiveSelf() || o.IsBeingDestroyed()) return;
  for (auto* g : o.GetComponents<VisibilityGroup>())
    if (g->Enabled() && !g->IsBeingDestroyed()) blocks = g->IgnoreParentGroups() ? g->BlocksInput() : blocks && g->BlocksInput();
  if (blocks) {
    for (auto* g : o.GetComponents<Graphic>()) {
      if (!g->Enabled() || !g->RaycastTarget()) continue;
      if (RectContainsWorldPoint(o, p) && !Clipped(o, p)) {
        hit = const_cast<SceneObject*>(&o);
        break;
      }
    }
  }
  // Children are visited even when this object does not block or was missed: they may lie outside
  // its rectangle, and a group that ignores its parents can turn blocking back on.
  for (auto& child : o.Children()) Visit(*child, p, blocks, hit);
}

}  // namespace

bool RectContainsWorldPoint(const SceneObject& object, Vec2 worldPoint) {
  const Affine m = object.Rect().LocalToWorld();
  // A zero determinant has no inverse to bring the point into local space.
  if (m.a * m.d - m.b * m.c == 0) return false;  // scaled to nothing
  return object.Rect().Rect().Contains(m.Inverse().Apply(worldPoint));
}

SceneObject* HitTest(const SceneObject& root, Vec2 worldPoint) {
  SceneObject* hit = nullptr;
  // Visit checks only ActiveSelf from the root down, so inactive ancestors of the root have to be
  // ruled out here.
  if (root.ActiveInHierarchy()) Visit(root, worldPoint, VisibilityGroup::BlocksInputAt(root), hit);
  return hit;
}

}  // namespace engine

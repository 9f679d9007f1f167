/*
 * Climbs from the requested object while the parent has an enabled layout group, then sizes and
 * arranges everything under the top one reached. Deferred requests wait as handles in the scene's
 * own rebuilder until its Layout call drains them.
 */
#include "engine/ui/layout_rebuilder.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"

namespace engine {
namespace {

bool Arranges(const SceneObject& o) {
  auto* g = o.GetComponent<LayoutGroup>();
  return g && g->Enabled();
}

void SizePass(SceneObject& o) {
  if (!o.ActiveSelf()) return;
  for (auto& c : o.Children()) SizePass(*c);
  if (auto* f = o.GetComponent<ContentSizeFitter>(); f && f->Enabled()) f->Apply();
}

void ArrangePass(SceneObject& o) {
  if (!o.ActiveSelf()) return;
  if (auto* g = o.GetComponent<LayoutGroup>(); g && g->Enabled()) g->Arrange();
  // Children come after their group, because Arrange may just have changed the size they lay out
  // in.
  for (auto& c : o.Children()) ArrangePass(*c);
}

}  // namespace

void LayoutRebuilder::RebuildNow(SceneObject& object) {
  SceneObject* top = &object;
  while (top->Parent() && Arranges(*top->Parent())) top = top->Parent();
  // Twice: a parent that sets a child's width can change the child's preferred height (wrapped
  // text), which the second round picks up.
  for (int round = 0; round < 2; ++round) {
    SizePass(*top);
    ArrangePass(*top);
  }
}

void LayoutRebuilder::MarkForRebuild(SceneObject& object) {
  Scene& scene = object.GetScene();
  auto* self = scene.GetSystem<LayoutRebuilder>();
  if (!self) self = scene.AddSystem(std::make_unique<LayoutRebuilder>());
  self->pending_.emplace_back(&object);
}

void LayoutRebuilder::Layout(Scene&) {
  // Emptied before the loop, so a MarkForRebuild made during a rebuild queues for a later call and
  // does not grow the list being walked.
  auto pending = std::move(pending_);
  pending_.clear();
  // Only the same object is skipped: two marked siblings in one group each rebuild from the shared
  // parent.
  std::vector<SceneObject*> done;
  for (auto& h : pending) {
    SceneObject* o = h.Get();
    if (!o || o->IsBeingDestroyed() || std::find(done.begin(), done.end(), o) != done.end()) continue;
    done.push_back(o);
    Scene::Guarded("layout", [&] { RebuildNow(*o); });
  }
}

}  // namespace engine

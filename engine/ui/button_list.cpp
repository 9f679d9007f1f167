/*
 * Walks a subtree and reports the buttons and texts that can be seen, each with its path and
 * visible screen rectangle. Both lists drop inactive, dying and fully transparent entries first,
 * then let VisiblePart cut the world bounds by the screen and the clipping ancestors. Entries with
 * no visible area are left out.
 */
#include "engine/ui/button_list.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/clip_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/visibility_group.h"

namespace engine {

namespace {

// Shrinks r to its overlap with the other rectangle, or returns false and leaves r untouched. An x
// range of 0..100 against 60..200 becomes x = 60, width = 40.
bool Intersect(RectF& r, const RectF& with) {
  const float x0 = std::max(r.x, with.x), y0 = std::max(r.y, with.y);
  const float x1 = std::min(r.XMax(), with.XMax()), y1 = std::min(r.YMax(), with.YMax());
  // Rectangles that merely touch along an edge count as not overlapping.
  if (x1 <= x0 || y1 <= y0) return false;
  r = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// The part of the object's rectangle that can be seen, origin top left: inside every clipping
// viewport above it and on the screen.
bool VisiblePart(const SceneObject& o, int screenWidth, int screenHeight, RectF& screen) {
  RectF w = o.Rect().WorldBounds();
  bool visible = Intersect(w, {0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
  // Starts at the parent, so a ClipRect on the object itself does not cut its own rectangle, and
  // stops once nothing is left.
  for (const SceneObject* p = o.Parent(); p && visible; p = p->Parent())
    if (auto* clip = p->GetComponent<ClipRect>(); clip && clip->Enabled()) visible = Intersect(w, p->Rect().WorldBounds());
  // World y runs upwards, so the top edge is measured down from the screen height: on a 1920 high
  // screen, y = 100 with height 50 gives 1920 - 150 = 1770.
  if (visible) screen = {w.x, static_cast<float>(screenHeight) - w.YMax(), w.width, w.height};
  return visible;
}

}  // namespace

std::vector<ListedButton> ListButtons(const SceneObject& root, int screenWidth, int screenHeight) {
  std::vector<ListedButton> out;
  for (Button* b : root.GetComponentsInChildren<Button>()) {
    const SceneObject& o = b->Object();
    if (!b->IsActiveAndEnabled() || o.IsBeingDestroyed()) continue;
    if (VisibilityGroup::AlphaAt(o) <= 0 || !VisibilityGroup::BlocksInputAt(o)) continue;
    ListedButton lb;
    lb.path = o.Path();
    if (Text* t = o.GetComponentInChildren<Text>()) lb.label = t->GetText();
    if (!VisiblePart(o, screenWidth, screenHeight, lb.screen)) continue;
    // A button that is visible but refuses clicks is still listed, with this flag false.
    lb.interactable = b->IsInteractable();
    out.push_back(std::move(lb));
  }
  return out;
}

std::vector<ListedText> ListTexts(const SceneObject& root, int screenWidth, int screenHeight) {
  std::vector<ListedText> out;
  for (Text* t : root.GetComponentsInChildren<Text>()) {
    const SceneObject& o = t->Object();
    if (!t->IsActiveAndEnabled() || o.IsBeingDestroyed() || t->GetText().empty()) continue;
    if (t->EffectiveColor().a <= 0 || VisibilityGroup::AlphaAt(o) <= 0) continue;
    ListedText lt{o.Path(), t->GetText(), t->ScreenPixelSize(), {}};
    if (VisiblePart(o, screenWidth, screenHeight, lt.screen)) out.push_back(std::move(lt));
  }
  return out;
}

}  // namespace engine

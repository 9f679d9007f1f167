/*
 * Keeps a canvas rectangle covering the screen while its children work in reference units.
 * ScreenSize feeds ScaleFactor, and Refresh turns both into size, scale and position. Refresh runs
 * on creation, on enabling, on a new fixed size or match value, and on screen resizes while
 * subscribed.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/screen/screen_service.h"

namespace engine {

Vec2 Canvas::ScreenSize() const {
  if (fixedSize_.x > 0 && fixedSize_.y > 0) return fixedSize_;
  return ScreenService::SizeOrReference();
}

void Canvas::SetScreenSize(Vec2 size) {
  fixedSize_ = size;
  Refresh();
}

void Canvas::SetMatch(float widthOrHeight) {
  fit_ = false;
  match_ = std::clamp(widthOrHeight, 0.0f, 1.0f);
  Refresh();
}

float Canvas::ScaleFactor() const {
  const Vec2 s = ScreenSize();
  const float rw = s.x / kReferenceWidth, rh = s.y / kReferenceHeight;
  // An empty screen would give a zero scale or the logarithm of zero, and Refresh divides by the
  // result.
  if (rw <= 0 || rh <= 0) return 1;
  if (fit_) return std::min(rw, rh);
  // Blending logarithms makes opposite ratios cancel: 2 and 0.5 at match 0.5 give exp2(0.5 - 0.5)
  // = 1.
  return std::exp2(std::log2(rw) * (1 - match_) + std::log2(rh) * match_);
}

void Canvas::Refresh() {
  const Vec2 screen = ScreenSize();
  const float s = ScaleFactor();
  LayoutRect& r = Rect();
  r.SetAnchors({0, 0}, {0, 0});
  r.SetPivot({0, 0});
  r.SetSizeDelta({screen.x / s, screen.y / s});
  r.SetLocalRotation(0);
  r.SetLocalScale({s, s, 1});
  // Lower-left corner on the screen's origin, whatever the parent's rectangle is.
  r.SetAnchoredPosition({0, 0});
  // Measured with the offset at zero: if the corner lands at {540, 960} under an unscaled,
  // unrotated parent, it is moved by {-540, -960}.
  const Vec3 world = r.WorldPosition();
  r.SetAnchoredPosition({-world.x, -world.y});
}

Canvas* Canvas::Find(const SceneObject& object) { return object.GetComponentInParent<Canvas>(); }

void Canvas::OnCreate() { Refresh(); }

void Canvas::OnEnable() {
  // A zero token means not subscribed, which prevents a second subscription.
  if (auto* screen = ScreenService::Current(); screen && resizeToken_ == 0)
    resizeToken_ = screen->onResized.Add([this](int, int) { Refresh(); });
  Refresh();
}

void Canvas::OnDisable() {
  if (auto* screen = ScreenService::Current(); screen && resizeToken_ != 0) screen->onResized.Remove(resizeToken_);
  resizeToken_ = 0;
}

}  // namespace engine

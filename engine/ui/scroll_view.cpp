#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/math/math_util.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/clip_rect.h"

namespace engine {

namespace {

constexpr float kSettleUnits = 0.01f;  // how near the end an elastic return counts as there

// How far an over-stretched content follows the pointer: less the further it is pulled.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return over;
  return (1 - (1 / ((std::fabs(over) * 0.55f / viewSize) + 1))) * viewSize * (over < 0 ? -1.f : 1.f);
}

}  // namespace

SceneObject* ScrollView::Viewport() const {
  if (SceneObject* v = viewport_.Get()) return v;
  return &Object();
}

void ScrollView::SetViewport(SceneObject* viewport) {
  viewport_ = viewport;
  if (viewport && !viewport->GetComponent<ClipRect>()) viewport->AddComponent<ClipRect>();
}

void ScrollView::OnCreate() {
  SceneObject* v = Viewport();
  if (!v->GetComponent<ClipRect>()) v->AddComponent<ClipRect>();
}

void ScrollView::OnEnable() {
  prevContentY_ = reportedContentY_ = ContentY();
  haveReported_ = true;
}

void ScrollView::OnDisable() { dragging_ = false; }

float ScrollView::ContentY() const {
  SceneObject* c = content_.Get();
  return c ? c->Rect().AnchoredPosition().y : 0;
}

void ScrollView::SetContentY(float y) {
  if (SceneObject* c = content_.Get()) {
    const Vec2 p = c->Rect().AnchoredPosition();
    if (p.y != y) c->Rect().SetAnchoredPosition({p.x, y});
  }
}

void ScrollView::Bounds(float& contentMin, float& contentMax, float& viewMin, float& viewMax) const {
  SceneObject* c = content_.Get();
  contentMin = contentMax = viewMin = viewMax = 0;
  if (!c) return;
  // Everything in the content's parent space, where the content's anchored position lives.
  const Vec3 lp = c->Rect().LocalPosition();
  const RectF cr = c->Rect().Rect();
  const float sy = c->Rect().LocalScale().y;
  contentMin = lp.y + cr.YMin() * sy;
  contentMax = lp.y + cr.YMax() * sy;
  Vec2 corners[4];
  Viewport()->Rect().WorldCorners(corners);
  viewMin = viewMax = 0;
  bool first = true;
  for (auto& w : corners) {
    const float y = c->Parent() ? c->Parent()->Rect().WorldToLocalPoint(w).y : w.y;
    viewMin = first ? y : std::min(viewMin, y);
    viewMax = first ? y : std::max(viewMax, y);
    first = false;
  }
  // Content shorter than the view counts as tall as the view, around its pivot.
  const float contentH = contentMax - contentMin, viewH = viewMax - viewMin;
  if (contentH < viewH) {
    const float diff = viewH - contentH, py = c->Rect().Pivot().y;
    contentMin -= diff * py;
    contentMax += diff * (1 - py);
  }
}

float ScrollView::Offset(float delta) const {
  float cMin, cMax, vMin, vMax;
  Bounds(cMin, cMax, vMin, vMax);
  cMin += delta;
  cMax += delta;
  // Content shorter than the view rests with its top at the view's top; testing both ends would
  // pull it up and down in turn for ever.
  if (cMax - cMin <= vMax - vMin) return vMax - cMax;
  if (cMax < vMax) return vMax - cMax;
  if (cMin > vMin) return vMin - cMin;
  return 0;
}

float ScrollView::VerticalNormalizedPosition() const {
  float cMin, cMax, vMin, vMax;
  Bounds(cMin, cMax, vMin, vMax);
  const float hidden = (cMax - cMin) - (vMax - vMin);
  if (hidden <= 0) return vMin > cMin ? 1.f : 0.f;
  return (vMin - cMin) / hidden;
}

void ScrollView::SetVerticalNormalizedPosition(float n) {
  float cMin, cMax, vMin, vMax;
  Bounds(cMin, cMax, vMin, vMax);
  const float hidden = (cMax - cMin) - (vMax - vMin);
  if (hidden <= 0) return;
  const float newMin = vMin - n * hidden;
  SetContentY(ContentY() + (newMin - cMin));
}

float ScrollView::ViewportLocalY(Vec2 world) const {
  SceneObject* c = content_.Get();
  return c && c->Parent() ? c->Parent()->Rect().WorldToLocalPoint(world).y : world.y;
}

void ScrollView::BeginDrag(Vec2 world) {
  if (!IsActiveAndEnabled() || !content_.Get()) return;
  dragging_ = true;
  velocity_ = {};
  dragStartPointer_ = ViewportLocalY(world);
  dragStartContent_ = ContentY();
}

void ScrollView::Drag(Vec2 world) {
  if (!dragging_ || !IsActiveAndEnabled()) return;
  float y = dragStartContent_ + (ViewportLocalY(world) - dragStartPointer_);
  const float off = Offset(y - ContentY());
  y += off;
  if (movement_ == Movement::Elastic && off != 0) {
    float cMin, cMax, vMin, vMax;
    Bounds(cMin, cMax, vMin, vMax);
    y -= RubberDelta(off, vMax - vMin);
  } else if (movement_ == Movement::Unrestricted) {
    y -= off;
  }
  SetContentY(y);
}

void ScrollView::EndDrag() { dragging_ = false; }

void ScrollView::Scroll(float steps) {
  if (!IsActiveAndEnabled() || !content_.Get() || dragging_ || !std::isfinite(steps) || steps == 0) return;
  velocity_ = {};
  // Content y grows upwards: showing what is above moves the content down.
  float y = ContentY() - steps * wheelStep_;
  if (movement_ != Movement::Unrestricted) y += Offset(y - ContentY());
  SetContentY(y);
}

void ScrollView::OnLatePhase() {
  if (!content_.Get()) return;
  const float dt = Time().UnscaledDeltaTime();
  if (dt > 0) {
    float y = ContentY();
    float off = Offset(0);
    if (!dragging_ && (off != 0 || velocity_.y != 0)) {
      if (movement_ == Movement::Elastic && off != 0) {
        float speed = velocity_.y;
        y = math::SmoothDamp(y, y + off, speed, elasticity_, dt);
        if (std::fabs(speed) < 1) speed = 0;
        // The spring only nears the end: within a hundredth of a unit it is there, so a list at
        // rest stops moving (and the window stops drawing it).
        if (const float left = Offset(y - ContentY()); speed == 0 && std::fabs(left) < kSettleUnits) y += left;
        velocity_.y = speed;
      } else if (inertia_) {
        velocity_.y *= std::pow(decelerationRate_, dt);
        if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
        y += velocity_.y * dt;
      } else {
        velocity_ = {};
      }
      if (movement_ == Movement::Clamped) {
        off = Offset(y - ContentY());
        if (off != 0) {
          y += off;
          velocity_ = {};
        }
      }
      SetContentY(y);
    }
    if (dragging_ && inertia_) {
      const float v = (ContentY() - prevContentY_) / dt;
      velocity_.y = math::LerpUnclamped(velocity_.y, v, std::min(1.f, dt * 10));
    }
  }
  if (!haveReported_ || ContentY() != reportedContentY_) {
    haveReported_ = true;
    reportedContentY_ = ContentY();
    onValueChanged.Raise(NormalizedPosition());
  }
  prevContentY_ = ContentY();
}

}  // namespace engine

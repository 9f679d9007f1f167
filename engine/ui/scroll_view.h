#pragma once
// A vertical scroll view: the content rectangle moves up and down inside the viewport, which
// clips its drawing and its pointer hits. Dragging moves the content; on release it glides on
// with its velocity, decaying by the deceleration rate (the fraction of speed kept per second),
// and is pulled back (elastic) or stopped (clamped) at the ends.
//
// A disabled view neither moves nor reports. onValueChanged carries the normalised position and
// is raised at most once per frame, in the late phase, when the content moved during the frame.
//
// The wheel (see Scroll) moves the content a fixed step per notch and stops at the ends.
//
// Normalised position: 1 = top of the content in view, 0 = bottom in view.
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/handle.h"

namespace engine {

class SceneObject;

class ScrollView : public Component {
 public:
  enum class Movement { Unrestricted, Elastic, Clamped };

  Event<Vec2> onValueChanged;

  SceneObject* Content() const { return content_.Get(); }
  void SetContent(SceneObject* content) { content_ = content; }
  // The viewport (its own object when unset). A clipping rectangle is put on it.
  SceneObject* Viewport() const;
  void SetViewport(SceneObject* viewport);

  Movement GetMovement() const { return movement_; }
  void SetMovement(Movement m) { movement_ = m; }
  float Elasticity() const { return elasticity_; }  // seconds to spring back
  void SetElasticity(float s) { elasticity_ = s; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float r) { decelerationRate_ = r; }

  // Content speed in its parent's units (reference units under a canvas) per second, y up.
  Vec2 Velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }

  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float n);
  Vec2 NormalizedPosition() const { return {0, VerticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vec2 n) { SetVerticalNormalizedPosition(n.y); }

  // Drag from the input system (world points). Ignored while disabled.
  void BeginDrag(Vec2 world);
  void Drag(Vec2 world);
  void EndDrag();
  bool Dragging() const { return dragging_; }

  // Wheel steps from the input system: positive shows what is above. Stops any glide; never goes
  // past the ends (except Unrestricted). Ignored while disabled or dragged.
  void Scroll(float steps);
  // Content units one wheel notch moves.
  float WheelStep() const { return wheelStep_; }
  void SetWheelStep(float units) { wheelStep_ = units; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLatePhase() override;

 private:
  // Content bounds in the viewport's local space (y range), and how far the content must move
  // to be back in bounds.
  void Bounds(float& contentMin, float& contentMax, float& viewMin, float& viewMax) const;
  float Offset(float delta) const;
  float ContentY() const;
  void SetContentY(float y);
  float ViewportLocalY(Vec2 world) const;

  Handle<SceneObject> content_;
  Handle<SceneObject> viewport_;
  Movement movement_ = Movement::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float wheelStep_ = 120;
  Vec2 velocity_{};
  bool dragging_ = false;
  float dragStartPointer_ = 0, dragStartContent_ = 0;
  float prevContentY_ = 0;     // at the end of the last late phase
  float reportedContentY_ = 0; // when the last event was raised (or enabled)
  bool haveReported_ = false;
};

}  // namespace engine

#pragma once
// The root of a user interface: a portrait design of 1080 x 1920 reference units scaled to the
// screen. The canvas sets its own rectangle to cover the screen (its world space is screen pixels,
// y up, origin bottom left) and scales its children by ScaleFactor().
//
// Scale factor: by default the whole 1080 x 1920 design stays visible (the smaller of the two
// screen/reference ratios), so a wide screen gets side room and a tall one extra height. A match
// setting 0..1 instead blends width matching (0) and height matching (1) logarithmically.
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/screen/screen_service.h"

namespace engine {

class SceneObject;

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = ScreenService::kReferenceWidth;
  static constexpr float kReferenceHeight = ScreenService::kReferenceHeight;

  float ScaleFactor() const;
  // Screen size in pixels: the set size, else the application's, else the reference size.
  Vec2 ScreenSize() const;
  // A fixed screen size (tests without an application); {0,0} returns to the application's.
  void SetScreenSize(Vec2 size);

  // Fit (the default) keeps the whole design visible; a match value blends width/height matching.
  void SetMatch(float widthOrHeight);
  void SetFit() { fit_ = true; }
  bool Fit() const { return fit_; }
  float Match() const { return match_; }

  // Places the canvas over the screen for the current size and scale (done at creation, on
  // every screen resize).
  void Refresh();

  // The canvas on `object` or the nearest one above it.
  static Canvas* Find(const SceneObject& object);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 fixedSize_{};
  bool fit_ = true;
  float match_ = 0.5f;
  EventToken resizeToken_ = 0;
};

}  // namespace engine

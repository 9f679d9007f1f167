#pragma once
// A picture (or a plain colour when it has none) drawn over the object's rectangle.
//
// Pictures are named as in the asset folder: "coin" and "coin.png" mean pictures/coin.png, a name
// with a folder ("pictures/bg_sky.png") is taken from the asset folder as it stands.
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal };  // horizontal fills from the left edge

  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string name) { AssignShown(picture_, std::move(name)); }

  // 0..1 of the picture shown when the fill method is horizontal.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float f) { AssignShown(fillAmount_, f < 0 ? 0.f : (f > 1 ? 1.f : f)); }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { AssignShown(fillMethod_, m); }

  // Keep the picture's aspect ratio, fitted and centred inside the rectangle.
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { AssignShown(preserveAspect_, on); }
  // Keep the picture's aspect ratio and cover the whole rectangle, cropping what overflows on
  // either side (centred). Not with sliced borders; keep-aspect wins when both are on.
  bool CropToFill() const { return cropToFill_; }
  void SetCropToFill(bool on) { AssignShown(cropToFill_, on); }

  // Nine-slice drawing: border sizes in picture pixels (left, bottom, right, top); corners keep
  // their size, edges and centre stretch. All zero draws the picture stretched.
  struct Borders {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
  };
  Borders SlicedBorders() const { return borders_; }
  void SetSlicedBorders(Borders b) {
    if (b.left == borders_.left && b.bottom == borders_.bottom && b.right == borders_.right && b.top == borders_.top)
      return;
    borders_ = b;
    ChangeCounter::Bump();
  }

  // The picture's own size in pixels ({0,0} without a picture or when it cannot be loaded).
  Vec2 NativeSize() const;
  Vec2 PreferredSize() const override { return NativeSize(); }
  // Sets the rectangle to the picture's own size.
  void SetNativeSize();

  void Draw(DrawContext& ctx) override;

 private:
  std::string picture_;
  float fillAmount_ = 1;
  FillMethod fillMethod_ = FillMethod::None;
  bool preserveAspect_ = false;
  bool cropToFill_ = false;
  Borders borders_;
};

}  // namespace engine

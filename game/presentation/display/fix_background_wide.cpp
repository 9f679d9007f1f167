#include "game/presentation/display/fix_background_wide.h"

#include "engine/app/application.h"
#include "engine/scene/layout_rect.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace game {

float FixBackgroundWide::ScreenRatio() {
  // Without an application (tests building a bare scene) the design's portrait size stands in.
  float w = engine::Canvas::kReferenceWidth, h = engine::Canvas::kReferenceHeight;
  if (const engine::Application* app = engine::Application::Instance()) {
    w = static_cast<float>(app->ScreenWidth());
    h = static_cast<float>(app->ScreenHeight());
  }
  return w > 0 ? h / w : 0.f;
}

bool FixBackgroundWide::IsWideThanNormaliPhone() { return ScreenRatio() < 1.7f; }

bool FixBackgroundWide::IsiPadSeries() {
  const float ratio = ScreenRatio();
  return ratio > 1.3f && ratio < 1.4f;
}

bool FixBackgroundWide::IsiPhoneXSeries() {
  const float ratio = ScreenRatio();
  return ratio > 2.1f && ratio < 2.2f;
}

void FixBackgroundWide::Resize() {
  // Every shape of screen: a picture that kept its aspect would leave bars, one stretched to the
  // rectangle would distort, so each covers the full width between its anchors and is cropped.
  for (engine::SceneObject* background : {BackgroundImageObj, BackgroundImageObj2, BackgroundImageObj3}) {
    if (!background) continue;
    if (auto* image = background->GetComponent<engine::Image>()) {
      image->SetPreserveAspect(false);
      image->SetCropToFill(true);
    }
    engine::LayoutRect& rect = background->Rect();
    rect.SetOffsetMin({0.f, rect.OffsetMin().y});
    rect.SetOffsetMax({0.f, rect.OffsetMax().y});
  }
}

}  // namespace game

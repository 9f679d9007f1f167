/*
 * Works out how far a panel must be pulled in at the top and bottom and writes that into its
 * vertical offsets. AdjustScreen gathers the canvas, safe area and banner data, ComputeInsets does
 * the arithmetic in pixels, and AdjustScreen divides the result by the canvas scale. The advert
 * events only run AdjustScreen again; it overwrites the offsets rather than adding to them, so
 * repeated calls do not accumulate.
 */
#include "game/presentation/display/adjust_rect_for_safe_area.h"

#include "engine/app/application.h"
#include "engine/ui/canvas.h"
#include "game/core/utilities.h"
#include "game/services/ads/mobile_ads_manager.h"

namespace game::MyScript {

AdjustRectForSafeArea::Insets AdjustRectForSafeArea::ComputeInsets(float screenHeight, const engine::RectF& safeArea,
                                                                    bool withBanner, float bannerHeight,
                                                                    MobileAdsSettings::BannerPosition position) {
  using Position = MobileAdsSettings::BannerPosition;
  // With a screen 2400 high and a safe area from y = 60 to y = 2300, top is 100 and bottom is 60;
  // a bottom banner of 150 then makes bottom 210.
  Insets insets{screenHeight - safeArea.YMax(), safeArea.YMin()};
  if (!withBanner) return insets;
  switch (position) {
    case Position::Top:
    case Position::TopLeft:
    case Position::TopRight:
      insets.top += bannerHeight;
      break;
    case Position::Bottom:
    case Position::BottomLeft:
    case Position::BottomRight:
      insets.bottom += bannerHeight;
      break;
  }
  return insets;
}

void AdjustRectForSafeArea::OnFirstFrame() {
  AdjustScreen();
  MobileAdsManager* ads = MobileAdsManager::Instance();
  if (!ads) return;
  manager = engine::Handle<MobileAdsManager>(ads);
  if (!ads->IsInitialized()) initializedToken = ads->OnInitialized.Add([this] { OnAdManagerInitialized(); });
  removedToken = ads->OnAdsRemoved.Add([this] { AdjustScreen(); });
}

void AdjustRectForSafeArea::OnDestroyed() {
  // The handle gives null once the manager is gone, so nothing is unsubscribed from a destroyed
  // one.
  if (MobileAdsManager* ads = manager.Get()) {
    if (initializedToken) ads->OnInitialized.Remove(initializedToken);
    if (removedToken) ads->OnAdsRemoved.Remove(removedToken);
  }
  initializedToken = removedToken = 0;
}

void AdjustRectForSafeArea::OnAdManagerInitialized() {
  if (MobileAdsManager* ads = manager.Get(); ads && initializedToken) ads->OnInitialized.Remove(initializedToken);
  initializedToken = 0;
  AdjustScreen();
}

void AdjustRectForSafeArea::AdjustScreen() {
  const engine::Canvas* canvas = Utilities::GetCanvas(Object());
  if (!canvas) return;
  const float scale = canvas->ScaleFactor();
  if (scale <= 0) return;

  const engine::Vec2 screen = canvas->ScreenSize();
  engine::RectF safeArea{0, 0, screen.x, screen.y};
  if (const engine::Application* app = engine::Application::Instance()) safeArea = app->SafeArea();

  bool withBanner = false;
  float bannerHeight = 0;
  auto position = MobileAdsSettings::BannerPosition::Bottom;
  if (adjustForBannerAd) {
    MobileAdsManager* ads = manager.Get();
    if (!ads) ads = MobileAdsManager::Instance();
    if (ads && ads->AreBannerAdsEnabled()) {
      withBanner = true;
      bannerHeight = ads->GetBannerHeightInPixels();
      position = ads->GetBannerPosition();
    }
  }
  const Insets insets = ComputeInsets(screen.y, safeArea, withBanner, bannerHeight, position);

  engine::LayoutRect& rect = RectT();
  // The upper offset is negative because it pulls the edge down from its anchor: 100 pixels at
  // scale 2 give -50. The x parts are written back unchanged.
  rect.SetOffsetMax({rect.OffsetMax().x, -insets.top / scale});
  rect.SetOffsetMin({rect.OffsetMin().x, insets.bottom / scale});
}

}  // namespace game::MyScript

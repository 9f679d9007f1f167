#pragma once
// Keeps a panel inside the screen's safe area (notch, home bar) and, when asked, clear of the
// banner advert: the panel's upper and lower edges are pulled in from their anchors by the insets,
// in canvas units. Refitted before the first frame, when the advert manager finishes starting
// (if it had not yet) and when adverts are removed (which drops the banner inset).
#include "engine/scene/event.h"
#include "engine/scene/handle.h"
#include "engine/scene/layout_rect.h"
#include "game/presentation/my_script_ui_base.h"
#include "game/services/ads/mobile_ads_settings.h"

namespace game::MyScript {

class MobileAdsManager;

class AdjustRectForSafeArea : public UIBase {
 public:
  bool adjustForBannerAd = false;

  struct Insets {
    float top = 0;
    float bottom = 0;
  };
  // Insets in screen pixels from a safe area with its origin at the bottom left, plus a banner of
  // `bannerHeight` on the side its position names when `withBanner`.
  static Insets ComputeInsets(float screenHeight, const engine::RectF& safeArea, bool withBanner, float bannerHeight,
                              MobileAdsSettings::BannerPosition position);

  void AdjustScreen();
  void OnAdManagerInitialized();

 protected:
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  engine::Handle<MobileAdsManager> manager;
  engine::EventToken initializedToken = 0;
  engine::EventToken removedToken = 0;
};

}  // namespace game::MyScript

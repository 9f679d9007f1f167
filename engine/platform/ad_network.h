#pragma once
// The advertising network we stand in for: initialise with an app id, make banners and
// interstitials, reach the one rewarded video. Requests are filled by a simulated network after
// a short delay (or as scripted), and every event is raised on the network's own thread, in
// order, never while it holds a lock of its own. Interstitials and videos are shown through the
// overlay presenter when one is set; without one a show closes by itself after a short time.
//
// Destroying the network stops its thread and drops every event not yet raised. Do not destroy
// it from one of its own event handlers.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ad_request.h"
#include "engine/platform/ad_simulator.h"
#include "engine/platform/ad_types.h"
#include "engine/platform/banner_view.h"
#include "engine/platform/interstitial_ad.h"
#include "engine/platform/rewarded_video_ad.h"

namespace engine {

class AdNetwork {
 public:
  explicit AdNetwork(AdScreenInfo screen = {}, AdSimulationSettings settings = {});
  ~AdNetwork();
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  // Loads asked before this fail with "ad network not initialized".
  void Initialize(const std::string& appId);
  bool IsInitialized() const;
  std::string AppId() const;

  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                           AdPosition position);
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId);
  RewardedVideoAd& RewardedVideo() { return *rewardedVideo_; }

  // The screen banners are measured on (drawable pixels and DPI).
  void SetScreen(AdScreenInfo screen);
  AdScreenInfo Screen() const;

  // None (the default): shows close by themselves, a video counting as watched to the end
  // unless a show outcome is scripted.
  void SetPresenter(std::shared_ptr<AdOverlayPresenter> presenter);

  // Test and developer controls: the outcomes of the next loads and shows of a format, in order.
  void ScriptNextLoad(AdFormat format, AdLoadOutcome outcome);
  void ScriptNextShow(AdFormat format, AdShowOutcome outcome);
  // Every request made so far, in order.
  std::vector<RecordedAdRequest> Requests() const;
  // Waits until no event is pending or being raised; false when the limit passed first.
  bool WaitUntilIdle(std::chrono::milliseconds limit = std::chrono::seconds(5));

 private:
  std::shared_ptr<AdSimulator> simulator_;
  std::unique_ptr<RewardedVideoAd> rewardedVideo_;
};

}  // namespace engine

/*
 * Puts one shared AdSimulator behind a small front: calls are forwarded to it, and it keeps the
 * state and runs the event thread. The rewarded video, banners and interstitials made here are all
 * handed the same shared simulator, so loads, scripts and recorded requests of every format meet
 * in one place.
 */
#include "engine/platform/ad_network.h"

#include "engine/log/log.h"

namespace engine {

// simulator_ is declared before rewardedVideo_, so it already exists when the video is handed it;
// the declaration order must stay.
AdNetwork::AdNetwork(AdScreenInfo screen, AdSimulationSettings settings)
    : simulator_(std::make_shared<AdSimulator>(screen, settings)),
      rewardedVideo_(std::make_unique<RewardedVideoAd>(simulator_)) {}

AdNetwork::~AdNetwork() {
  // Shut down explicitly, since advert objects may still share the simulator and releasing our
  // pointer need not destroy it. This joins the event thread before the video goes.
  simulator_->Shutdown();
  rewardedVideo_.reset();
}

void AdNetwork::Initialize(const std::string& appId) {
  simulator_->Initialize(appId);
  Log::Info("[AdNetwork] initialized (simulated network), app id " + appId);
}

bool AdNetwork::IsInitialized() const { return simulator_->IsInitialized(); }
std::string AdNetwork::AppId() const { return simulator_->AppId(); }

std::unique_ptr<BannerView> AdNetwork::CreateBanner(const std::string& unitId, AdSize size,
                                                    AdPosition position) {
  return std::make_unique<BannerView>(simulator_, unitId, size, position);
}

std::unique_ptr<InterstitialAd> AdNetwork::CreateInterstitial(const std::string& unitId) {
  return std::make_unique<InterstitialAd>(simulator_, unitId);
}

void AdNetwork::SetScreen(AdScreenInfo screen) { simulator_->SetScreen(screen); }
AdScreenInfo AdNetwork::Screen() const { return simulator_->Screen(); }

void AdNetwork::SetPresenter(std::shared_ptr<AdOverlayPresenter> presenter) {
  simulator_->SetPresenter(std::move(presenter));
}

void AdNetwork::ScriptNextLoad(AdFormat format, AdLoadOutcome outcome) {
  simulator_->ScriptLoad(format, std::move(outcome));
}

void AdNetwork::ScriptNextShow(AdFormat format, AdShowOutcome outcome) {
  simulator_->ScriptShow(format, outcome);
}

std::vector<RecordedAdRequest> AdNetwork::Requests() const { return simulator_->Requests(); }

bool AdNetwork::WaitUntilIdle(std::chrono::milliseconds limit) {
  return simulator_->WaitUntilIdle(limit);
}

}  // namespace engine

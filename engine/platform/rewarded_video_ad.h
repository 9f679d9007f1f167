#pragma once
// The one rewarded video of the advertising stand-in, owned by AdNetwork (RewardedVideo()).
// A show of a loaded video raises opening, then rewarded(type, amount) only when the video was
// watched to the end, then closed. A show with nothing loaded is ignored (with a warning).
// Subscriptions may be added and removed at any time (see AdSignal for the guarantee).
#include <memory>
#include <string>

#include "engine/platform/ad_request.h"
#include "engine/platform/ad_signal.h"

namespace engine {

class AdSimulator;

class RewardedVideoAd {
 public:
  explicit RewardedVideoAd(std::shared_ptr<AdSimulator> network);
  ~RewardedVideoAd();
  RewardedVideoAd(const RewardedVideoAd&) = delete;
  RewardedVideoAd& operator=(const RewardedVideoAd&) = delete;

  void Load(const AdRequest& request, const std::string& unitId);
  void Show();
  bool IsLoaded() const;

  AdSignal<>& Loaded();
  AdSignal<std::string>& FailedToLoad();
  AdSignal<>& Opening();
  AdSignal<std::string, double>& Rewarded();
  AdSignal<>& Closed();

  struct State;

 private:
  std::shared_ptr<AdSimulator> network_;
  std::shared_ptr<State> state_;
};

}  // namespace engine

#pragma once
// The game's one advert service. So far it answers what the hub asks: the reward video's state
// (never loaded yet) and show requests, which it cannot serve. The advert manager grows here.
#include <functional>
#include <string>

#include "game/core/singleton_component.h"

namespace game::MyScript {

enum class AdState { None = 0, Loading = 1, Loaded = 2, Showing = 3, Shown = 4, Wait = 5 };

class MobileAdsManager : public game::ScreenObjFrameWork::SingletonComponent<MobileAdsManager> {
 public:
  using Closed = std::function<void()>;
  using Granted = std::function<void(const std::string& rewardId, double amount)>;

  AdState RewardAdState() const { return rewardAdState_; }
  // True when a video is shown; the callbacks are kept for its events.
  bool ShowRewardAd(Closed closed, Granted granted);
  // True when an interstitial is shown.
  bool ShowInterstitialAd(Closed closed);

 private:
  AdState rewardAdState_ = AdState::None;
  Closed rewardClosed_;
  Granted rewardGranted_;
};

}  // namespace game::MyScript

namespace game {
using MyScript::AdState;
using MyScript::MobileAdsManager;
}  // namespace game

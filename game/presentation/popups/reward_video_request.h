#pragma once
// Asking for a reward video on behalf of a component: when one is loaded it is shown and the
// component's OnRewardAdClosed / OnRewardAdGranted run when it ends (not once the component is
// gone: the video may outlive it); otherwise the toast says no video is loaded.
#include <string>

#include "engine/scene/handle.h"
#include "game/presentation/popups/toast.h"
#include "game/services/ads/mobile_ads_manager.h"

namespace game {

inline constexpr const char* kNoRewardVideoMessage = "There is no ad loaded to show, please wait a moment.";
inline constexpr float kNoRewardVideoSeconds = 1.5f;

// True when a video was asked for.
template <class Owner>
bool RequestRewardVideo(Owner* owner) {
  MobileAdsManager* ads = MobileAdsManager::Instance();
  if (!ads || ads->RewardAdState() != AdState::Loaded) {
    if (Toast::instance) Toast::instance->ShowMessage(kNoRewardVideoMessage, kNoRewardVideoSeconds);
    return false;
  }
  engine::Handle<Owner> self(owner);
  ads->ShowRewardAd(
      [self] {
        if (Owner* o = self.Get()) o->OnRewardAdClosed();
      },
      [self](const std::string& id, double amount) {
        if (Owner* o = self.Get()) o->OnRewardAdGranted(id, amount);
      });
  return true;
}

}  // namespace game

#include "game/services/ads/mobile_ads_manager.h"

namespace game::MyScript {

bool MobileAdsManager::ShowRewardAd(Closed closed, Granted granted) {
  rewardClosed_ = std::move(closed);
  rewardGranted_ = std::move(granted);
  return false;
}

bool MobileAdsManager::ShowInterstitialAd(Closed /*closed*/) { return false; }

}  // namespace game::MyScript

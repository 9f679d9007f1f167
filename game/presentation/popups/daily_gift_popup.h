#pragma once
// The daily gift ("gift"): a closed gift that, when opened, records today as the gift date, draws
// a coin amount and flies it to the coin counter as ten coins; a reward video pays it once more.
#include <string>

#include "engine/scene/routine.h"
#include "game/presentation/popups/popup.h"

namespace engine {
class Button;
class SceneObject;
class Text;
class VisibilityGroup;
}  // namespace engine

namespace game {

class DailyGiftPopup : public Popup {
 public:
  static constexpr float kCoinGap = 0.05f;

  engine::SceneObject* giftContainer = nullptr;
  engine::SceneObject* giftInfor = nullptr;
  engine::Button* btn_x2Reward = nullptr;
  engine::Button* btn_noTks = nullptr;
  engine::VisibilityGroup* giftContainerGroup = nullptr;
  engine::VisibilityGroup* giftInforGroup = nullptr;
  engine::Text* rewardText = nullptr;
  engine::SceneObject* CoinsFrom = nullptr;
  int goldEarn = 0;

  void OnShowing(const Data&) override {}
  void OnEventGiftClicked();
  void OnEarnx2Reward();
  void OnRewardAdClosed() {}
  void OnRewardAdGranted(const std::string& rewardId, double amount);
  void OnClose();
  void VisibleButtonDaily(bool visible);
  engine::Routine EarnRewardGold(int numberCoin, int valueOneCoin, engine::SceneObject* position);

 protected:
  // Coins of a flight cut short by the popup closing are paid at once.
  void OnDisable() override;

 private:
  int coinsOwed_ = 0;
};

}  // namespace game

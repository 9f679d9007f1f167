/*
 * Draws a gold amount, pays it at once and shows it later as ten flying coins, so the payment
 * doesn't wait for the animation. coinsToShow_ ties the two together: PayDraw adds what was paid,
 * each launched coin takes off its value, and OnDisable shows the remainder. The reward video pays
 * the same goldEarn again, so the gift click has to come first.
 */
#include "game/presentation/popups/daily_gift_popup.h"

#include <chrono>

#include "engine/math/random.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/visibility_group.h"
#include "game/play/game_manager.h"
#include "game/core/local_clock.h"
#include "game/core/timer.h"
#include "game/presentation/animation/effect_manager.h"
#include "game/presentation/animation/gold_move_effect.h"
#include "game/presentation/animation/ui_animation.h"
#include "game/presentation/popups/reward_video_request.h"
#include "game/presentation/popups/toast.h"
#include "game/services/ads/mobile_ads_manager.h"

namespace game {

void DailyGiftPopup::OnEventGiftClicked() {
  GameManager* hub = GameManager::instance;
  if (!hub) return;
  // The hub's own date source, when set, takes precedence over the local clock.
  const std::chrono::year_month_day today = hub->today ? hub->today() : LocalToday();
  DataInGame& data = hub->GetDataInGame();
  data.dayGift = static_cast<int>(static_cast<unsigned>(today.day()));
  data.monthGift = static_cast<int>(static_cast<unsigned>(today.month()));
  data.yearGift = static_cast<int>(today.year());
  // Input goes off before the fade starts, so a second click during it can't draw again.
  if (giftContainerGroup) {
    giftContainerGroup->SetBlocksInput(false);
    giftContainerGroup->SetInteractable(false);
  }
  const auto& amounts = hub->GetGoldsRewardDailyGift();
  // The last amount is a ceiling that is never drawn; a list of one gives that one.
  const int index = engine::Random::Range(0, static_cast<int>(amounts.size()) - 1);
  // An empty list pays 0 and leaves the index unused. With four amounts, the index is 0, 1 or 2.
  goldEarn = amounts.empty() ? 0 : amounts[static_cast<std::size_t>(index)];
  // The gift is used up by the date and paid by the coins: one save holds both.
  PayDraw(false);
  hub->SaveData(false);
  if (rewardText) rewardText->SetText(std::to_string(goldEarn));
  if (giftContainer) UIAnimation::Alpha(*giftContainer, 0.f, 0.2f)->Play();

  engine::Handle<DailyGiftPopup> self(this);
  Timer::Schedule(this, kInfoFadeDelay, [self] {
    if (self && self->giftInfor) UIAnimation::Alpha(*self->giftInfor, 1.f, 0.2f)->Play();
  });
  Timer::Schedule(this, kInfoInputDelay, [self] {
    if (!self || !self->giftInforGroup) return;
    self->giftInforGroup->SetBlocksInput(true);
    self->giftInforGroup->SetInteractable(true);
  });
  Timer::Schedule(this, kCoinsDelay, [self] {
    if (self) self->StartRoutine(self->EarnRewardGold(10, self->goldEarn / 10, self->CoinsFrom));
  });
}

void DailyGiftPopup::PayDraw(bool save) {
  GameManager* hub = GameManager::instance;
  if (!hub) return;
  // Integer division rounds down to what ten equal coins can carry: 57 pays 50, flown as ten coins
  // of 5.
  const int paid = hub->PayRewardGold(10 * (goldEarn / 10), save);
  if (Object().ActiveInHierarchy()) {
    coinsToShow_ += paid;
  } else {
    hub->ShowPaidGold(paid, false);  // closed meanwhile: nothing will fly them
  }
}

engine::Routine DailyGiftPopup::EarnRewardGold(int numberCoin, int valueOneCoin, engine::SceneObject* position) {
  const engine::Vec3 from = position ? position->Rect().WorldPosition() : engine::Vec3{};
  for (int i = 0; i < numberCoin; ++i) {
    // Taken off before the launch, so closing between two coins doesn't show one twice. If 50 was
    // paid and three coins of 5 have left, 35 remain for OnDisable.
    coinsToShow_ -= valueOneCoin;
    if (GameManager* hub = GameManager::instance) hub->LaunchPaidCoin(from, valueOneCoin);
    co_await engine::WaitSeconds(kCoinGap);
  }
}

void DailyGiftPopup::OnDisable() {
  GameManager* hub = GameManager::instance;
  // The hub may itself be going down when this popup is disabled, so it is checked before use.
  if (coinsToShow_ > 0 && hub && !hub->IsBeingDestroyed() && !hub->Object().IsBeingDestroyed())
    hub->ShowPaidGold(coinsToShow_, false);
  coinsToShow_ = 0;
}

void DailyGiftPopup::OnEarnx2Reward() { RequestRewardVideo(this); }

void DailyGiftPopup::OnRewardAdGranted(const std::string&, double) {
  // Saves here, as no other save follows in this path. If the popup is inactive by now, PayDraw
  // has already shown the gold and no coins are started.
  PayDraw(true);
  if (Object().ActiveInHierarchy()) StartRoutine(EarnRewardGold(10, goldEarn / 10, CoinsFrom));
  VisibleButtonDaily(false);
  engine::Handle<DailyGiftPopup> self(this);
  Timer::Schedule(this, 1.f, [self] {
    if (self) self->Hide(false);
  });
}

void DailyGiftPopup::OnClose() {
  VisibleButtonDaily(false);
  Hide(false);
}

void DailyGiftPopup::VisibleButtonDaily(bool visible) {
  if (btn_x2Reward) btn_x2Reward->SetInteractable(visible);
  if (btn_noTks) btn_noTks->SetInteractable(visible);
}

}  // namespace game

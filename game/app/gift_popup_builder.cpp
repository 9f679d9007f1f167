/*
 * Builds the daily gift as two layers that fill the same panel: the closed gift, and the opened
 * one with the coins and two buttons. The popup component receives pointers to both layers and
 * their visibility groups, and the buttons call its methods instead of hiding it directly. The
 * opened layer starts out of sight.
 */
#include "game/app/gift_popup_builder.h"

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/visibility_group.h"
#include "game/app/kit.h"
#include "game/presentation/ids.h"
#include "game/presentation/popups/daily_gift_popup.h"
#include "game/presentation/popups/popup_manager.h"

namespace game {

namespace {

using engine::SceneObject;
using engine::Vec2;
using namespace kit;

}  // namespace

void BuildGift(SceneRefs& refs, PopupManager& popups) {
  constexpr Vec2 size{860, 900};
  PopupFrame f;
  auto* gift = MakePopup<DailyGiftPopup>(*refs.popupsRoot, "DailyGiftPopup", "DAILY GIFT", size, f);
  engine::Handle<DailyGiftPopup> self(gift);

  SceneObject& closed = Stretched(*f.panel, "Gift");
  gift->giftContainer = &closed;
  gift->giftContainerGroup = closed.AddComponent<engine::VisibilityGroup>();
  SceneObject& box = TopAnchored(closed, "GiftButton", {0, -480}, {400, 400});
  AddButton(box, "button_orange", "", 0, [self] {
    if (self) self->OnEventGiftClicked();
  });
  AddImage(Stretched(box, "Icon", 70), "icon_star")->SetPreserveAspect(true);
  AddText(TopAnchored(closed, "Tap", {0, -780}, {700, 80}), "Tap to open", 48, kInk, false);

  SceneObject& opened = Stretched(*f.panel, "GiftInfo");
  gift->giftInfor = &opened;
  gift->giftInforGroup = opened.AddComponent<engine::VisibilityGroup>();
  // Alpha alone would leave the unseen layer in the way of taps. Its x2 button spans y -650 to
  // -790 and the gift button -280 to -680, so they overlap by 30 units; input is therefore
  // switched off here as well.
  gift->giftInforGroup->SetAlpha(0);
  gift->giftInforGroup->SetInteractable(false);
  gift->giftInforGroup->SetBlocksInput(false);
  SceneObject& coins = TopAnchored(opened, "Coins", {-90, -400}, {160, 160});
  AddImage(coins, "coin")->SetPreserveAspect(true);
  gift->CoinsFrom = &coins;
  // Created empty: the amount is not known while building, so the popup keeps the text to fill.
  gift->rewardText = AddText(TopAnchored(opened, "Amount", {90, -400}, {220, 140}), "", 96, kInk);
  SceneObject& x2 = TopAnchored(opened, "X2Button", {-190, -720}, {340, 140});
  gift->btn_x2Reward = AddButton(x2, "button_orange", "x2", 56, [self] {
    if (self) self->OnEarnx2Reward();
  });
  WithIcon(x2, "icon_video");
  SceneObject& close = TopAnchored(opened, "CloseButton", {190, -720}, {340, 140});
  gift->btn_noTks = AddButton(close, "button_green", "THANKS", 50, [self] {
    if (self) self->OnClose();
  });
  popups.popupInfos.push_back({ids::kGiftPopup, gift});
}

}  // namespace game

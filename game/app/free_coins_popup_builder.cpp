/*
 * Builds the popup that offers coins for a video. Its watch button reports to the game manager and
 * then hides the popup, while the corner button only hides it. The finished popup is listed with
 * the popup manager under its id.
 */
#include "game/app/free_coins_popup_builder.h"

#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/app/kit.h"
#include "game/play/game_manager.h"
#include "game/presentation/ids.h"
#include "game/presentation/popups/popup_manager.h"
#include "game/presentation/popups/setting_popup.h"

namespace game {

namespace {

using engine::SceneObject;
using engine::Vec2;
using namespace kit;

}  // namespace

void BuildFreeCoins(SceneRefs& refs, PopupManager& popups) {
  constexpr Vec2 size{860, 760};
  PopupFrame f;
  auto* reward = MakePopup<RewardPopup>(*refs.popupsRoot, "RewardPopup", "FREE COINS", size, f);
  AddImage(TopAnchored(*f.panel, "Coin", {0, -260}, {180, 180}), "coin")->SetPreserveAspect(true);
  // Read once, while building, and written into the sentence below; with no hub the offer reads 0
  // coins.
  const int amount = refs.hub ? refs.hub->GOLD_REWARD_FREE_COIN : 0;
  SceneObject& text = TopAnchored(*f.panel, "Text", {0, -440}, {720, 120});
  AddText(text, "Watch a short video and earn " + std::to_string(amount) + " coins.", 42, kInk, false)->SetWrap(true);
  SceneObject& watch = TopAnchored(*f.panel, "WatchButton", {0, -630}, {460, 150});
  // The button holds a handle, not the bare pointer, so a click does nothing to a popup that is
  // gone.
  engine::Handle<Popup> self(reward);
  AddButton(watch, "button_green", "WATCH", 60, [self] {
    if (GameManager::instance) GameManager::instance->OnEventEarnFreeGold();
    if (self) self->Hide(false);
  });
  WithIcon(watch, "icon_video");
  CloseButton(*f.panel, size, reward);
  popups.popupInfos.push_back({ids::kFreeCoinsPopup, reward});
}

}  // namespace game

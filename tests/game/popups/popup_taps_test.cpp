// Every popup button that closes its popup, tapped twice: the second tap lands during the fade
// and must do nothing, as the popup takes no tap once it starts hiding.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "game/play/game_manager.h"
#include "game/play/word_hint_tile_manager.h"
#include "game/presentation/ids.h"
#include "tests/game/popups/game_run.h"

namespace {

using popuptest::GameRun;

// A first run opens the daily gift 2 s in; it is closed so it cannot cover the popup under test.
void CloseFirstRunGift(GameRun& run) {
  run.Advance(2.5);
  if (game::Popup* gift = run.Popup(game::ids::kGiftPopup)) gift->Hide(true);
  run.Advance(0.5);
}

TEST(PopupTaps, AButtonTappedAgainDuringItsPopupsFadeDoesNothing) {
  const struct {
    const char* popup;
    const char* button;  // under the popup's object
    std::function<void(GameRun&)> before;  // what leads to the popup; it is then shown
  } cases[] = {
      {game::ids::kWinPopup, "Safe/Panel/Normal/NextButton",
       [](GameRun& run) {
         game::GameManager::instance->PlayGameSelectedLevel(1);
         run.Advance(2.5);
       }},
      {game::ids::kWinPopup, "Safe/Panel/Daily/ClaimButton",
       [](GameRun& run) {
         game::GameManager::instance->PlayDailyChallenge();
         run.Advance(2.5);
       }},
      {game::ids::kHelpPopup, "Safe/Panel/GotItButton", nullptr},
      {game::ids::kFreeCoinsPopup, "Safe/Panel/CloseButton", nullptr},
      {game::ids::kSettingPopup, "Safe/Panel/CloseButton", nullptr},
      {game::ids::kSettingPopup, "Safe/Panel/LevelsButton", nullptr},
      {game::ids::kSettingPopup, "Safe/Panel/HomeButton", nullptr},
      {game::ids::kExtraWordPopup, "Safe/Panel/CloseButton", nullptr},
      {game::ids::kGiftPopup, "Safe/Panel/GiftInfo/CloseButton",
       [](GameRun& run) {
         game::PopupManager::Show(game::ids::kGiftPopup);
         run.Advance(0.5);
         run.Tap(*run.Popup(game::ids::kGiftPopup)->Object().Find("Safe/Panel/Gift/GiftButton"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.popup << " " << c.button);
    GameRun run;
    ASSERT_TRUE(run.opened);
    CloseFirstRunGift(run);
    if (c.before) c.before(run);
    game::PopupManager::Show(c.popup);
    run.Advance(3);  // the buttons have popped in
    game::Popup* popup = run.Popup(c.popup);
    ASSERT_NE(popup, nullptr);
    engine::SceneObject* object = popup->Object().Find(c.button);
    ASSERT_NE(object, nullptr);
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsInteractable());
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });
    const int builds = game::WordHintTileManager::Instance()->BoardVersion();

    run.Tap(*object);
    EXPECT_EQ(clicks, 1);
    for (int frame = 0; frame < 60 && popup->IsShowing(); ++frame) run.Advance(engine::Application::kHeadlessStep);
    ASSERT_FALSE(popup->IsShowing()) << "the button closes its popup";
    run.Advance(0.1);
    ASSERT_TRUE(popup->Object().ActiveSelf()) << "still fading";
    run.Tap(*object);
    EXPECT_EQ(clicks, 1);
    run.Advance(3);
    EXPECT_FALSE(popup->Object().ActiveSelf());
    if (c.button == std::string("Safe/Panel/Normal/NextButton")) {
      EXPECT_EQ(game::WordHintTileManager::Instance()->BoardVersion(), builds + 1) << "the next level is built once";
    }
  }
}

// A popup shown again during its fade takes taps again.
TEST(PopupTaps, APopupShownAgainDuringItsFadeTakesTapsAgain) {
  GameRun run;
  ASSERT_TRUE(run.opened);
  CloseFirstRunGift(run);
  game::PopupManager::Show(game::ids::kHelpPopup);
  run.Advance(1);
  game::Popup* help = run.Popup(game::ids::kHelpPopup);
  engine::SceneObject& ok = *help->Object().Find("Safe/Panel/GotItButton");
  run.Tap(ok);
  EXPECT_FALSE(help->IsShowing());
  run.Advance(0.1);
  game::PopupManager::Show(game::ids::kHelpPopup);
  run.Advance(0.5);
  EXPECT_TRUE(ok.GetComponent<engine::Button>()->IsInteractable());
  run.Tap(ok);
  EXPECT_FALSE(help->IsShowing());
}

}  // namespace

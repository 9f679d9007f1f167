#include "game/app/play_screen_builder.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/app/kit.h"
#include "game/play/game_manager.h"
#include "game/presentation/display/fix_background_wide.h"
#include "game/presentation/ids.h"
#include "game/presentation/popups/popup_manager.h"
#include "game/presentation/screens/game_screen_obj.h"
#include "game/presentation/sound/sound_button.h"

namespace game {

namespace {

using engine::Color;
using engine::SceneObject;
using namespace kit;

// The header's texts shrink to fit down to this size.
constexpr int kHeaderFitMin = 16;
// The coin counter's left edge lies 210 right of the centre, the settings button's right edge 380
// left of it.
constexpr float kTitleWidth = 400.f;

void BuildHeader(SceneRefs& refs, GameManager& hub) {
  engine::SceneObject& header = *refs.header;

  // Title and subtitle keep to the room between the settings button and the coin counter, and
  // shrink to fit it, so a long title ("daily challenge") is never drawn under either.
  engine::SceneObject& title = TopAnchored(header, "Title", {0.f, -70.f}, {kTitleWidth, 80.f});
  hub.textInfors[0] = OverPicture(AddText(title, "", 60, kCream, true, kHeaderFitMin));
  engine::SceneObject& subtitle = TopAnchored(header, "Subtitle", {0.f, -140.f}, {kTitleWidth, 56.f});
  hub.textInfors[1] = OverPicture(AddText(subtitle, "", 40, kCream, false, kHeaderFitMin));

  // The main caption repeats the subtitle in the middle of the screen, where the level's theme
  // catches the eye as the board builds.
  engine::SceneObject& caption = TopAnchored(header, "MainCaption", {0.f, -960.f}, {900.f, 120.f});
  hub.maintextInfoContainer = &caption;
  engine::SceneObject& captionText = Stretched(caption, "Text");
  hub.maintextInfo = OverPicture(AddText(captionText, "", 72, kCream, true, kHeaderFitMin));

  // The coin counter: a panel with the coin icon (where flying coins land) and the balance.
  engine::SceneObject& gold = TopAnchored(header, "GoldContainer", {360.f, -90.f}, {300.f, 100.f});
  AddImage(gold, "panel_dark", 44);
  engine::SceneObject& icon = gold.CreateChild("GoldIcon");
  icon.Rect().SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
  icon.Rect().SetAnchoredPosition({50.f, 0.f});
  icon.Rect().SetSizeDelta({80.f, 80.f});
  AddImage(icon, "coin");
  engine::SceneObject& amount = gold.CreateChild("GoldText");
  amount.Rect().Stretch({100.f, 8.f}, {-16.f, -8.f});
  hub.goldText = AddText(amount, "", 48, kCream, true, kHeaderFitMin);
  hub.goldText->SetAlignment(engine::Alignment::MiddleRight);
  hub.goldContainer = &gold;
  hub.goldIconPoint = &icon;

  // Coins bought with a video leave from the middle of the screen.
  engine::SceneObject& freeGold = TopAnchored(header, "FreeGoldPoint", {0.f, -960.f}, {0.f, 0.f});
  hub.freeGoldPoint = &freeGold;
}

}  // namespace

void BuildPlayScreen(SceneRefs& refs) {
  GameManager& hub = *refs.hub;

  engine::SceneObject& background = *refs.background;
  engine::Image* backGround = background.GetComponent<engine::Image>();
  if (!backGround) backGround = AddImage(background, "");
  backGround->SetRaycastTarget(false);
  hub.backGround = backGround;
  background.AddComponent<FixBackgroundWide>()->BackgroundImageObj = &background;

  BuildHeader(refs, hub);

  // The level-complete popup's background and claim caption: the hub keeps them in the theme and
  // the daily reward; the popup's builder takes them into its panel.
  engine::SceneObject& winBackground = Stretched(*refs.popupsRoot, "WinBackground");
  winBackground.SetActive(false);
  hub.backGroundWin = AddImage(winBackground, "");
  refs.winBackground = hub.backGroundWin;

  engine::SceneObject& claim = refs.popupsRoot->CreateChild("DailyClaimGoldText");
  claim.Rect().SetSizeDelta({360.f, 60.f});
  claim.SetActive(false);
  hub.dailyClaimGoldText = AddText(claim, "", 40, kInk, true, kHeaderFitMin);
  refs.dailyClaimGoldText = hub.dailyClaimGoldText;
}

GameScreenObj* BuildGameScreen(SceneObject& playScreen) {
  auto* screen = playScreen.AddComponent<GameScreenObj>();
  screen->id = ids::kGameScreen;
  SetTransitions(*screen);
  SceneObject& settings = TopAnchored(playScreen, "SettingsButton", {-440, -90}, {120, 120});
  IconButton(settings, "button_blue", "icon_settings", "Settings", [] { PopupManager::Show(ids::kSettingPopup); });
  // The extra-word counter opens the list of the words found.
  if (SceneObject* counter = playScreen.Find("ExtraWordContainer")) {
    if (!counter->GetComponent<engine::Button>()) {
      auto* button = counter->AddComponent<engine::Button>();
      button->onClick.Add([] { PopupManager::Show(ids::kExtraWordPopup); });
      counter->AddComponent<SoundButton>();
    }
    if (auto* image = counter->GetComponent<engine::Image>()) image->SetRaycastTarget(true);
    AddText(Stretched(*counter, "Label"), "Extra words", 10, Color::Clear());
  }
  return screen;
}

}  // namespace game

/*
 * Builds the main menu: title, tagline, score and a column of buttons made from one table. Clicks
 * go to the menu component, the screen manager, the popup manager or the game manager, depending
 * on the entry. The daily button has no action in the table; its behaviour is attached after the
 * loop, once the button exists.
 */
#include "game/app/menu_builder.h"

#include <functional>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/app/extras_builder.h"
#include "game/app/kit.h"
#include "game/play/daily_challenge.h"
#include "game/play/game_manager.h"
#include "game/presentation/ids.h"
#include "game/presentation/popups/popup_manager.h"
#include "game/presentation/screens/menu_screen_obj.h"

namespace game {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using namespace kit;

}  // namespace

MenuScreenObj* BuildMenu(SceneObject& root, engine::PreferenceStore* prefs) {
  SceneObject& obj = Stretched(root, "MenuScreen");
  auto* menu = obj.AddComponent<MenuScreenObj>();
  menu->id = ids::kMenuScreen;
  SetTransitions(*menu);
  SceneObject& body = Body(obj);

  SceneObject& title = TopAnchored(body, "Title", {0, -130}, {900, 180});
  OverPicture(AddText(title, "QUORVANE", 140, kCream));
  SceneObject& tagline = TopAnchored(body, "Tagline", {0, -250}, {900, 60});
  OverPicture(AddText(tagline, "pieces of words, falling into place", 40, kCream, true));

  SceneObject& score = TopAnchored(body, "Score", {0, -380}, {520, 130});
  AddImage(score, "panel_dark", 44);
  Label(score, "Caption", "SCORE", kSmallestText, kCream, false, 8)->SetAlignment(engine::Alignment::UpperCenter);
  SceneObject& scoreValue = Stretched(score, "Value", 0);
  // Starts 52 below the panel's top, which leaves the caption its own strip above the number.
  scoreValue.Rect().Stretch({20, 4}, {-20, -52});
  menu->ScoreText = AddText(scoreValue, "0", 64, kCream);

  struct Entry {
    const char* name;
    const char* picture;
    const char* label;
    Vec2 size;
    std::function<void()> onClick;
  };
  engine::Handle<MenuScreenObj> self(menu);
  const std::vector<Entry> entries = {
      {"PlayButton", "button_green", "PLAY", {620, 190}, [self] {
         if (self) self->OnEventPlay();
       }},
      {"DailyButton", "button_orange", DailyChallenge::kOpenCaption, {520, 140}, nullptr},
      {"LevelsButton", "button_blue", "LEVELS", {520, 140}, [] { ShowScreen(ids::kLevelsScreen); }},
      {"ThemesButton", "button_blue", "THEMES", {520, 140}, [] { ShowScreen(ids::kThemesScreen); }},
      {"FreeCoinsButton", "button_orange", "FREE COINS", {520, 140}, [] {
         if (GameManager::instance) GameManager::instance->OnEventShowAwardVideoPopup();
       }},
      {"SettingsButton", "button_blue", "SETTINGS", {520, 140}, [] { PopupManager::Show(ids::kSettingPopup); }},
  };
  // y is the upper edge of the next button, while TopAnchored wants its centre, hence the half
  // height. PLAY, 190 high, is centred at -655; y then drops by 190 + 30 to -780, and the daily
  // button, 140 high, is centred at -850.
  float y = -560;
  for (const Entry& e : entries) {
    SceneObject& b = TopAnchored(body, e.name, {0, y - e.size.y / 2}, e.size);
    // Of these sizes only PLAY is higher than 150, so it alone gets the font size 80.
    AddButton(b, e.picture, e.label, e.size.y > 150 ? 80 : 54, e.onClick);
    // The daily button stays out of the staggered entrance, so the others keep their timing.
    if (e.onClick) menu->_groupButton.push_back(&b);
    y -= e.size.y + 30;
  }
  // Found by the name given in the table, so renaming that entry alone would leave the button
  // without its action.
  if (SceneObject* daily = body.Find("DailyButton")) AttachDailyChallenge(*daily, prefs);
  return menu;
}

}  // namespace game

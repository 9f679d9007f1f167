/*
 * Lays out the settings popup from two tables: toggle rows first, then link buttons below them.
 * Each table entry names a handler of the popup component, and every button in the tables only
 * forwards its press to that handler, so the behaviour stays in the popup. The toggles' pictures
 * start blank here; the popup gets their off and on names, in that order, and a pointer to each
 * picture.
 */
#include "game/app/settings_popup_builder.h"

#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "game/app/kit.h"
#include "game/presentation/ids.h"
#include "game/presentation/popups/popup_manager.h"
#include "game/presentation/popups/setting_popup.h"

namespace game {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using namespace kit;

}  // namespace

void BuildSettings(SceneRefs& refs, PopupManager& popups) {
  constexpr Vec2 size{900, 1320};
  PopupFrame f;
  auto* setting = MakePopup<SettingPopup>(*refs.popupsRoot, "SettingPopup", "SETTINGS", size, f);
  setting->musicSprites = {"icon_music_off", "icon_music_on"};
  setting->soundSprites = {"icon_sound_off", "icon_sound_on"};
  setting->notiSprites = {"icon_notification_off", "icon_notification_on"};
  setting->verbSprites = {"icon_vibration_off", "icon_vibration_on"};
  // Each toggle and link press captures this handle and tests it first, so a press with no popup
  // behind it does nothing.
  engine::Handle<SettingPopup> self(setting);
  struct Toggle {
    const char* name;
    const char* label;
    // The address of the popup's own field, so the loop can store the picture it creates there.
    engine::Image** icon;
    void (SettingPopup::*handler)();
  };
  const std::vector<Toggle> toggles = {
      {"MusicToggle", "Music", &setting->musicIcons, &SettingPopup::OnEventMusic},
      {"SoundToggle", "Sound", &setting->soundIcons, &SettingPopup::OnEventSound},
      {"NotificationToggle", "Notifications", &setting->notiIcons, &SettingPopup::OnEventNoti},
      {"VibrationToggle", "Vibration", &setting->verbIcons, &SettingPopup::OnEventVerb},
  };
  // The top of the first row. Rows are 130 high and step by 160, which leaves gaps of 30; their
  // positions run -295, -455, -615, -775.
  float y = -230;
  for (const Toggle& t : toggles) {
    SceneObject& row = TopAnchored(*f.panel, t.name, {0, y - 65}, {720, 130});
    // Copied out of the entry because the table dies when this function returns, while the press
    // outlives it.
    auto handler = t.handler;
    AddButton(row, "button_blue", "", 0, [self, handler] {
      if (self) (self.Get()->*handler)();
    });
    SceneObject& icon = Centered(row, "Icon", {-270, 0}, {100, 100});
    *t.icon = AddImage(icon, "");
    (*t.icon)->SetPreserveAspect(true);
    SceneObject& label = Stretched(row, "Label");
    // The icon covers 40 to 140 from the row's left edge, so a label starting at 200 clears it by
    // 60.
    label.Rect().Stretch({200, 10}, {-30, -10});
    AddText(label, t.label, 50, Color::White())->SetAlignment(engine::Alignment::MiddleLeft);
    y -= 160;
  }
  struct Link {
    const char* name;
    const char* label;
    Vec2 at;
    void (SettingPopup::*handler)();
  };
  const std::vector<Link> links = {
      {"HelpButton", "HELP", {-185, -1000}, &SettingPopup::OnEventHelp},
      {"LevelsButton", "LEVELS", {185, -1000}, &SettingPopup::OnEventChapter},
      {"HomeButton", "HOME", {-185, -1170}, &SettingPopup::OnEventHome},
      {"RateButton", "RATE", {185, -1170}, &SettingPopup::OnEventRate},
  };
  for (const Link& l : links) {
    SceneObject& b = TopAnchored(*f.panel, l.name, l.at, {340, 130});
    auto handler = l.handler;
    // The screen links close the settings too; help opens over them.
    const bool closes = handler == &SettingPopup::OnEventChapter || handler == &SettingPopup::OnEventHome;
    // The handler runs before the popup hides. HELP and RATE skip the hide.
    AddButton(b, "button_green", l.label, 50, [self, handler, closes] {
      if (!self) return;
      (self.Get()->*handler)();
      if (closes) self->Hide(false);
    });
  }
  CloseButton(*f.panel, size, setting);
  // The play screen's settings button shows the popup by this same id.
  popups.popupInfos.push_back({ids::kSettingPopup, setting});
}

}  // namespace game

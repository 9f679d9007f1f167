/*
 * Draws the four settings of the player record as icons and flips one of them per tap. A toggle
 * changes the record, redraws its icon from the new value and then saves; music and sound call the
 * sound manager last, when the record already holds the new flag. Without a game manager the
 * toggles do nothing.
 */
#include "game/presentation/popups/setting_popup.h"

#include "engine/ui/image.h"
#include "game/core/c_utils.h"
#include "game/play/game_manager.h"
#include "game/presentation/ids.h"
#include "game/presentation/popups/popup_manager.h"
#include "game/presentation/screens/screen_obj_manager.h"
#include "game/presentation/sound/sound_manager.h"

namespace game {

namespace {
// `on` is the setting's state as the player sees it, not a mute flag.
void SetIcon(engine::Image* icon, const std::array<std::string, 2>& sprites, bool on) {
  if (icon) icon->SetPicture(sprites[on ? 1 : 0]);
}
}  // namespace

void SettingPopup::OnShowing(const Data&) {
  GameManager* hub = GameManager::instance;
  if (!hub) return;
  const DataInGame& data = hub->GetDataInGame();
  // Music and sound are stored as mute flags, the other two as on flags, so the first two are
  // inverted: muteMusic true picks element 0.
  SetIcon(musicIcons, musicSprites, !data.muteMusic);
  SetIcon(soundIcons, soundSprites, !data.muteSound);
  SetIcon(notiIcons, notiSprites, data.IsNotiOn);
  SetIcon(verbIcons, verbSprites, data.IsVerbOn);
}

void SettingPopup::OnEventMusic() {
  GameManager* hub = GameManager::instance;
  if (!hub) return;
  DataInGame& data = hub->GetDataInGame();
  data.muteMusic = !data.muteMusic;
  SetIcon(musicIcons, musicSprites, !data.muteMusic);
  hub->SaveData(false);
  // The argument is fixed per button, false for music and true for sound effects; it is not the
  // new mute state.
  if (SoundManager* sound = SoundManager::Find()) sound->MuteSource(false);
}

void SettingPopup::OnEventSound() {
  GameManager* hub = GameManager::instance;
  if (!hub) return;
  DataInGame& data = hub->GetDataInGame();
  data.muteSound = !data.muteSound;
  SetIcon(soundIcons, soundSprites, !data.muteSound);
  hub->SaveData(false);
  if (SoundManager* sound = SoundManager::Find()) sound->MuteSource(true);
}

void SettingPopup::OnEventNoti() {
  GameManager* hub = GameManager::instance;
  if (!hub) return;
  DataInGame& data = hub->GetDataInGame();
  data.IsNotiOn = !data.IsNotiOn;
  SetIcon(notiIcons, notiSprites, data.IsNotiOn);
  hub->SaveData(false);
}

void SettingPopup::OnEventVerb() {
  GameManager* hub = GameManager::instance;
  if (!hub) return;
  DataInGame& data = hub->GetDataInGame();
  data.IsVerbOn = !data.IsVerbOn;
  SetIcon(verbIcons, verbSprites, data.IsVerbOn);
  hub->SaveData(false);
}

void SettingPopup::OnEventHelp() { PopupManager::Show(ids::kHelpPopup); }

void SettingPopup::OnEventChapter() {
  // The header is changed only when there is a game manager; the level screen opens either way.
  if (GameManager::instance) GameManager::instance->ShowHeaderInfor("levels", "");
  if (ScreenObjManager* screens = ScreenObjManager::Instance()) screens->Show(ids::kLevelsScreen);
}

void SettingPopup::OnEventHome() {
  if (ScreenObjManager* screens = ScreenObjManager::Instance()) screens->Show(ids::kMenuScreen);
}

void SettingPopup::OnEventRate() { CUtils::MyRateGame(); }

}  // namespace game

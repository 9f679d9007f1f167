#pragma once
// The settings: four toggles kept in the player record (music, sound effects, the daily
// notification, haptics) and buttons to the help popup, the level chooser, the menu and the rating.
#include <array>
#include <string>

#include "game/presentation/popups/popup.h"

namespace engine {
class Image;
}

namespace game {

class SettingPopup : public Popup {
 public:
  // Element 0 shows the setting off, element 1 on.
  std::array<std::string, 2> soundSprites;
  std::array<std::string, 2> musicSprites;
  std::array<std::string, 2> notiSprites;
  std::array<std::string, 2> verbSprites;
  engine::Image* musicIcons = nullptr;
  engine::Image* soundIcons = nullptr;
  engine::Image* notiIcons = nullptr;
  engine::Image* verbIcons = nullptr;

  void OnShowing(const Data& inData) override;
  void OnEventMusic();
  void OnEventSound();
  void OnEventNoti();
  void OnEventVerb();
  void OnEventHelp();
  void OnEventChapter();
  void OnEventHome();
  void OnEventRate();
};

// Help ("help") and free coins ("awardvideo"): their content and buttons come with the scene.
class HelpPopup : public Popup {};
class RewardPopup : public Popup {};

}  // namespace game

#pragma once
// The ids of the screens and popups. The screen manager and the popup manager find them by these
// strings, the scene builders register them under them, and scripted runs read them back from the
// automation state, so the strings never change. Every layer from presentation up may include it.
namespace game::ids {

// Screens, for ScreenObjManager::Show. The menu is the home screen: the back key quits there.
inline constexpr const char* kMenuScreen = "menu";
inline constexpr const char* kGameScreen = "game";
inline constexpr const char* kLevelsScreen = "levels";
inline constexpr const char* kThemesScreen = "themes";

// Popups, for PopupManager::Show.
inline constexpr const char* kWinPopup = "win";
inline constexpr const char* kHelpPopup = "help";
inline constexpr const char* kFreeCoinsPopup = "awardvideo";
inline constexpr const char* kSettingPopup = "setting";
inline constexpr const char* kExtraWordPopup = "extraword";
inline constexpr const char* kGiftPopup = "gift";

}  // namespace game::ids

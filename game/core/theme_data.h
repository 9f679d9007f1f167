#pragma once
// A background theme: its picture, the level that unlocks it and its position in the theme list
// (set by the theme screen when it builds its tiles).
#include <string>

namespace game {

struct ThemeData {
  std::string theme;  // picture path, relative to the data folder
  int levelRequestUnlockTheme = 10;
  int position = 0;
};

}  // namespace game

#pragma once
// Pictures loaded from the asset folder, kept as surfaces for every renderer to make textures
// from. Names: "coin" or "coin.png" are pictures/coin.png; a name with a folder is relative to
// the asset folder. The asset folder is the application's data folder unless set.
#include <SDL2/SDL.h>

#include <string>

#include "engine/math/vec.h"

namespace engine {

class PictureLibrary {
 public:
  // Null when the picture cannot be loaded (logged once per name). Owned by the library.
  static SDL_Surface* Get(const std::string& name);
  static Vec2 Size(const std::string& name);
  static std::string PathOf(const std::string& name);
  static void SetAssetDir(std::string dir);
  static void Clear();
};

}  // namespace engine

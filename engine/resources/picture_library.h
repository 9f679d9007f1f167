#pragma once
// Pictures loaded from the asset folder, kept as surfaces for every renderer to make textures
// from. Names: "coin" or "coin.png" are pictures/coin.png; a name with a folder is relative to
// the asset folder. The asset folder is the one set here, or else the one the running application
// gave (SetApplicationAssetDir, called by the application only).
//
// A picture can be asked for ahead (Prefetch): it loads on a thread of its own while the caller
// goes on, and Get takes what that load gave, waiting for it if need be. Any thread may call.
#include <SDL2/SDL.h>

#include <string>

#include "engine/math/vec.h"

namespace engine {

class PictureLibrary {
 public:
  // Null when the picture cannot be loaded (logged once per name). Owned by the library.
  static SDL_Surface* Get(const std::string& name);
  // Starts loading the picture on another thread, unless it is loaded, loading or failed. For the
  // few large pictures a caller knows it is about to draw (a background), not for every one.
  static void Prefetch(const std::string& name);
  static Vec2 Size(const std::string& name);
  static std::string PathOf(const std::string& name);
  static void SetAssetDir(std::string dir);
  static void SetApplicationAssetDir(std::string dir);
  // Drops every picture; a load asked for ahead is waited for and dropped too.
  static void Clear();
};

}  // namespace engine

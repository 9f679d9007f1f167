#pragma once
// Pictures loaded from the asset folder, kept premultiplied as the raster draws them and shared by
// every renderer (a renderer's cache holds the very bitmap, not a copy of it). Names: "coin" or
// "coin.png" are pictures/coin.png; a name with a folder is relative to the asset folder. The
// asset folder is the one set here, or else the one the running application gave
// (SetApplicationAssetDir, called by the application only).
//
// A picture is read from its packed form when there is one ("coin.qpx" for "coin.png", what the
// build generates: see packed_picture.h), whose bands are decompressed side by side, each on a
// thread of its own, straight into the bitmap kept; else from the PNG file of its name.
//
// A picture can be asked for ahead (Prefetch): it loads on a thread of its own while the caller
// goes on, and Get takes what that load gave, waiting for it if need be. Any thread may call.
#include <memory>
#include <string>

#include "engine/math/vec.h"
#include "engine/resources/bitmap.h"

namespace engine {

class PictureLibrary {
 public:
  // Null when the picture cannot be loaded (logged once per name). The library keeps its own
  // reference until Clear; a holder's stays valid after it.
  static std::shared_ptr<const Bitmap> Get(const std::string& name);
  // Starts loading the picture on another thread, unless it is loaded, loading or failed. For the
  // few large pictures a caller knows it is about to draw (a background), not for every one.
  static void Prefetch(const std::string& name);
  // Whether the picture was asked for ahead and its load is still under way (Get would wait).
  static bool StillLoading(const std::string& name);
  static Vec2 Size(const std::string& name);
  static std::string PathOf(const std::string& name);
  static void SetAssetDir(std::string dir);
  static void SetApplicationAssetDir(std::string dir);
  // Drops every picture; a load asked for ahead is waited for and dropped too.
  static void Clear();
};

}  // namespace engine

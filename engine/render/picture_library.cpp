/*
 * Loads pictures by name on first request and keeps them as ARGB8888 surfaces under one mutex.
 * Names that failed are kept as well, so a missing file is neither read nor logged again until
 * Clear.
 */
#include "engine/render/picture_library.h"

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "engine/log/log.h"
#include "engine/platform/application.h"

namespace engine {
namespace {

struct Library {
  std::mutex mutex;
  std::string assetDir;
  std::map<std::string, SDL_Surface*> surfaces;
  std::set<std::string> failed;
  ~Library() {
    for (auto& [name, s] : surfaces) SDL_FreeSurface(s);
  }
};

Library& Lib() {
  static Library lib;
  return lib;
}

}  // namespace

// Takes no lock, because Get calls it with the mutex held and a second lock on the same thread
// would deadlock. A name such as "ui/coin" keeps its folder and gains only the extension.
std::string PictureLibrary::PathOf(const std::string& name) {
  namespace fs = std::filesystem;
  std::string dir = Lib().assetDir;
  if (dir.empty())
    if (auto* app = Application::Instance()) dir = app->DataPath();
  fs::path rel(name);
  if (!rel.has_parent_path()) rel = fs::path("pictures") / rel;
  if (!rel.has_extension()) rel += ".png";
  return (fs::path(dir) / rel).string();
}

SDL_Surface* PictureLibrary::Get(const std::string& name) {
  if (name.empty()) return nullptr;
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  // Keyed by the name as given, so "coin" and "coin.png" hold a surface each.
  if (auto it = lib.surfaces.find(name); it != lib.surfaces.end()) return it->second;
  if (lib.failed.count(name)) return nullptr;
  const std::string path = PathOf(name);
  SDL_Surface* loaded = IMG_Load(path.c_str());
  SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!s) {
    Log::Warning("cannot load picture " + path + ": " + SDL_GetError());
    lib.failed.insert(name);
    return nullptr;
  }
  lib.surfaces[name] = s;
  return s;
}

Vec2 PictureLibrary::Size(const std::string& name) {
  SDL_Surface* s = Get(name);
  return s ? Vec2{static_cast<float>(s->w), static_cast<float>(s->h)} : Vec2{};
}

// The inner scope releases the mutex before Clear takes it again. Clearing makes names load afresh
// from the new folder.
void PictureLibrary::SetAssetDir(std::string dir) {
  {
    std::lock_guard lock(Lib().mutex);
    Lib().assetDir = std::move(dir);
  }
  Clear();
}

// Surfaces handed out by Get are freed here and must no longer be used.
void PictureLibrary::Clear() {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  for (auto& [name, s] : lib.surfaces) SDL_FreeSurface(s);
  lib.surfaces.clear();
  lib.failed.clear();
}

}  // namespace engine

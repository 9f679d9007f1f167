#include "engine/resources/picture_library.h"

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/log/log.h"

namespace engine {
namespace {

// What one picture's load gave: the surface, or null and why.
struct Loaded {
  SDL_Surface* surface = nullptr;
  std::string error;
};

Loaded Load(const std::string& path) {
  Loaded out;
  SDL_Surface* read = IMG_Load(path.c_str());
  out.surface = read ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (read) SDL_FreeSurface(read);
  if (!out.surface) out.error = SDL_GetError();
  return out;
}

struct Library {
  std::mutex mutex;
  std::string assetDir;
  // The running application's asset folder, used while no folder of its own is set.
  std::string applicationAssetDir;
  std::map<std::string, SDL_Surface*> surfaces;
  std::set<std::string> failed;
  // Loads asked for ahead, each on a thread of its own, with the path they read.
  std::map<std::string, std::pair<std::string, std::future<Loaded>>> ahead;

  ~Library() {
    DropAhead();
    for (auto& [name, s] : surfaces) SDL_FreeSurface(s);
  }

  void DropAhead() {
    for (auto& [name, load] : ahead)
      if (SDL_Surface* s = load.second.get().surface) SDL_FreeSurface(s);
    ahead.clear();
  }

  // Keeps what a load gave, or logs why it failed.
  SDL_Surface* Keep(const std::string& name, const std::string& path, Loaded loaded) {
    if (!loaded.surface) {
      Log::Warning("cannot load picture " + path + ": " + loaded.error);
      failed.insert(name);
      return nullptr;
    }
    surfaces[name] = loaded.surface;
    return loaded.surface;
  }

  std::string PathOf(const std::string& name) const {
    namespace fs = std::filesystem;
    std::string dir = assetDir;
    if (dir.empty()) dir = applicationAssetDir;
    fs::path rel(name);
    if (!rel.has_parent_path()) rel = fs::path("pictures") / rel;
    if (!rel.has_extension()) rel += ".png";
    return (fs::path(dir) / rel).string();
  }
};

Library& Lib() {
  static Library lib;
  return lib;
}

}  // namespace

std::string PictureLibrary::PathOf(const std::string& name) {
  std::lock_guard lock(Lib().mutex);
  return Lib().PathOf(name);
}

SDL_Surface* PictureLibrary::Get(const std::string& name) {
  if (name.empty()) return nullptr;
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  if (auto it = lib.surfaces.find(name); it != lib.surfaces.end()) return it->second;
  if (lib.failed.count(name)) return nullptr;
  if (auto it = lib.ahead.find(name); it != lib.ahead.end()) {
    // Asked for ahead: what that load gives (waiting for it if it is still under way).
    const std::string path = std::move(it->second.first);
    Loaded loaded = it->second.second.get();
    lib.ahead.erase(it);
    return lib.Keep(name, path, std::move(loaded));
  }
  const std::string path = lib.PathOf(name);
  return lib.Keep(name, path, Load(path));
}

void PictureLibrary::Prefetch(const std::string& name) {
  if (name.empty()) return;
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  if (lib.surfaces.count(name) || lib.failed.count(name) || lib.ahead.count(name)) return;
  std::string path = lib.PathOf(name);
  try {
    auto load = std::async(std::launch::async, [path] {
      Loaded loaded = Load(path);
      SDL_TLSCleanup();  // SDL's per-thread error text, freed here rather than at thread exit
      return loaded;
    });
    lib.ahead.emplace(name, std::make_pair(std::move(path), std::move(load)));
  } catch (const std::system_error&) {
    // No thread to spare: Get loads it when it is needed.
  }
}

Vec2 PictureLibrary::Size(const std::string& name) {
  SDL_Surface* s = Get(name);
  return s ? Vec2{static_cast<float>(s->w), static_cast<float>(s->h)} : Vec2{};
}

void PictureLibrary::SetAssetDir(std::string dir) {
  {
    std::lock_guard lock(Lib().mutex);
    Lib().assetDir = std::move(dir);
  }
  Clear();
}

void PictureLibrary::SetApplicationAssetDir(std::string dir) {
  std::lock_guard lock(Lib().mutex);
  Lib().applicationAssetDir = std::move(dir);
}

void PictureLibrary::Clear() {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  // Loads asked for ahead are waited for: the application stops the image library next.
  lib.DropAhead();
  for (auto& [name, s] : lib.surfaces) SDL_FreeSurface(s);
  lib.surfaces.clear();
  lib.failed.clear();
}

}  // namespace engine

#include "engine/render/picture_library.h"

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <set>

#include "engine/log/log.h"
#include "engine/platform/application.h"

namespace engine {
namespace {

// A decoded picture, or why it could not be (SDL's error is per thread).
struct Decoded {
  SDL_Surface* surface = nullptr;
  std::string error;
};

Decoded Decode(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  return {s, s ? std::string() : std::string(SDL_GetError())};
}

// Files this large take milliseconds to decode; smaller ones are not worth a thread.
constexpr std::uintmax_t kPrefetchBytes = 32 * 1024;

struct Library {
  std::mutex mutex;
  std::string assetDir;
  std::map<std::string, SDL_Surface*> surfaces;
  std::map<std::string, std::future<Decoded>> pending;
  std::set<std::string> failed, small;
  void DropPending() {
    for (auto& [name, f] : pending)
      if (SDL_Surface* s = f.get().surface) SDL_FreeSurface(s);
    pending.clear();
  }
  ~Library() {
    DropPending();
    for (auto& [name, s] : surfaces) SDL_FreeSurface(s);
  }
};

Library& Lib() {
  static Library lib;
  return lib;
}

}  // namespace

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
  if (auto it = lib.surfaces.find(name); it != lib.surfaces.end()) return it->second;
  if (lib.failed.count(name)) return nullptr;
  const std::string path = PathOf(name);
  Decoded d;
  if (auto it = lib.pending.find(name); it != lib.pending.end()) {
    d = it->second.get();
    lib.pending.erase(it);
  } else {
    d = Decode(path);
  }
  if (!d.surface) {
    Log::Warning("cannot load picture " + path + ": " + d.error);
    lib.failed.insert(name);
    return nullptr;
  }
  lib.surfaces[name] = d.surface;
  return d.surface;
}

void PictureLibrary::Prefetch(const std::string& name) {
  if (name.empty()) return;
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  if (lib.surfaces.count(name) || lib.failed.count(name) || lib.small.count(name) || lib.pending.count(name)) return;
  std::string path = PathOf(name);
  std::error_code ec;
  const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
  if (ec || bytes < kPrefetchBytes) {
    lib.small.insert(name);  // Get loads it (or logs why not) when it is drawn
    return;
  }
  // The loader's one-time set-up happens here, not on two threads at once.
  IMG_Init(IMG_INIT_PNG);
  lib.pending.emplace(name, std::async(std::launch::async, [path = std::move(path)] { return Decode(path); }));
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

void PictureLibrary::Clear() {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  lib.DropPending();
  for (auto& [name, s] : lib.surfaces) SDL_FreeSurface(s);
  lib.surfaces.clear();
  lib.failed.clear();
  lib.small.clear();
}

}  // namespace engine

#include "engine/resources/picture_library.h"

#include <SDL2/SDL_image.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

#include "engine/log/log.h"
#include "engine/resources/packed_picture.h"

namespace engine {
namespace {

// What one picture's load gave: the bitmap, or null and why.
struct Loaded {
  std::shared_ptr<const Bitmap> bitmap;
  std::string error;
};

Loaded Failed(std::string why) {
  Loaded out;
  out.error = std::move(why);
  return out;
}

// A PNG file (a picture added by hand; the build packs its own), or why not (SDL_image keeps its
// error text per thread).
Loaded LoadPng(const std::string& path) {
  SDL_Surface* read = IMG_Load(path.c_str());
  Bitmap b = Bitmap::FromSurface(read);
  Loaded out;
  if (b.Empty()) out.error = read ? "unreadable pixel format" : SDL_GetError();
  else out.bitmap = std::make_shared<const Bitmap>(std::move(b));
  if (read) SDL_FreeSurface(read);
  return out;
}

// A packed picture: its bands decompressed straight into the bitmap's rows, every band but the
// first on a thread of its own, the first on this one.
Loaded LoadPacked(const std::string& path) {
  std::vector<unsigned char> file;
  {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) return Failed("cannot read " + path);
    file.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(file.data()), size)) return Failed("cannot read " + path);
  }
  packed_picture::Header header;
  std::string error;
  if (!packed_picture::ReadHeader(file, header, error)) return Failed(error + ": " + path);
  auto whole = std::make_shared<Bitmap>();
  whole->width = header.width;
  whole->height = header.height;
  whole->pixels.resize(static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height));
  auto decode = [&](std::size_t i) {
    std::string why;
    std::uint32_t* rows = whole->pixels.data() + static_cast<std::ptrdiff_t>(header.bands[i].firstRow) * header.width;
    packed_picture::DecodeBand(file, header, i, rows, why);
    return why;
  };
  std::vector<std::future<std::string>> others;
  for (std::size_t i = 1; i < header.bands.size(); ++i) {
    try {
      others.push_back(std::async(std::launch::async, decode, i));
    } catch (const std::system_error&) {
      others.push_back(std::async(std::launch::deferred, decode, i));  // no thread to spare
    }
  }
  error = decode(0);
  for (auto& f : others) {
    std::string why = f.get();
    if (error.empty()) error = std::move(why);
  }
  if (!error.empty()) return Failed(error + ": " + path);
  whole->Finish(header.opaque);
  return Loaded{std::move(whole), {}};
}

// The packed form where there is one (what the build writes), else the PNG file of that name.
Loaded Load(const std::string& path) {
  std::filesystem::path packed(path);
  packed.replace_extension(packed_picture::kExtension);
  std::error_code ec;
  if (std::filesystem::exists(packed, ec)) return LoadPacked(packed.string());
  return LoadPng(path);
}

struct Library {
  std::mutex mutex;
  std::string assetDir;
  // The running application's asset folder, used while no folder of its own is set.
  std::string applicationAssetDir;
  std::map<std::string, std::shared_ptr<const Bitmap>> pictures;
  std::set<std::string> failed;
  // Loads asked for ahead, each on a thread of its own, with the path they read.
  std::map<std::string, std::pair<std::string, std::future<Loaded>>> ahead;

  ~Library() { DropAhead(); }

  void DropAhead() {
    for (auto& [name, load] : ahead) load.second.wait();
    ahead.clear();
  }

  // Keeps what a load gave, or logs why it failed.
  std::shared_ptr<const Bitmap> Keep(const std::string& name, const std::string& path, Loaded loaded) {
    if (!loaded.bitmap) {
      Log::Warning("cannot load picture " + path + ": " + loaded.error);
      failed.insert(name);
      return nullptr;
    }
    pictures[name] = loaded.bitmap;
    return loaded.bitmap;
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

std::shared_ptr<const Bitmap> PictureLibrary::Get(const std::string& name) {
  if (name.empty()) return nullptr;
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  if (auto it = lib.pictures.find(name); it != lib.pictures.end()) return it->second;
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
  if (lib.pictures.count(name) || lib.failed.count(name) || lib.ahead.count(name)) return;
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

bool PictureLibrary::StillLoading(const std::string& name) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  const auto it = lib.ahead.find(name);
  return it != lib.ahead.end() && it->second.second.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

Vec2 PictureLibrary::Size(const std::string& name) {
  const auto b = Get(name);
  return b ? Vec2{static_cast<float>(b->width), static_cast<float>(b->height)} : Vec2{};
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
  lib.pictures.clear();
  lib.failed.clear();
}

}  // namespace engine

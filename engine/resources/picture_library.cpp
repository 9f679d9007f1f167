#include "engine/resources/picture_library.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

#include "engine/log/log.h"

namespace engine {
namespace {

// What one picture's load gave: the bitmap, or null and why.
struct Loaded {
  std::shared_ptr<const Bitmap> bitmap;
  std::string error;
};

// One file decoded into a bitmap, or why not (SDL_image keeps its error text per thread).
Loaded Decode(const std::string& path) {
  Loaded out;
  SDL_Surface* read = IMG_Load(path.c_str());
  Bitmap b = Bitmap::FromSurface(read);
  if (b.Empty()) out.error = read ? "unreadable pixel format" : SDL_GetError();
  else out.bitmap = std::make_shared<const Bitmap>(std::move(b));
  if (read) SDL_FreeSurface(read);
  return out;
}

// The band files of a picture stored in bands ("bg.0.png", "bg.1.png"... for "bg.png"), in order;
// none when it is not.
std::vector<std::string> BandsOf(const std::string& path) {
  namespace fs = std::filesystem;
  std::vector<std::string> bands;
  const fs::path p(path);
  std::error_code ec;
  for (int i = 0;; ++i) {
    fs::path band = p.parent_path() / (p.stem().string() + "." + std::to_string(i) + p.extension().string());
    if (!fs::exists(band, ec)) break;
    bands.push_back(band.string());
  }
  return bands;
}

// A PNG file's width and height from its header; false when it is not a PNG.
bool PngSize(const std::string& path, int& width, int& height) {
  unsigned char head[24];
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(head, kSignature, sizeof kSignature) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  auto be32 = [&](int at) {
    return static_cast<int>(std::uint32_t{head[at]} << 24 | std::uint32_t{head[at + 1]} << 16 |
                            std::uint32_t{head[at + 2]} << 8 | head[at + 3]);
  };
  width = be32(16);
  height = be32(20);
  return width > 0 && height > 0;
}

Loaded Load(const std::string& path) {
  std::error_code ec;
  std::vector<std::string> bands;
  if (!std::filesystem::exists(path, ec)) bands = BandsOf(path);
  if (bands.empty()) return Decode(path);  // IMG_Load says why when the file is missing
  // The whole picture is made at once from the bands' headers, and each band decoded straight
  // into its rows: every band but the first on a thread of its own, the first on this one.
  Loaded out;
  std::vector<int> firstRow;
  int width = 0, height = 0;
  for (const std::string& band : bands) {
    int w = 0, h = 0;
    if (!PngSize(band, w, h) || (width != 0 && w != width)) {
      out.error = "its bands are not PNG pictures all as wide: " + band;
      return out;
    }
    width = w;
    firstRow.push_back(height);
    height += h;
  }
  // A damaged header must not ask for more than any picture of the game could be.
  constexpr long long kMostPixels = 1LL << 26;
  if (static_cast<long long>(width) * height > kMostPixels) {
    out.error = "its bands add up to more pixels than a picture may have";
    return out;
  }
  auto whole = std::make_shared<Bitmap>();
  whole->width = width;
  whole->height = height;
  whole->pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  struct Band {
    std::string error;
    bool opaque = true;
  };
  auto decode = [whole, &bands, &firstRow](std::size_t i) {
    Band b;
    SDL_Surface* read = IMG_Load(bands[i].c_str());
    const int rows = (i + 1 < firstRow.size() ? firstRow[i + 1] : whole->height) - firstRow[i];
    std::uint32_t* into = whole->pixels.data() + static_cast<std::ptrdiff_t>(firstRow[i]) * whole->width;
    if (!read) b.error = SDL_GetError();
    else if (read->w != whole->width || read->h != rows || !Bitmap::ReadSurface(read, into))
      b.error = "a band that does not match its header: " + bands[i];
    else
      b.opaque = std::all_of(into, into + static_cast<std::ptrdiff_t>(rows) * whole->width,
                             [](std::uint32_t p) { return p >> 24 == 255; });
    if (read) SDL_FreeSurface(read);
    return b;
  };
  std::vector<std::future<Band>> others;
  for (std::size_t i = 1; i < bands.size(); ++i) {
    auto task = [decode, i] {
      Band b = decode(i);
      SDL_TLSCleanup();  // SDL's per-thread error text, freed here rather than at thread exit
      return b;
    };
    try {
      others.push_back(std::async(std::launch::async, task));
    } catch (const std::system_error&) {
      others.push_back(std::async(std::launch::deferred, task));  // no thread to spare
    }
  }
  std::vector<Band> done;
  done.push_back(decode(0));
  for (auto& f : others) done.push_back(f.get());
  bool opaque = true;
  for (const Band& b : done) {
    if (!b.error.empty()) {
      out.error = b.error;
      return out;
    }
    opaque = opaque && b.opaque;
  }
  whole->Finish(opaque);
  out.bitmap = std::move(whole);
  return out;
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
      SDL_TLSCleanup();
      return loaded;
    });
    lib.ahead.emplace(name, std::make_pair(std::move(path), std::move(load)));
  } catch (const std::system_error&) {
    // No thread to spare: Get loads it when it is needed.
  }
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

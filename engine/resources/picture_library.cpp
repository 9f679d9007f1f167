#include "engine/resources/picture_library.h"

#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

#include "engine/log/log.h"
#include "engine/resources/png_reader.h"

namespace engine {
namespace {

// What one picture's load gave: the bitmap, or null and why.
struct Loaded {
  std::shared_ptr<const Bitmap> bitmap;
  std::string error;
};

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

// A picture from its file, or from its bands. The whole bitmap is made at once from the headers,
// and each band decoded straight into its rows: every band but the first on a thread of its own,
// the first on this one.
Loaded Load(const std::string& path) {
  std::error_code ec;
  std::vector<std::string> files;
  if (!std::filesystem::exists(path, ec)) files = BandsOf(path);
  const bool banded = !files.empty();
  if (!banded) files.push_back(path);  // the reader says why when it is missing
  auto where = [&](std::size_t i) { return banded ? ": " + files[i] : std::string(); };
  Loaded out;
  std::vector<PngReader> readers(files.size());
  std::vector<int> firstRow;
  int width = 0, height = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!readers[i].Open(files[i])) {
      out.error = readers[i].Error() + where(i);
      return out;
    }
    if (width != 0 && readers[i].Width() != width) {
      out.error = "its bands are not all as wide" + where(i);
      return out;
    }
    width = readers[i].Width();
    firstRow.push_back(height);
    height += readers[i].Height();
  }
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
  auto decode = [&](std::size_t i) {
    Band b;
    std::uint32_t* into = whole->pixels.data() + static_cast<std::ptrdiff_t>(firstRow[i]) * width;
    if (!readers[i].ReadInto(into, b.opaque)) b.error = readers[i].Error() + where(i);
    return b;
  };
  std::vector<std::future<Band>> others;
  for (std::size_t i = 1; i < files.size(); ++i) {
    try {
      others.push_back(std::async(std::launch::async, decode, i));
    } catch (const std::system_error&) {
      others.push_back(std::async(std::launch::deferred, decode, i));  // no thread to spare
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
    auto load = std::async(std::launch::async, [path] { return Load(path); });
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

/*
 * Builds an ordered list of candidate folders and settles on the first that passes the content
 * check. Each folder is recorded as it is tested, so a failed search can be turned into a message
 * that lists them.
 */
#include "game/app/asset_folder.h"

#include <algorithm>

namespace game {

namespace fs = std::filesystem;

namespace {

bool HoldsAssets(const fs::path& folder) {
  // The error_code overloads turn an unreadable path into a plain false, where the others would
  // throw and end the search.
  std::error_code ec;
  return fs::is_regular_file(folder / "scene" / "game.json", ec) && fs::is_directory(folder / "pictures", ec);
}

}  // namespace

std::vector<std::string> DefaultAssetFolders(const fs::path& exe) {
  std::vector<std::string> folders;
  auto add = [&](const fs::path& folder) {
    if (std::find(folders.begin(), folders.end(), folder.string()) == folders.end()) folders.push_back(folder.string());
  };
  if (!exe.empty()) {
    add(exe.parent_path() / "assets");
    // Normalising folds ".." in the text alone, so add can recognise a folder already listed under
    // the same spelling.
    add((exe.parent_path() / QRV_BIN_TO_ASSETS).lexically_normal());
  }
  add(QRV_INSTALLED_ASSET_DIR);
  return folders;
}

AssetSearch FindAssetDir(const std::string& given, const fs::path& exe) {
  AssetSearch search;
  for (const std::string& folder : given.empty() ? DefaultAssetFolders(exe) : std::vector<std::string>{given}) {
    search.tried.push_back(folder);
    if (HoldsAssets(folder)) {
      search.found = folder;
      break;
    }
  }
  return search;
}

fs::path RunningBinary() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // An empty path makes DefaultAssetFolders leave out both folders derived from the binary.
  return ec ? fs::path() : exe;
}

std::string NoAssetsMessage(const AssetSearch& search) {
  std::string message = "cannot find the game's assets (pictures, sounds, levels); looked in:\n";
  for (const std::string& folder : search.tried) message += "  " + folder + "\n";
  message +=
      "Install the game with 'cmake --install', or start it with --assets DIR, DIR being the folder that holds "
      "scene/game.json and pictures/ (in a build folder: its assets/ folder).\n";
  return message;
}

}  // namespace game

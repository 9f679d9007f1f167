#pragma once
// Finds the folder of the game's shipped data (pictures, sounds, levels, tables). main() calls it
// before the application opens; it reads the file system only.
#include <filesystem>
#include <string>
#include <vector>

namespace game {

struct AssetSearch {
  std::string found;               // empty when no folder holds the assets
  std::vector<std::string> tried;  // every folder looked at, in order
};

// The first folder that holds the assets (the scene tables and the pictures): `given` (--assets)
// when set, and then only it. Otherwise, from the binary's real location
// `exe` (links resolved): "assets" beside it (a build folder), the installed folder relative to it
// (an install that was moved), then the installed folder of the prefix it was built for.
AssetSearch FindAssetDir(const std::string& given, const std::filesystem::path& exe);
// The folders FindAssetDir looks in without --assets, in order.
std::vector<std::string> DefaultAssetFolders(const std::filesystem::path& exe);
// The running binary's real location (/proc/self/exe), or empty when it cannot be read.
std::filesystem::path RunningBinary();
// What to tell a player when the search found nothing: the folders tried and how to point at them.
std::string NoAssetsMessage(const AssetSearch& search);

}  // namespace game

#include "game/app/game_app.h"

#include <filesystem>

#include "engine/platform/application.h"

namespace game {

std::string DefaultAssetDir(const char* argv0) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (argv0) {
    const fs::path beside = fs::absolute(argv0, ec).parent_path() / "assets";
    if (!ec && fs::is_directory(beside, ec)) return beside.string();
  }
  return QRV_DEFAULT_ASSET_DIR;
}

void BuildGame(engine::Application& app) {
  app.GetScene().Build([&] { app.GetScene().CreateObject("Game"); });
}

}  // namespace game

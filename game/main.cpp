// Quorvane: the game binary. See README.md for how to start it.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "game/app/asset_folder.h"
#include "game/app/game_app.h"

namespace {

// Prints to standard output, as help was asked for; main sends the usage text to standard error
// when the options are wrong.
void PrintHelp(const std::vector<std::string>& assetFolders) {
  std::fputs(engine::AppUsage(), stdout);
  std::puts("\nAssets, unless --assets is given: the first of these folders that holds them");
  for (const std::string& folder : assetFolders) std::printf("  %s\n", folder.c_str());
  std::puts(
      "\nKeys:\n"
      "  Escape  back: closes the open popup or leaves the screen; on the menu, quits\n"
      "  k       saves a picture of the screen as screen-N.png in the folder above the data folder\n"
      "          (N is the first number not yet taken)");
}

// The window carries the game's icon (drawn at build time with the other pictures).
void SetWindowIcon(SDL_Window* window, const std::string& assetDir) {
  const std::string path = assetDir + "/pictures/app_icon.png";
  if (SDL_Surface* icon = IMG_Load(path.c_str())) {
    // SDL keeps its own copy of the icon, so the surface can be freed at once.
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  } else {
    // A missing icon is only worth a warning; the game starts without it.
    engine::Log::Warning("cannot read the window icon " + path + ": " + IMG_GetError());
  }
}

}  // namespace

// Each startup step needs the one before it: options, asset folder, application, game, then the
// main loop. The exit code is 2 for bad options, 1 when the assets are not found or the
// application does not open, 0 after help or version, and otherwise whatever Run returns.
int main(int argc, char** argv) {
  engine::AppOptions options;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (auto error = engine::ParseAppOptions(args, options)) {
    std::fprintf(stderr, "quorvane: %s\n%s", error->c_str(), engine::AppUsage());
    return 2;
  }
  // Help and version are answered before the asset search, so they work on a machine without the
  // assets. Help wins when both are given.
  if (options.help) {
    PrintHelp(game::DefaultAssetFolders(game::RunningBinary()));
    return 0;
  }
  if (options.version) {
    // QRV_VERSION has to be a string literal macro, because it is joined to the text at compile
    // time.
    std::puts("quorvane " QRV_VERSION);
    return 0;
  }
  const game::AssetSearch assets = game::FindAssetDir(options.assetDir, game::RunningBinary());
  if (assets.found.empty()) {
    const std::string message = game::NoAssetsMessage(assets);
    std::fprintf(stderr, "quorvane: %s", message.c_str());
    // No window exists yet, so the message box has no parent. A headless run gets the message on
    // standard error alone.
    if (!options.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quorvane", message.c_str(), nullptr);
    return 1;
  }
  // The folder that was found replaces the requested one before the application is built from
  // these options; the icon path below uses it too.
  options.assetDir = assets.found;

  engine::Application app(options);
  std::string error;
  if (!app.Open(error)) {
    std::fprintf(stderr, "quorvane: %s\n", error.c_str());
    // A player who started the game from a menu sees no terminal; tell them in a window too.
    if (app.AnotherInstanceRunning() && !options.headless)
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Quorvane", error.c_str(), nullptr);
    return 1;
  }
  // The application can be open without a window, and then there is nothing to put an icon on.
  if (app.Window()) SetWindowIcon(app.Window(), options.assetDir);
  // The game is built only once Open has succeeded, and before Run takes over.
  game::BuildGame(app);
  return app.Run();
}

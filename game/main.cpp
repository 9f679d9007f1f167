// Quorvane: the game binary. See README.md for how to start it.
#include <SDL2/SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "game/app/game_app.h"

int main(int argc, char** argv) {
  engine::AppOptions options;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (auto error = engine::ParseAppOptions(args, options)) {
    std::fprintf(stderr, "quorvane: %s\n%s", error->c_str(), engine::AppUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(engine::AppUsage(), stdout);
    return 0;
  }
  if (options.assetDir.empty()) options.assetDir = game::DefaultAssetDir(argc > 0 ? argv[0] : nullptr);

  engine::Application app(options);
  std::string error;
  if (!app.Open(error)) {
    std::fprintf(stderr, "quorvane: %s\n", error.c_str());
    // A player who started the game from a menu sees no terminal; tell them in a window too.
    if (app.AnotherInstanceRunning() && !options.headless)
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Quorvane", error.c_str(), nullptr);
    return 1;
  }
  game::BuildGame(app);
  return app.Run();
}

// Quorvane: the game binary. See README.md for how to start it.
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
    return 1;
  }
  game::BuildGame(app);
  return app.Run();
}

#pragma once
// Builds the game into an application's scene: every object, component and setting of the scene.
#include <string>

namespace engine {
class Application;
}

namespace game {

// The folder of the game's shipped data: --assets, else "assets" beside the binary, else the
// build's asset folder.
std::string DefaultAssetDir(const char* argv0);

void BuildGame(engine::Application& app);

}  // namespace game

#pragma once
// The advertising SDK the network handlers talk to: the simulated network of the platform layer,
// one per scene, kept as a scene system so it outlives every component that uses it. The game
// makes it with the application's overlay, so interstitials and videos appear full-window;
// without one, a handler finds a default network with no overlay (shows close by themselves).
#include <memory>

#include "engine/platform/ad_network.h"
#include "engine/scene/scene.h"

namespace engine {
class Application;
}

namespace game::MyScript {

class AdvertisingSdk : public engine::SceneSystem {
 public:
  explicit AdvertisingSdk(engine::AdScreenInfo screen = {}, engine::AdSimulationSettings settings = {});

  engine::AdNetwork& Network() { return *network_; }

  // Adds the SDK to the application's scene: its screen, and its overlay (in the game's colours)
  // as the presenter, and the fill delay --ad-fill-seconds asked for.
  static AdvertisingSdk& Install(engine::Application& app);
  // The scene's SDK, added with the defaults when it has none.
  static AdvertisingSdk& Of(engine::Scene& scene);

 private:
  std::unique_ptr<engine::AdNetwork> network_;
};

}  // namespace game::MyScript

/*
 * Runs opening and closing as tasks posted to the network, with either a presenter's overlay or a
 * simulated duration between them. Without a presenter, the outcome is fetched before either task
 * is posted.
 */
#include "engine/platform/full_screen_ad_show.h"

#include <atomic>

#include "engine/platform/ad_simulator.h"

namespace engine {

void StartFullScreenAdShow(const std::shared_ptr<AdSimulator>& network, AdFormat format,
                           const std::string& unitId, std::function<void()> opening,
                           std::function<void(bool watchedToEnd)> closing) {
  // The callbacks hold the network weakly, so a waiting overlay does not keep it alive; if it is
  // gone by then, closing never runs.
  std::weak_ptr<AdSimulator> weakNetwork = network;
  if (auto presenter = network->Presenter()) {
    network->Post(0.0, [weakNetwork, presenter, format, unitId, opening, closing] {
      opening();
      auto finishedOnce = std::make_shared<std::atomic<bool>>(false);
      presenter->PresentAd(format, unitId, [weakNetwork, finishedOnce, closing](bool watched) {
        // Only the first report of the end counts, even if two threads report at once.
        if (finishedOnce->exchange(true)) return;
        // Back onto the network's thread, whichever thread the overlay closed on.
        if (auto live = weakNetwork.lock()) live->Post(0.0, [closing, watched] { closing(watched); });
      });
    });
    return;
  }
  const AdShowOutcome outcome = network->NextShow(format);
  network->Post(0.0, std::move(opening));
  network->Post(*outcome.durationSeconds,
                [closing = std::move(closing), watched = outcome.watchedToEnd] { closing(watched); });
}

}  // namespace engine

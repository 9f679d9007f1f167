#pragma once
// The show sequence shared by interstitials and videos: `opening` on the network's thread, then
// the overlay (the presenter when one is set, else a simulated wait), then `closing(watched)`.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/ad_types.h"

namespace engine {

class AdSimulator;

void StartFullScreenAdShow(const std::shared_ptr<AdSimulator>& network, AdFormat format,
                           const std::string& unitId, std::function<void()> opening,
                           std::function<void(bool watchedToEnd)> closing);

}  // namespace engine

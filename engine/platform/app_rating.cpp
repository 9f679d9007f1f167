/*
 * Counts rating requests and logs when the platform cannot show one.
 */
#include "engine/platform/app_rating.h"

#include "engine/log/log.h"

namespace engine {

void AppRating::Show() {
  ++shows_;
  if (!canShow_) Log::Info("[AppRating] no in-app rating on this platform");
}

}  // namespace engine

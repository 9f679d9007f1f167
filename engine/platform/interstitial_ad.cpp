/*
 * Drives an interstitial through load, show and close over a state shared with the tasks it
 * starts. Load passes the state to the simulator, Show uses up the loaded flag and queues the
 * opening and closing tasks, and each task checks the destroyed flag before raising its event.
 * Destroy sets that flag first, so later tasks raise nothing.
 */
#include "engine/platform/interstitial_ad.h"

#include <mutex>

#include "engine/log/log.h"
#include "engine/platform/ad_simulator.h"
#include "engine/platform/full_screen_ad_show.h"

namespace engine {

struct InterstitialAd::State {
  std::mutex mutex;
  bool loaded = false;
  bool destroyed = false;
  AdSignal<> loadedEvent;
  AdSignal<std::string> failedEvent;
  AdSignal<> openingEvent;
  AdSignal<> closedEvent;

  bool Destroyed() {
    std::lock_guard lock(mutex);
    return destroyed;
  }
};

InterstitialAd::InterstitialAd(std::shared_ptr<AdSimulator> network, std::string unitId)
    : network_(std::move(network)), unitId_(std::move(unitId)), state_(std::make_shared<State>()) {}

InterstitialAd::~InterstitialAd() { Destroy(); }

void InterstitialAd::Load(const AdRequest& request) {
  if (state_->Destroyed()) return;
  network_->SimulateLoad(AdFormat::Interstitial, unitId_, request, state_, &State::destroyed);
}

void InterstitialAd::Show() {
  {
    std::lock_guard lock(state_->mutex);
    if (state_->destroyed) return;
    if (!state_->loaded) {
      Log::Warning("[AdNetwork] interstitial show ignored: nothing loaded");
      return;
    }
    // Cleared under the same lock as the check, so of two simultaneous calls only one starts a
    // show.
    state_->loaded = false;  // one load, one show
  }
  // The lambdas own the state, not the ad, so they can run after the ad is gone.
  auto opening = [state = state_] {
    if (!state->Destroyed()) state->openingEvent.Raise();
  };
  auto closing = [state = state_](bool) {
    if (!state->Destroyed()) state->closedEvent.Raise();
  };
  StartFullScreenAdShow(network_, AdFormat::Interstitial, unitId_, opening, closing);
}

void InterstitialAd::Destroy() {
  {
    std::lock_guard lock(state_->mutex);
    if (state_->destroyed) return;
    state_->destroyed = true;
    state_->loaded = false;
  }
  // Done without the mutex: clearing may wait for a handler that itself calls IsLoaded or Show,
  // which lock it.
  state_->loadedEvent.Clear();
  state_->failedEvent.Clear();
  state_->openingEvent.Clear();
  state_->closedEvent.Clear();
}

bool InterstitialAd::IsLoaded() const {
  std::lock_guard lock(state_->mutex);
  return state_->loaded;
}

bool InterstitialAd::IsDestroyed() const { return state_->Destroyed(); }

AdSignal<>& InterstitialAd::Loaded() { return state_->loadedEvent; }
AdSignal<std::string>& InterstitialAd::FailedToLoad() { return state_->failedEvent; }
AdSignal<>& InterstitialAd::Opening() { return state_->openingEvent; }
AdSignal<>& InterstitialAd::Closed() { return state_->closedEvent; }

}  // namespace engine

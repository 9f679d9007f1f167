/*
 * Runs a rewarded video through load, show, reward and close, and takes a unit id with each load.
 * Its state is shared with the tasks in flight, which check released before raising events. The
 * destructor sets released and then clears the handlers, so a show still waiting to close ends
 * without a reward or a closed event.
 */
#include "engine/platform/rewarded_video_ad.h"

#include <mutex>

#include "engine/log/log.h"
#include "engine/platform/ad_simulator.h"
#include "engine/platform/full_screen_ad_show.h"

namespace engine {

struct RewardedVideoAd::State {
  std::mutex mutex;
  bool loaded = false;
  bool released = false;  // the network went away
  std::string unitId;
  AdSignal<> loadedEvent;
  AdSignal<std::string> failedEvent;
  AdSignal<> openingEvent;
  AdSignal<std::string, double> rewardedEvent;
  AdSignal<> closedEvent;

  // Locks the mutex, so it must not be called while holding it.
  bool Released() {
    std::lock_guard lock(mutex);
    return released;
  }
};

RewardedVideoAd::RewardedVideoAd(std::shared_ptr<AdSimulator> network)
    : network_(std::move(network)), state_(std::make_shared<State>()) {}

RewardedVideoAd::~RewardedVideoAd() {
  {
    std::lock_guard lock(state_->mutex);
    state_->released = true;
  }
  // Outside the lock, since a handler still running may call IsLoaded, which needs the mutex.
  state_->loadedEvent.Clear();
  state_->failedEvent.Clear();
  state_->openingEvent.Clear();
  state_->rewardedEvent.Clear();
  state_->closedEvent.Clear();
}

void RewardedVideoAd::Load(const AdRequest& request, const std::string& unitId) {
  {
    std::lock_guard lock(state_->mutex);
    // Remembered for Show, which takes no id of its own; the latest Load call wins.
    state_->unitId = unitId;
  }
  network_->SimulateLoad(AdFormat::RewardedVideo, unitId, request, state_, &State::released);
}

void RewardedVideoAd::Show() {
  std::string unitId;
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->loaded) {
      Log::Warning("[AdNetwork] rewarded video show ignored: nothing loaded");
      return;
    }
    state_->loaded = false;
    // Copied out so that the show starts with the mutex released.
    unitId = state_->unitId;
  }
  auto opening = [state = state_] {
    if (!state->Released()) state->openingEvent.Raise();
  };
  // Type and amount are copied when Show is called, so later settings changes do not affect a
  // running show.
  auto closing = [state = state_, type = network_->Settings().rewardType,
                  amount = network_->Settings().rewardAmount](bool watchedToEnd) {
    if (state->Released()) return;
    // The reward comes only for a video watched to the end, and always before closed.
    if (watchedToEnd) state->rewardedEvent.Raise(type, amount);
    state->closedEvent.Raise();
  };
  StartFullScreenAdShow(network_, AdFormat::RewardedVideo, unitId, opening, closing);
}

bool RewardedVideoAd::IsLoaded() const {
  std::lock_guard lock(state_->mutex);
  return state_->loaded;
}

AdSignal<>& RewardedVideoAd::Loaded() { return state_->loadedEvent; }
AdSignal<std::string>& RewardedVideoAd::FailedToLoad() { return state_->failedEvent; }
AdSignal<>& RewardedVideoAd::Opening() { return state_->openingEvent; }
AdSignal<std::string, double>& RewardedVideoAd::Rewarded() { return state_->rewardedEvent; }
AdSignal<>& RewardedVideoAd::Closed() { return state_->closedEvent; }

}  // namespace engine

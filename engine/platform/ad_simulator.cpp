/*
 * Runs posted closures one at a time on its own thread and hands out the scripted or default
 * outcomes of loads and shows. Post inserts into a sorted queue; Run waits for the front item,
 * takes it out and calls it unlocked. CatchUp and WaitUntilIdle sleep on the same condition
 * variable until the queue has got far enough. Shutdown sets stopping_, which ends the loop and
 * releases both waits.
 */
#include "engine/platform/ad_simulator.h"

#include <algorithm>

#include "engine/log/log.h"

namespace engine {

AdSimulator::AdSimulator(AdScreenInfo screen, AdSimulationSettings settings)
    : settings_(settings), screen_(screen) {
  // Started in the body, when every member the loop uses has been constructed.
  thread_ = std::thread([this] { Run(); });
  threadId_ = thread_.get_id();
  TimeSource::Follow(this);
}

AdSimulator::~AdSimulator() {
  // Does nothing more if Shutdown was already called: the thread is then no longer joinable.
  Shutdown();
  TimeSource::Unfollow(this);
}

void AdSimulator::Shutdown() {
  std::vector<Work> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(queue_);
  }
  changed_.notify_all();
  if (thread_.joinable()) {
    if (OnEventThread()) {
      thread_.detach();  // shut down from a handler: the loop ends when the handler returns
    } else {
      thread_.join();
    }
  }
  // `dropped` goes out of scope here, outside the lock: its closures may own advert objects.
}

void AdSimulator::Post(double simulatedSeconds, std::function<void()> work) {
  // Negative values count as zero. A 0.5 s delay at a time scale of 0.01 falls due after 5 ms.
  const auto delay = std::chrono::duration<double>(std::max(0.0, simulatedSeconds) *
                                                   std::max(0.0, settings_.timeScale));
  const auto due = TimeSource::Now() + std::chrono::duration_cast<std::chrono::nanoseconds>(delay);
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    Work item{due, nextSequence_++, std::move(work)};
    // Sequence numbers only grow, so a new item lands behind those with the same due time.
    auto at = std::upper_bound(queue_.begin(), queue_.end(), item, [](const Work& a, const Work& b) {
      return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    queue_.insert(at, std::move(item));
  }
  changed_.notify_all();
}

bool AdSimulator::WaitUntilIdle(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, limit, [this] { return stopping_ || (queue_.empty() && !running_); });
}

void AdSimulator::Run() {
  std::unique_lock lock(mutex_);
  // Each wait goes back to the top, because meanwhile the loop may have been stopped or an earlier
  // item put in front.
  for (;;) {
    if (stopping_) return;
    if (queue_.empty()) {
      changed_.wait(lock);
      continue;
    }
    const auto due = queue_.front().due;
    if (TimeSource::Driven()) {
      // No timed wait here: real time says nothing about a driven clock, so only CatchUp, by
      // setting releasedUpTo_, lets an item through.
      if (!releasedUpTo_ || *releasedUpTo_ < due) {
        changed_.wait(lock);
        continue;
      }
    } else if (TimeSource::Now() < due) {
      changed_.wait_until(lock, due);
      continue;
    }
    // Taken out before unlocking, since the work may post and shift the queue. running_ tells
    // waiters that an empty queue is not yet idle.
    Work item = std::move(queue_.front());
    queue_.erase(queue_.begin());
    running_ = true;
    lock.unlock();
    item.run();  // never under our lock: handlers may call back into the network
    // Destroys the closure while still unlocked, as what it captured may call back into the
    // simulator when released.
    item.run = nullptr;
    lock.lock();
    running_ = false;
    changed_.notify_all();
  }
}

void AdSimulator::CatchUp(TimeSource::SteadyPoint now) {
  std::unique_lock lock(mutex_);
  releasedUpTo_ = now;
  changed_.notify_all();
  // Work due exactly at now is included. The wait releases the mutex, which the event thread needs
  // to make progress.
  const bool done = changed_.wait_for(lock, TimeSource::kCatchUpLimit, [&] {
    return stopping_ || (!running_ && (queue_.empty() || queue_.front().due > now));
  });
  // Closes the gate again, so work posted later stays put until the next CatchUp.
  releasedUpTo_.reset();
  if (!done) Log::Error("AdSimulator: the network's work due by now did not finish in time");
}

void AdSimulator::Initialize(const std::string& appId) {
  std::lock_guard lock(mutex_);
  initialized_ = true;
  appId_ = appId;
}

bool AdSimulator::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

std::string AdSimulator::AppId() const {
  std::lock_guard lock(mutex_);
  return appId_;
}

void AdSimulator::SetScreen(AdScreenInfo screen) {
  std::lock_guard lock(mutex_);
  screen_ = screen;
}

AdScreenInfo AdSimulator::Screen() const {
  std::lock_guard lock(mutex_);
  return screen_;
}

void AdSimulator::ScriptLoad(AdFormat format, AdLoadOutcome outcome) {
  std::lock_guard lock(mutex_);
  loadScript_[format].push_back(std::move(outcome));
}

void AdSimulator::ScriptShow(AdFormat format, AdShowOutcome outcome) {
  std::lock_guard lock(mutex_);
  showScript_[format].push_back(outcome);
}

// Before Initialize a load fails with no delay and leaves the script untouched for later loads.
// The delay is always set on return, which SimulateLoad relies on when it dereferences it.
AdLoadOutcome AdSimulator::NextLoad(AdFormat format) {
  std::lock_guard lock(mutex_);
  AdLoadOutcome outcome;
  if (!initialized_) {
    outcome = AdLoadOutcome::Fail("ad network not initialized", 0.0);
  } else if (auto& script = loadScript_[format]; !script.empty()) {
    outcome = std::move(script.front());
    script.pop_front();
  }
  if (!outcome.delaySeconds) outcome.delaySeconds = settings_.fillDelaySeconds;
  return outcome;
}

AdShowOutcome AdSimulator::NextShow(AdFormat format) {
  std::lock_guard lock(mutex_);
  AdShowOutcome outcome;
  if (auto& script = showScript_[format]; !script.empty()) {
    outcome = script.front();
    script.pop_front();
  }
  if (!outcome.durationSeconds) outcome.durationSeconds = settings_.showSeconds;
  return outcome;
}

void AdSimulator::Record(AdFormat format, const std::string& unitId, const AdRequest& request) {
  std::lock_guard lock(mutex_);
  requests_.push_back({format, unitId, request});
}

std::vector<RecordedAdRequest> AdSimulator::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void AdSimulator::SetPresenter(std::shared_ptr<AdOverlayPresenter> presenter) {
  std::lock_guard lock(mutex_);
  presenter_ = std::move(presenter);
}

// Returns a shared pointer, so the caller's presenter stays alive even if SetPresenter replaces it
// meanwhile.
std::shared_ptr<AdOverlayPresenter> AdSimulator::Presenter() const {
  std::lock_guard lock(mutex_);
  return presenter_;
}

}  // namespace engine

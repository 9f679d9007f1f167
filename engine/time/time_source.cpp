/*
 * Serves steady and wall time from the system clocks, or from two fixed origins plus one shared
 * nanosecond counter while a Driver exists. Advance moves the counter, then calls each registered
 * follower in turn on its own thread. Pause is the follower for worker threads: its Wait and
 * CatchUp hand control back and forth through flags guarded by the worker's mutex, so one Advance
 * covers the worker's due round.
 */
#include "engine/time/time_source.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <ctime>
#include <vector>

#include "engine/log/log.h"

namespace engine {

namespace {

struct Shared {
  std::atomic<bool> driven{false};
  std::atomic<long long> drivenNanos{0};
  // Written before `driven` is set, read only while it is.
  TimeSource::SteadyPoint steadyOrigin{};
  TimeSource::WallPoint wallOrigin{};
  std::mutex followersMutex;  // held while followers catch up
  std::vector<TimeSource::Follower*> followers;
};

Shared& State() {
  static Shared shared;
  return shared;
}

TimeSource::WallPoint NoonToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  local.tm_hour = 12;
  local.tm_min = 0;
  local.tm_sec = 0;
  // A negative value makes mktime work out whether daylight saving applies at noon, which can
  // differ from now on a changeover day.
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}  // namespace

bool TimeSource::Driven() { return State().driven.load(std::memory_order_acquire); }

TimeSource::SteadyPoint TimeSource::Now() {
  Shared& s = State();
  if (!Driven()) return std::chrono::steady_clock::now();
  return s.steadyOrigin + std::chrono::nanoseconds(s.drivenNanos.load());
}

TimeSource::WallPoint TimeSource::WallNow() {
  Shared& s = State();
  if (!Driven()) return std::chrono::system_clock::now();
  return s.wallOrigin +
         std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(s.drivenNanos.load()));
}

void TimeSource::Follow(Follower* follower) {
  Shared& s = State();
  std::lock_guard lock(s.followersMutex);
  s.followers.push_back(follower);
}

void TimeSource::Unfollow(Follower* follower) {
  Shared& s = State();
  std::lock_guard lock(s.followersMutex);
  std::erase(s.followers, follower);
}

TimeSource::Driver::Driver() {
  Shared& s = State();
  assert(!Driven() && "one driver at a time");
  s.steadyOrigin = std::chrono::steady_clock::now();
  s.wallOrigin = NoonToday();
  s.drivenNanos = 0;
  // Set last, with release order, so a thread that sees the flag through the acquire load in
  // Driven also sees both origins and the zeroed counter.
  s.driven.store(true, std::memory_order_release);
}

TimeSource::Driver::~Driver() {
  Shared& s = State();
  // Waits for any catching up in progress, so the clock does not switch back in the middle of it.
  std::lock_guard lock(s.followersMutex);
  s.driven.store(false, std::memory_order_release);
}

void TimeSource::Driver::Advance(double seconds) {
  Shared& s = State();
  // Zero or negative seconds leave the clock where it is, yet the followers are still caught up
  // below.
  if (seconds > 0) s.drivenNanos += std::llround(seconds * 1e9);
  // Held through every CatchUp, so a worker that calls Follow or Unfollow during its round blocks
  // the Advance waiting for it.
  std::lock_guard lock(s.followersMutex);
  const SteadyPoint now = Now();
  for (Follower* follower : s.followers) follower->CatchUp(now);
}

// --- Pause

TimeSource::Pause::Pause(std::mutex& mutex, std::condition_variable& wake) : mutex_(mutex), wake_(wake) {
  Follow(this);
}

TimeSource::Pause::~Pause() { Unfollow(this); }

void TimeSource::Pause::Arm() {
  from_ = Now();
  armed_ = true;
}

bool TimeSource::Pause::Wait(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds period,
                             const std::function<bool()>& stop) {
  if (!Driven()) return wake_.wait_for(lock, period, stop);
  due_ = from_ + period;
  waiting_ = true;
  // Wakes a CatchUp that is waiting for this worker to arrive.
  wake_.notify_all();
  wake_.wait(lock, [&] { return stop() || (releasing_ && released_ >= due_); });
  waiting_ = false;
  // Counts the next period from the time released, not from the due time. With a period of 1 s due
  // at 1 s, an Advance to 2.5 s runs one round and the next is due at 3.5 s.
  from_ = released_;
  stopped_ = stop();
  wake_.notify_all();
  return stopped_;
}

void TimeSource::Pause::CatchUp(SteadyPoint now) {
  // Locked after the followers' mutex, so a thread holding the worker's mutex must not call
  // Follow, Unfollow or Advance.
  std::unique_lock lock(mutex_);
  // A worker just started may not have reached its first wait yet (a loaded machine can take a
  // while to run a new thread): its first round is still owed to the Advance that reaches it.
  if (armed_ && !waiting_ && !stopped_ &&
      !wake_.wait_for(lock, kCatchUpLimit, [&] { return waiting_ || stopped_; })) {
    Log::Error("TimeSource: a worker did not reach its wait in time");
    return;
  }
  if (!waiting_ || stopped_ || due_ > now) return;
  releasing_ = true;
  released_ = now;
  wake_.notify_all();
  // Done once the worker has left this wait and entered the next one (or stopped).
  const bool done = wake_.wait_for(lock, kCatchUpLimit, [&] { return stopped_ || (waiting_ && due_ > now); });
  releasing_ = false;
  if (!done) Log::Error("TimeSource: a worker did not finish its round in time");
}

}  // namespace engine

// The driven clock: timers on other threads do their work exactly when an advance reaches it, and
// the advance returns with that work done, however long real time stands between advances.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/platform/ad_simulator.h"
#include "engine/time/time_source.h"

namespace {

using engine::TimeSource;
using namespace std::chrono_literals;

TEST(TimeSource, ADrivenClockMovesOnlyByWhatIsAdvancedAndStartsAtNoonToday) {
  std::optional<TimeSource::Driver> driver(std::in_place);
  const auto steady = TimeSource::Now();
  const auto wall = TimeSource::WallNow();
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(TimeSource::Now(), steady);
  EXPECT_EQ(TimeSource::WallNow(), wall);
  const std::time_t at = std::chrono::system_clock::to_time_t(wall);
  std::tm local{};
  localtime_r(&at, &local);
  EXPECT_EQ(local.tm_hour, 12);
  EXPECT_EQ(local.tm_min, 0);
  driver->Advance(1.5);
  EXPECT_EQ(TimeSource::Now() - steady, 1500ms);
  EXPECT_EQ(TimeSource::WallNow() - wall, 1500ms);
  driver.reset();
  EXPECT_FALSE(TimeSource::Driven());
  EXPECT_NEAR(std::chrono::duration<double>(std::chrono::system_clock::now() - TimeSource::WallNow()).count(), 0, 1);
}

TEST(TimeSource, AdvertNetworkWorkRunsWithinTheAdvanceThatReachesIt) {
  TimeSource::Driver driver;
  engine::AdSimulator network({}, {});
  std::mutex mutex;
  std::vector<int> ran;
  const auto record = [&](int n) {
    std::lock_guard lock(mutex);
    ran.push_back(n);
  };
  network.Post(0.1, [&] {
    record(1);
    network.Post(0.0, [&] { record(2); });  // posted by work: runs in the same advance
  });
  network.Post(0.0, [&] { record(0); });
  std::this_thread::sleep_for(200ms);  // real time past the delay moves nothing
  {
    std::lock_guard lock(mutex);
    EXPECT_TRUE(ran.empty());
  }
  driver.Advance(0.05);
  {
    std::lock_guard lock(mutex);
    EXPECT_EQ(ran, std::vector<int>{0});
  }
  driver.Advance(0.05);
  std::lock_guard lock(mutex);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

// A worker that counts its rounds, a tenth of a second apart, as the store's retry worker does.
struct Worker {
  std::mutex mutex;
  std::condition_variable wake;
  TimeSource::Pause pause{mutex, wake};
  int rounds = 0;
  bool stopping = false;
  std::thread thread;

  // `lateBy`: the new thread is slow to run, as on a loaded machine.
  void Start(std::chrono::milliseconds lateBy = 0ms) {
    pause.Arm();
    thread = std::thread([this, lateBy] {
      std::this_thread::sleep_for(lateBy);
      std::unique_lock lock(mutex);
      while (!pause.Wait(lock, 100ms, [this] { return stopping; })) ++rounds;
    });
  }
  int Rounds() {
    std::lock_guard lock(mutex);
    return rounds;
  }
  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    thread.join();
  }
};

TEST(TimeSource, AWorkersPauseEndsWhenAnAdvancePassesItAndTheAdvanceWaitsForItsRound) {
  TimeSource::Driver driver;
  Worker worker;
  worker.Start();
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(worker.Rounds(), 0);
  driver.Advance(0.09);
  EXPECT_EQ(worker.Rounds(), 0);
  driver.Advance(0.02);
  EXPECT_EQ(worker.Rounds(), 1);
  for (int i = 0; i < 30; ++i) driver.Advance(0.01);  // three more periods, in steps
  EXPECT_EQ(worker.Rounds(), 4);
}

TEST(TimeSource, AWorkerSlowToStartStillHasItsRoundInTheAdvanceThatReachesIt) {
  TimeSource::Driver driver;
  Worker worker;
  worker.Start(300ms);
  driver.Advance(0.05);
  EXPECT_EQ(worker.Rounds(), 0);
  driver.Advance(0.06);
  EXPECT_EQ(worker.Rounds(), 1);
}

TEST(TimeSource, WithoutADriverAWorkersPauseIsRealTime) {
  Worker worker;
  worker.Start();
  const auto start = std::chrono::steady_clock::now();
  while (worker.Rounds() == 0 && std::chrono::steady_clock::now() - start < 5s) std::this_thread::sleep_for(20ms);
  EXPECT_EQ(worker.Rounds(), 1);
}

}  // namespace

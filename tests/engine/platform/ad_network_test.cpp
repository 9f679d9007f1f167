/*
 * Drives a simulated advert network through banners, interstitials and rewarded videos, and checks
 * which events reach the handlers, in what order and off which thread. A typical test subscribes
 * handlers that write into an EventLog, scripts outcomes, calls Load or Show, and then blocks in
 * WaitUntilIdle before it compares the log. The wait matters because events are raised on another
 * thread, so a log read earlier could still be incomplete. Scripted outcomes have to be queued
 * before the Load or Show that uses them. The later tests cover destruction, an outside presenter,
 * request contents and banner sizes.
 */
#include "engine/platform/ad_network.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;
using engine::AdFormat;
using engine::AdLoadOutcome;
using engine::AdNetwork;
using engine::AdSize;

// Collects event names and the threads they were raised on.
class EventLog {
 public:
  // Runs inside event handlers on the network thread while the test thread may be reading, so both
  // vectors change under one lock and stay equal in length.
  void Add(std::string name) {
    std::lock_guard lock(mutex_);
    names_.push_back(std::move(name));
    threads_.push_back(std::this_thread::get_id());
  }
  // Returns a copy made under the lock, so the caller can compare or poll it while further events
  // are being added.
  std::vector<std::string> Names() const {
    std::lock_guard lock(mutex_);
    return names_;
  }
  // Also true for an empty log, so it proves something only next to a check of Names.
  bool AllOffThread(std::thread::id caller) const {
    std::lock_guard lock(mutex_);
    for (auto id : threads_) {
      if (id == caller) return false;
    }
    return true;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> names_;
  std::vector<std::thread::id> threads_;
};

// Delays are multiplied by 0.001, so a scripted 500.0 lasts half a second of real time. The reward
// set here is what the tests expect back as "rewarded:coins:10".
engine::AdSimulationSettings FastSettings() {
  engine::AdSimulationSettings settings;
  settings.timeScale = 0.001;
  settings.rewardType = "coins";
  settings.rewardAmount = 10;
  return settings;
}

// The handlers keep a reference to the log, so it has to live for as long as events can still be
// delivered.
void Track(engine::InterstitialAd& ad, EventLog& log) {
  ad.Loaded().Subscribe([&] { log.Add("loaded"); });
  ad.FailedToLoad().Subscribe([&](const std::string& m) { log.Add("failed:" + m); });
  ad.Opening().Subscribe([&] { log.Add("opening"); });
  ad.Closed().Subscribe([&] { log.Add("closed"); });
}

// Returns the tokens in subscription order, which a braced list guarantees: 0 loaded, 1 failed, 2
// opening, 3 rewarded, 4 closed. UnsubscribedVideoHandlersAreNotCalled relies on these positions.
std::vector<int> Track(engine::RewardedVideoAd& video, EventLog& log) {
  return {video.Loaded().Subscribe([&] { log.Add("loaded"); }),
          video.FailedToLoad().Subscribe([&](const std::string& m) { log.Add("failed:" + m); }),
          video.Opening().Subscribe([&] { log.Add("opening"); }),
          video.Rewarded().Subscribe([&](const std::string& type, double amount) {
            // The cast turns 10.0 into "10"; std::to_string on the double itself would give
            // "10.000000".
            log.Add("rewarded:" + type + ":" + std::to_string(static_cast<int>(amount)));
          }),
          video.Closed().Subscribe([&] { log.Add("closed"); })};
}

class AdNetworkTest : public ::testing::Test {
 protected:
  // Initialises the network for each test, since loads on an uninitialised one fail. Tests that
  // need the state before Initialize, or their own network lifetime, use plain TEST instead.
  AdNetworkTest() : network(engine::AdScreenInfo{1080, 1920, 480}, FastSettings()) {
    network.Initialize("app-test");
  }
  AdNetwork network;
  EventLog log;
};

TEST_F(AdNetworkTest, LoadAndShowRaiseEveryEventInOrderOffTheCallersThread) {
  auto interstitial = network.CreateInterstitial("unit-i");
  Track(*interstitial, log);
  interstitial->Load({});
  ASSERT_TRUE(network.WaitUntilIdle());
  ASSERT_TRUE(interstitial->IsLoaded());
  interstitial->Show();
  ASSERT_TRUE(network.WaitUntilIdle());
  EXPECT_FALSE(interstitial->IsLoaded());  // a shown advert must be loaded again
  // Has to come before the next Load, while nothing is loaded. Were it not ignored, a second
  // "opening" and "closed" would stand in the log before the last "loaded".
  interstitial->Show();                     // ignored: nothing loaded
  interstitial->Load({});                   // the same object loads again after closing
  ASSERT_TRUE(network.WaitUntilIdle());

  auto& video = network.RewardedVideo();
  // The video gets its own log, so its events can't mix with the interstitial's and each order is
  // checked alone.
  EventLog videoLog;
  Track(video, videoLog);
  video.Load({}, "unit-r");
  ASSERT_TRUE(network.WaitUntilIdle());
  video.Show();
  ASSERT_TRUE(network.WaitUntilIdle());

  EXPECT_EQ(log.Names(), (std::vector<std::string>{"loaded", "opening", "closed", "loaded"}));
  EXPECT_EQ(videoLog.Names(),
            (std::vector<std::string>{"loaded", "opening", "rewarded:coins:10", "closed"}));
  EXPECT_TRUE(log.AllOffThread(std::this_thread::get_id()));
  EXPECT_TRUE(videoLog.AllOffThread(std::this_thread::get_id()));
}

TEST_F(AdNetworkTest, ScriptedOutcomesReachEachFormatInTheirOrder) {
  auto banner = network.CreateBanner("unit-b", AdSize::Banner, engine::AdPosition::Bottom);
  auto interstitial = network.CreateInterstitial("unit-i");
  EventLog bannerLog, videoLog;
  banner->Loaded().Subscribe([&] { bannerLog.Add("loaded"); });
  banner->FailedToLoad().Subscribe([&](const std::string& m) { bannerLog.Add("failed:" + m); });
  Track(*interstitial, log);
  Track(network.RewardedVideo(), videoLog);

  // Each round is awaited, so every format meets its scripted outcomes in script order.
  network.ScriptNextLoad(AdFormat::Banner, AdLoadOutcome::Fail("No fill"));
  // Outcomes queue up per format: the banner fails in round one and fills in round two, whatever
  // is scripted for the other formats.
  network.ScriptNextLoad(AdFormat::Banner, AdLoadOutcome::Fill());
  network.ScriptNextLoad(AdFormat::Interstitial, AdLoadOutcome::Fail("Network error"));
  network.ScriptNextLoad(AdFormat::RewardedVideo, AdLoadOutcome::Fail(""));
  // In the second round the interstitial and the video have used up their single scripted failure,
  // so they fall back to the default outcome, which is a successful load.
  for (int i = 0; i < 2; ++i) {
    banner->Load({});
    interstitial->Load({});
    network.RewardedVideo().Load({}, "unit-r");
    ASSERT_TRUE(network.WaitUntilIdle());
  }
  EXPECT_EQ(bannerLog.Names(), (std::vector<std::string>{"failed:No fill", "loaded"}));
  EXPECT_EQ(log.Names(), (std::vector<std::string>{"failed:Network error", "loaded"}));
  EXPECT_EQ(videoLog.Names(), (std::vector<std::string>{"failed:", "loaded"}));
  // The banner is drawn as soon as it has loaded, with no call to show it, and Hide takes it off
  // again.
  EXPECT_TRUE(banner->IsDrawn());
  banner->Hide();
  EXPECT_FALSE(banner->IsDrawn());
}

// Three loads overlap without a wait between them, so their events are sorted by when they fall
// due, not by when they were asked for.
TEST_F(AdNetworkTest, EventsFollowDueTimeThenRequestOrder) {
  auto slow = network.CreateInterstitial("slow");
  auto quick = network.CreateInterstitial("quick");
  EventLog order;
  slow->Loaded().Subscribe([&] { order.Add("slow"); });
  quick->Loaded().Subscribe([&] { order.Add("quick"); });
  quick->FailedToLoad().Subscribe([&](const std::string&) { order.Add("quick-failed"); });
  // Scripts of one format are shared by its adverts and taken in the order of the Load calls: slow
  // takes the 200.0, the first quick load the fill at 0.0 and the second the failure at 0.0.
  network.ScriptNextLoad(AdFormat::Interstitial, AdLoadOutcome::Fill(200.0));  // 0.2 s scaled
  network.ScriptNextLoad(AdFormat::Interstitial, AdLoadOutcome::Fill(0.0));
  network.ScriptNextLoad(AdFormat::Interstitial, AdLoadOutcome::Fail("x", 0.0));
  slow->Load({});
  quick->Load({});
  // Both quick loads have no delay, so the request order decides between them and "quick" precedes
  // "quick-failed".
  quick->Load({});
  ASSERT_TRUE(network.WaitUntilIdle());
  EXPECT_EQ(order.Names(), (std::vector<std::string>{"quick", "quick-failed", "slow"}));
}

TEST_F(AdNetworkTest, LateEventsAfterDestroyReachNoHandler) {
  auto interstitial = network.CreateInterstitial("unit-i");
  auto banner = network.CreateBanner("unit-b", AdSize::Banner, engine::AdPosition::Top);
  Track(*interstitial, log);
  banner->Loaded().Subscribe([&] { log.Add("banner"); });
  // The delay of 10.0 is 10 ms of real time, meant to keep both loads pending while the adverts
  // are destroyed below.
  network.ScriptNextLoad(AdFormat::Interstitial, AdLoadOutcome::Fill(10.0));
  network.ScriptNextLoad(AdFormat::Banner, AdLoadOutcome::Fill(10.0));
  interstitial->Load({});
  banner->Load({});
  interstitial->Destroy();
  banner.reset();  // destruction destroys too; the pending event outlives the object
  // Waits until the late events have had their turn; checking the log sooner would pass even if
  // they were still to come.
  ASSERT_TRUE(network.WaitUntilIdle());
  EXPECT_TRUE(log.Names().empty());

  // Destroyed mid-show: the pending closed is dropped; calls after destroy are ignored.
  auto shown = network.CreateInterstitial("unit-s");
  Track(*shown, log);
  shown->Load({});
  ASSERT_TRUE(network.WaitUntilIdle());
  network.ScriptNextShow(AdFormat::Interstitial, {true, 500.0});  // open for 0.5 s
  // The log is polled next because WaitUntilIdle would also wait for the close, and the advert has
  // to be destroyed while it is still open.
  shown->Show();
  while (log.Names().size() < 2) std::this_thread::sleep_for(1ms);  // loaded, opening
  shown->Destroy();
  shown->Load({});
  ASSERT_TRUE(network.WaitUntilIdle());
  EXPECT_EQ(log.Names(), (std::vector<std::string>{"loaded", "opening"}));
}

TEST_F(AdNetworkTest, DestroyWaitsForAHandlerRunningOnTheNetworkThread) {
  auto interstitial = network.CreateInterstitial("unit-i");
  // Atomic because the handler sets them on the network thread while the test thread reads them.
  std::atomic<bool> entered{false}, finished{false};
  interstitial->Loaded().Subscribe([&] {
    entered = true;
    std::this_thread::sleep_for(30ms);
    finished = true;
  });
  interstitial->Load({});
  while (!entered) std::this_thread::sleep_for(1ms);
  // The handler has set entered but still sleeps for up to 30 ms. If Destroy returned without
  // waiting for it, finished would most likely still be false. The wait is what lets a caller free
  // whatever its handlers refer to once Destroy returns.
  interstitial->Destroy();
  EXPECT_TRUE(finished);  // no handler of a destroyed object is still running after Destroy
  ASSERT_TRUE(network.WaitUntilIdle());
}

// The counterpart of the test before: Destroy called from a handler must not wait for that same
// handler, or the network thread would block itself for good.
TEST_F(AdNetworkTest, HandlersMayUnsubscribeAndDestroyFromInsideAnEvent) {
  auto interstitial = network.CreateInterstitial("unit-i");
  int token = 0;
  int calls = 0;
  // The token is captured by reference because Subscribe returns it only after the handler has
  // been made. It is set well before the first Load can raise the event.
  token = interstitial->Loaded().Subscribe([&] {
    ++calls;
    interstitial->Loaded().Unsubscribe(token);
  });
  interstitial->Closed().Subscribe([&] { interstitial->Destroy(); });
  interstitial->Load({});
  ASSERT_TRUE(network.WaitUntilIdle());
  interstitial->Show();
  ASSERT_TRUE(network.WaitUntilIdle());
  EXPECT_TRUE(interstitial->IsDestroyed());
  // A load after Destroy raises nothing, so calls stays at 1.
  interstitial->Load({});
  ASSERT_TRUE(network.WaitUntilIdle());
  EXPECT_EQ(calls, 1);
}

// Stands in for the UI overlay: records what it was asked to show and closes when told.
class ScriptedPresenter : public engine::AdOverlayPresenter {
 public:
  // Keeps the callback and returns without calling it, so the advert stays open until the test
  // calls Finish.
  void PresentAd(AdFormat format, const std::string& unitId,
                 std::function<void(bool)> finished) override {
    std::lock_guard lock(mutex);
    shown.emplace_back(format, unitId);
    pending = std::move(finished);
  }
  // Needs an earlier PresentAd, since it calls the callback stored there. The callback is copied
  // under the lock but run outside it, so it could lead back into PresentAd without a deadlock on
  // the mutex.
  void Finish(bool watched) {
    std::function<void(bool)> finished;
    {
      std::lock_guard lock(mutex);
      finished = pending;
    }
    // The first report counts. The second carries the opposite value so that heeding it would
    // show: after Finish(false) it says true, which would add a "rewarded" event.
    finished(watched);
    finished(!watched);  // a second report is ignored
  }
  std::mutex mutex;
  std::vector<std::pair<AdFormat, std::string>> shown;
  std::function<void(bool)> pending;
};

// Runs the same show with and without a presenter. Without one the show closes by itself as
// scripted; with one it ends when the presenter reports back. Either way the reward depends on
// watched, and it comes between opening and closed.
TEST_F(AdNetworkTest, VideoRewardsOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    bool presenter;
    bool watched;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"self-closing, watched", false, true, {"loaded", "opening", "rewarded:coins:10", "closed"}},
      {"self-closing, skipped", false, false, {"loaded", "opening", "closed"}},
      {"overlay, watched", true, true, {"loaded", "opening", "rewarded:coins:10", "closed"}},
      {"overlay, closed early", true, false, {"loaded", "opening", "closed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new network for each case keeps the presenter and scripts of one case out of the next.
    AdNetwork fresh(engine::AdScreenInfo{}, FastSettings());
    fresh.Initialize("app");
    auto presenter = std::make_shared<ScriptedPresenter>();
    if (c.presenter) fresh.SetPresenter(presenter);
    EventLog events;
    Track(fresh.RewardedVideo(), events);
    fresh.RewardedVideo().Load({}, "unit-r");
    ASSERT_TRUE(fresh.WaitUntilIdle());
    if (!c.presenter) fresh.ScriptNextShow(AdFormat::RewardedVideo, {c.watched, {}});
    fresh.RewardedVideo().Show();
    // With a presenter this returns while the advert is still open: an overlay waiting for the
    // player doesn't count as pending work.
    ASSERT_TRUE(fresh.WaitUntilIdle());
    if (c.presenter) {
      EXPECT_EQ(events.Names().back(), "opening");  // stays open until the player closes it
      ASSERT_EQ(presenter->shown.size(), 1u);
      EXPECT_EQ(presenter->shown[0], std::make_pair(AdFormat::RewardedVideo, std::string("unit-r")));
      std::thread player([&] { presenter->Finish(c.watched); });  // the UI thread closes it
      // Joined before the next wait, so both reports have been made by the time WaitUntilIdle
      // looks for remaining events.
      player.join();
      ASSERT_TRUE(fresh.WaitUntilIdle());
    }
    EXPECT_EQ(events.Names(), c.events);
    EXPECT_TRUE(events.AllOffThread(std::this_thread::get_id()));
  }
}

// The first load is logged with every handler in place. After tokens 0, 2 and 3 are removed, the
// second load, the opening and the reward go unrecorded, and "closed" still arrives because token
// 4 was kept.
TEST_F(AdNetworkTest, UnsubscribedVideoHandlersAreNotCalled) {
  auto& video = network.RewardedVideo();
  auto tokens = Track(video, log);
  video.Load({}, "unit-r");
  ASSERT_TRUE(network.WaitUntilIdle());
  video.Loaded().Unsubscribe(tokens[0]);
  video.Opening().Unsubscribe(tokens[2]);
  video.Rewarded().Unsubscribe(tokens[3]);
  video.Load({}, "unit-r");
  ASSERT_TRUE(network.WaitUntilIdle());
  video.Show();
  ASSERT_TRUE(network.WaitUntilIdle());
  EXPECT_EQ(log.Names(), (std::vector<std::string>{"loaded", "closed"}));
}

// The failure comes as an event like any other, not as a return value or an exception, so it too
// has to be awaited.
TEST(AdNetworkStartTest, LoadsBeforeInitializeFail) {
  AdNetwork network(engine::AdScreenInfo{}, FastSettings());
  EventLog log;
  Track(network.RewardedVideo(), log);
  network.RewardedVideo().Load({}, "unit-r");
  ASSERT_TRUE(network.WaitUntilIdle());
  EXPECT_EQ(log.Names(), (std::vector<std::string>{"failed:ad network not initialized"}));
}

TEST(AdNetworkStartTest, DestroyingTheNetworkDropsPendingEvents) {
  // Declared first and so destroyed last, which keeps it alive for the handlers of both the
  // network and the interstitial.
  EventLog log;
  auto network = std::make_unique<AdNetwork>(engine::AdScreenInfo{}, FastSettings());
  network->Initialize("app");
  auto interstitial = network->CreateInterstitial("unit-i");  // outlives the network
  Track(*interstitial, log);
  // 1000.0 scales to one second, so the load is still pending when the network is destroyed.
  network->ScriptNextLoad(AdFormat::Interstitial, AdLoadOutcome::Fill(1000.0));
  interstitial->Load({});
  network.reset();
  // An advert may outlive its network: calls on it then do nothing, and so does its own
  // destruction.
  interstitial->Load({});
  interstitial->Show();
  interstitial.reset();
  EXPECT_TRUE(log.Names().empty());
}

TEST(AdRequestTest, RequestsCarryTestDevicesExtraAndChildTag) {
  AdNetwork network(engine::AdScreenInfo{}, FastSettings());
  network.Initialize("app");
  auto banner = network.CreateBanner("unit-b", AdSize::Banner, engine::AdPosition::Bottom);
  banner->Load(engine::AdRequestBuilder()
                   .AddTestDevice("dev-1")
                   .AddTestDevice("dev-2")
                   .AddExtra("npa", "1")
                   .TagForChildDirectedTreatment(true)
                   .Build());
  network.RewardedVideo().Load(engine::AdRequestBuilder().Build(), "unit-r");
  // Read without waiting for idle, because a request is recorded by the time Load returns,
  // whatever its outcome will be.
  const auto requests = network.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].format, AdFormat::Banner);
  EXPECT_EQ(requests[0].unitId, "unit-b");
  EXPECT_EQ(requests[0].request.testDevices, (std::vector<std::string>{"dev-1", "dev-2"}));
  EXPECT_EQ(requests[0].request.extras, (std::map<std::string, std::string>{{"npa", "1"}}));
  EXPECT_EQ(requests[0].request.childDirected, true);
  EXPECT_EQ(requests[1].unitId, "unit-r");
  EXPECT_TRUE(requests[1].request.extras.empty());
  // The tag has three states: a request that never set it holds no value, which is different from
  // false.
  EXPECT_FALSE(requests[1].request.childDirected.has_value());
}

TEST(BannerViewTest, SizeInPixelsComesFromTheSizeAndDpiBeforeAnyLoad) {
  struct Case {
    AdSize size;
    engine::AdScreenInfo screen;
    float width, height;
  };
  // Fixed sizes are scaled by dpi / 160: 468 x 60 at 240 dpi is 702 x 90. A smart banner takes the
  // full screen width, and its height follows the screen height in dp: 600 pixels at 240 dpi are
  // 400 dp, which gives 32 dp or 48 pixels.
  const std::vector<Case> cases = {
      {AdSize::Banner, {1080, 1920, 160}, 320, 50},
      {AdSize::Banner, {1080, 1920, 480}, 960, 150},
      {AdSize::Banner, {1080, 1920, 420}, 840, 131},  // 131.25 rounds down
      {AdSize::MediumRectangle, {1080, 1920, 320}, 600, 500},
      {AdSize::IabBanner, {1080, 1920, 240}, 702, 90},
      {AdSize::Leaderboard, {1080, 1920, 160}, 728, 90},
      {AdSize::SmartBanner, {1080, 1920, 480}, 1080, 150},  // 640 dp tall screen: 50 dp
      {AdSize::SmartBanner, {600, 600, 160}, 600, 50},      // 600 dp
      {AdSize::SmartBanner, {480, 600, 240}, 480, 48},      // 400 dp: 32 dp
      {AdSize::SmartBanner, {1536, 2048, 160}, 1536, 90},   // tablet
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.size));
    SCOPED_TRACE(c.screen.dpi);
    AdNetwork network(c.screen, FastSettings());
    auto banner = network.CreateBanner("unit", c.size, engine::AdPosition::Bottom);
    EXPECT_FALSE(banner->IsLoaded());
    EXPECT_EQ(banner->WidthInPixels(), c.width);
    EXPECT_EQ(banner->HeightInPixels(), c.height);
  }
}

}  // namespace

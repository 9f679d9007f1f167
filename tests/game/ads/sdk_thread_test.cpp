// The advertising SDK raises its events on its own thread. Its handlers only queue work for the
// main thread: nothing the game can see (states, callbacks, events, log lines) changes before the
// next frame's drain, and work run by the drain may remove adverts while the SDK is raising.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "ads_fixture.h"
#include "game/services/dispatch/invoke_on_main_thread.h"
#include "tests/support/watchdog.h"

namespace adstest {
namespace {

using engine::AdFormat;
using engine::AdLoadOutcome;

// What the game could observe of the adverts: the three states and every event raised so far.
struct Observed {
  std::vector<std::string> events;

  void Watch(MobileAdsManager& ads) {
    auto note = [this](const char* name) { return [this, name] { events.push_back(name); }; };
    ads.OnBannerAdLoaded += note("banner loaded");
    ads.OnBannerAdFailedToLoad += note("banner failed");
    ads.OnInterstitialAdLoaded += note("interstitial loaded");
    ads.OnInterstitialAdFailedToLoad += note("interstitial failed");
    ads.OnInterstitialAdShown += note("interstitial shown");
    ads.OnInterstitialAdClosed += note("interstitial closed");
    ads.OnRewardAdLoaded += note("reward loaded");
    ads.OnRewardAdFailedToLoad += note("reward failed");
    ads.OnRewardAdShown += note("reward shown");
    ads.OnRewardAdClosed += note("reward closed");
    ads.OnRewardAdGranted += [this](const std::string&, double) { events.push_back("reward granted"); };
  }

  static std::string States(MobileAdsManager& ads) {
    return std::to_string(static_cast<int>(ads.BannerAdState())) + "/" +
           std::to_string(static_cast<int>(ads.InterstitialAdState())) + "/" +
           std::to_string(static_cast<int>(ads.RewardAdState()));
  }
};

struct HeldCase {
  const char* name;
  std::function<void(engine::AdNetwork&)> script;  // before launch
  // Once every launch load has been answered: the main-thread calls whose answers the SDK raises.
  // `callbacks` records what the show callbacks see.
  std::function<void(AdsScene&, std::vector<std::string>& callbacks)> trigger;
  std::vector<std::string> expectAfterDrain;
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

void FailEveryLaunchLoad(engine::AdNetwork& network) {
  for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo})
    network.ScriptNextLoad(format, AdLoadOutcome::Fail("no fill at launch"));
}

void LoadEveryKind(AdsScene& s, std::vector<std::string>&) {
  s.ads->LoadBannerAd();
  s.ads->LoadInterstitialAd();
  s.ads->LoadRewardAd();
}

class SdkThreadEvents : public ::testing::TestWithParam<HeldCase> {};

TEST_P(SdkThreadEvents, ChangeNothingUntilTheNextFramesDrain) {
  const HeldCase& c = GetParam();
  AdsScene s;
  s.prepareNetwork = c.script;
  Observed seen;
  s.Launch([&](MobileAdsManager& ads) {
    ads.retryLoadIfFailed = false;
    seen.Watch(ads);
  });
  s.Settle();
  std::vector<std::string> callbacks;
  c.trigger(s, callbacks);

  const std::string states = Observed::States(*s.ads);
  const std::vector<std::string> events = seen.events;
  const std::size_t lines = s.log.Entries().size();
  // Every event the SDK had to raise has been raised, on its thread, and queued.
  ASSERT_TRUE(s.Network().WaitUntilIdle());
  EXPECT_GT(game::MyScript::InvokeOnMainThread::Instance()->PendingCount(), 0u);
  EXPECT_EQ(Observed::States(*s.ads), states);
  EXPECT_EQ(seen.events, events);
  EXPECT_TRUE(callbacks.empty());
  EXPECT_EQ(s.log.Entries().size(), lines) << s.Lines();

  s.scene->RunFrame(1.0 / 60);
  std::vector<std::string> after(seen.events.begin() + static_cast<std::ptrdiff_t>(events.size()),
                                 seen.events.end());
  after.insert(after.end(), callbacks.begin(), callbacks.end());
  EXPECT_EQ(after, c.expectAfterDrain);
  EXPECT_NE(Observed::States(*s.ads), states);
  EXPECT_GT(s.log.Entries().size(), lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SdkThreadEvents,
    ::testing::Values(
        HeldCase{"LoadsFilled", FailEveryLaunchLoad, LoadEveryKind,
                 {"banner loaded", "interstitial loaded", "reward loaded"}},
        HeldCase{"LoadsFailed",
                 [](engine::AdNetwork& network) {
                   FailEveryLaunchLoad(network);
                   FailEveryLaunchLoad(network);
                 },
                 LoadEveryKind, {"banner failed", "interstitial failed", "reward failed"}},
        HeldCase{"RewardVideoWatched", nullptr,
                 [](AdsScene& s, std::vector<std::string>& callbacks) {
                   ASSERT_TRUE(s.ads->ShowRewardAd([&callbacks] { callbacks.push_back("closed callback"); },
                                                   [&callbacks](const std::string&, double) {
                                                     callbacks.push_back("granted callback");
                                                   }));
                 },
                 // The callbacks are recorded apart from the events, so they are listed last.
                 {"reward shown", "reward granted", "reward closed", "granted callback", "closed callback"}},
        HeldCase{"InterstitialClosed", nullptr,
                 [](AdsScene& s, std::vector<std::string>& callbacks) {
                   ASSERT_TRUE(s.ads->ShowInterstitialAd([&callbacks] { callbacks.push_back("closed callback"); }));
                 },
                 {"interstitial shown", "interstitial closed", "closed callback"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A "remove adverts" reward: the granted callback removes adverts while the SDK thread is still
// raising the video's closed event, whose handler queues for the main thread. Removing unsubscribes
// from that event and so waits for the raise to end; the frame must still finish.
TEST(SdkThreadRemoval, RemovingAdvertsFromAQueuedCallbackWhileTheSdkRaisesFinishesTheFrame) {
  std::mutex mutex;
  std::condition_variable changed;
  bool closing = false;
  bool removing = false;
  AdsScene s;
  s.prepareNetwork = [&](engine::AdNetwork& network) {
    // Subscribed before the game's handler, so it runs first within the same raise.
    network.RewardedVideo().Closed().Subscribe([&] {
      std::unique_lock lock(mutex);
      closing = true;
      changed.notify_all();
      changed.wait_for(lock, std::chrono::seconds(5), [&] { return removing; });
      lock.unlock();
      // Lets the main thread get well into removing before the game's handler queues.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
  };
  s.Launch();
  s.Settle();
  auto* handler = dynamic_cast<game::MyScript::AdMobNetworkHandler*>(s.ads->RewardAdHandler());
  ASSERT_NE(handler, nullptr);
  int granted = 0;
  int closed = 0;
  ASSERT_TRUE(s.ads->ShowRewardAd([&] { ++closed; },
                                  [&](const std::string&, double) {
                                    ++granted;
                                    {
                                      std::unique_lock lock(mutex);
                                      changed.wait_for(lock, std::chrono::seconds(5), [&] { return closing; });
                                      removing = true;
                                      changed.notify_all();
                                    }
                                    s.ads->RemoveAds();
                                  }));
  {
    qrvtest::Watchdog dog("a frame whose queued callback removes adverts");
    for (int i = 0; i < 500 && granted == 0; ++i) s.Frame();
  }
  ASSERT_EQ(granted, 1) << s.Lines();
  EXPECT_TRUE(s.ads->AdsRemoved);
  EXPECT_FALSE(handler->HasRewardAdEvents());
  // The close raised before the removal still reaches the game, at the next frame.
  s.Settle();
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace adstest

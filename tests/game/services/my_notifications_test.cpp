#include "game/services/notifications/my_notifications.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/text_resources.h"
#include "game/play/game_manager.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

namespace {

using game::MyNotifications;

constexpr double kNow = 1'700'000'000;

// A scene with the hub's player record and the notification component on one service.
class NotificationsTest : public ::testing::Test {
 protected:
  void Launch(bool notificationsOn, bool serviceReady, std::vector<std::string> messages = {"Come back!"}) {
    scene.reset();
    prefs.emplace(dir.Path() / "prefs.db");
    texts.emplace(dir.Path() / "assets");
    service.emplace(dir.Path(), [] { return kNow; });
    if (serviceReady) service->Initialize();
    scene.emplace();
    scene->Build([&] {
      engine::SceneObject& managers = scene->CreateObject("Managers");
      hub = managers.AddComponent<game::GameManager>();
      hub->prefs = &*prefs;
      hub->texts = &*texts;
      notifications = managers.AddComponent<MyNotifications>();
      notifications->service = &*service;
      notifications->repeatMessages = std::move(messages);
      notifications->repeatCategoryId = "daily";
    });
    hub->GetDataInGame().IsNotiOn = notificationsOn;
  }
  // A notification an earlier launch left pending.
  void LeavePending() {
    engine::LocalNotifications earlier(dir.Path(), [] { return kNow - 100; });
    earlier.Initialize();
    ASSERT_TRUE(earlier.Schedule("old", "old body", "daily", 3600, engine::NotificationRepeat::Day));
  }
  void Advance(double seconds) { scene->Advance(seconds); }

  qrvtest::LogCapture logs;
  qrvtest::TempDir dir;
  std::optional<engine::PreferenceStore> prefs;
  std::optional<engine::TextResources> texts;
  std::optional<engine::LocalNotifications> service;
  std::optional<engine::Scene> scene;
  game::GameManager* hub = nullptr;
  MyNotifications* notifications = nullptr;
};

TEST_F(NotificationsTest, OnWithAReadyServiceReplacesThePendingOneAfterThreeSeconds) {
  LeavePending();
  Launch(true, true);
  Advance(2.9);
  ASSERT_EQ(service->Pending().size(), 1u);
  EXPECT_EQ(service->Pending()[0].title, "old") << "nothing happens before 3 seconds";
  Advance(0.2);
  auto pending = service->Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].title, "Quorvane");
  EXPECT_EQ(pending[0].body, "Come back!");
  EXPECT_EQ(pending[0].categoryId, "daily");
  EXPECT_DOUBLE_EQ(pending[0].firstFireTime, kNow + 24 * 3600);
  EXPECT_EQ(pending[0].repeat, engine::NotificationRepeat::Day);
}

TEST_F(NotificationsTest, OnWithAnUninitialisedServiceTheCancelOnlyInitialisesAndTheScheduleRuns) {
  LeavePending();
  Launch(true, false);
  Advance(3.1);
  auto pending = service->Pending();
  ASSERT_EQ(pending.size(), 2u) << "the earlier one was not cancelled";
  EXPECT_EQ(pending[1].title, "Quorvane");
}

TEST_F(NotificationsTest, OffCancelsAtTheFirstFrameOnlyWhenTheServiceIsReady) {
  struct Case {
    bool ready;
    std::size_t leftPending;
  } cases[] = {{true, 0}, {false, 1}};
  for (const Case& c : cases) {
    LeavePending();
    Launch(false, c.ready);
    Advance(0.05);
    EXPECT_EQ(service->Pending().size(), c.leftPending) << "ready " << c.ready;
    EXPECT_TRUE(service->IsInitialized());
    Advance(5);
    EXPECT_EQ(service->Pending().size(), c.leftPending) << "nothing is scheduled when off";
  }
}

TEST_F(NotificationsTest, TheBodyNeverComesFromTheLastOfSeveralMessages) {
  struct Case {
    std::vector<std::string> messages;
    std::set<std::string> possible;
  } cases[] = {
      {{"a", "b", "c"}, {"a", "b"}},
      {{"only"}, {"only"}},
  };
  for (const Case& c : cases) {
    Launch(true, true, c.messages);
    std::set<std::string> seen;
    for (int seed = 0; seed < 40; ++seed) {
      engine::Random::Seed(static_cast<std::uint64_t>(seed));
      notifications->ScheduleRepeatLocalNotification();
      seen.insert(service->Pending().back().body);
    }
    EXPECT_EQ(seen, c.possible);
  }
}

TEST_F(NotificationsTest, NoMessagesSchedulesNothingRatherThanReadingPastTheList) {
  Launch(true, true, {});
  Advance(3.1);
  EXPECT_TRUE(service->Pending().empty());
  EXPECT_TRUE(logs.Contains("no message"));
}

TEST_F(NotificationsTest, TheTaskDiesWithAnInactiveObject) {
  Launch(true, true);
  Advance(1);
  notifications->Object().SetActive(false);
  Advance(3);
  EXPECT_TRUE(service->Pending().empty());
}

}  // namespace

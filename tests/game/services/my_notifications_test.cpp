/*
 * On launch, a component looks at the player's notification setting: when it is off, pending
 * reminders are cancelled at once, and when it is on, they are replaced after three seconds by one
 * daily reminder. The service keeps its reminders in a directory, so a second service over the
 * same directory stands for another launch. Tests leave a reminder there if they need one, call
 * Launch, advance the scene's time and then read what is pending. The service's clock is fixed and
 * does not move with the scene.
 */
#include "game/services/notifications/my_notifications.h"

#include <gtest/gtest.h>

#include <filesystem>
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

// A fixed current time, so that fire times can be compared exactly.
constexpr double kNow = 1'700'000'000;

// A scene with the hub's player record and the notification component on one service.
class NotificationsTest : public ::testing::Test {
 protected:
  void Launch(bool notificationsOn, bool serviceReady, std::vector<std::string> messages = {"Come back!"}) {
    // The old scene goes first, because its components point into the stores and the service that
    // are replaced next.
    scene.reset();
    prefs.emplace(dir.Path() / "prefs.db");
    texts.emplace(dir.Path() / "assets");
    // Built over the same directory each time, so it finds what an earlier launch stored.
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
    // Set after the hub exists but before any time is advanced, so the notification task sees this
    // value when it starts.
    hub->GetDataInGame().IsNotiOn = notificationsOn;
  }
  // A notification an earlier launch left pending.
  void LeavePending() {
    // A separate service with its clock 100 seconds earlier. It is destroyed at the end of this
    // function, and only what it stored in the directory remains.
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
  // Declared after the stores and the service, so it is destroyed before them and its components
  // do not outlive what they point to.
  std::optional<engine::Scene> scene;
  game::GameManager* hub = nullptr;
  MyNotifications* notifications = nullptr;
};

TEST_F(NotificationsTest, OnWithAReadyServiceReplacesThePendingOneAfterThreeSeconds) {
  LeavePending();
  Launch(true, true);
  // Just short of the three-second wait; the 0.2 added below takes the total to 3.1.
  Advance(2.9);
  ASSERT_EQ(service->Pending().size(), 1u);
  EXPECT_EQ(service->Pending()[0].title, "old") << "nothing happens before 3 seconds";
  Advance(0.2);
  auto pending = service->Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].title, "Quorvane");
  EXPECT_EQ(pending[0].body, "Come back!");
  EXPECT_EQ(pending[0].categoryId, "daily");
  // The first reminder is due one day, 86400 seconds, after the fixed time, and it repeats daily
  // from there.
  EXPECT_DOUBLE_EQ(pending[0].firstFireTime, kNow + 24 * 3600);
  EXPECT_EQ(pending[0].repeat, engine::NotificationRepeat::Day);
}

// Every launch finds the service uninitialised: the launch's first call initialises it and still
// does its work, so the reminder an earlier launch left is replaced, or removed when switched off.
TEST_F(NotificationsTest, AnUninitialisedServiceStillReplacesOrRemovesTheEarlierReminder) {
  struct Case {
    bool on;
    bool ready;
  } cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "on " << c.on << " ready " << c.ready);
    // The directory is shared by all four cases, so the file is removed to keep one case's
    // reminders out of the next.
    std::filesystem::remove(dir.Path() / engine::LocalNotifications::kFileName);
    LeavePending();
    Launch(c.on, c.ready);
    Advance(0.05);
    EXPECT_EQ(service->Pending().size(), c.on ? 1u : 0u) << (c.on ? "replaced only after 3 seconds" : "cancelled at once");
    // With the 0.05 above this makes 3.15 seconds, past the wait, so a reminder scheduled despite
    // the setting would show up here.
    Advance(3.1);
    EXPECT_TRUE(service->IsInitialized());
    const auto pending = service->Pending();
    ASSERT_EQ(pending.size(), c.on ? 1u : 0u) << "nothing is scheduled when off";
    if (c.on) {
      EXPECT_EQ(pending[0].title, "Quorvane");
    }
  }
}

TEST_F(NotificationsTest, TheBodyNeverComesFromTheLastOfSeveralMessages) {
  // The random pick leaves out the last entry when there are several, so three messages yield only
  // "a" or "b". A single message is still used.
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
    // The sets must match exactly, so both allowed bodies have to turn up. Forty seeds give each
    // of them ample chance, and fixed seeds make the result repeatable.
    for (int seed = 0; seed < 40; ++seed) {
      engine::Random::Seed(static_cast<std::uint64_t>(seed));
      // Called directly, with no time advanced, so the delayed task plays no part in this test.
      notifications->ScheduleRepeatLocalNotification();
      seen.insert(service->Pending().back().body);
    }
    EXPECT_EQ(seen, c.possible);
  }
}

TEST_F(NotificationsTest, NoMessagesSchedulesNothingRatherThanReadingPastTheList) {
  Launch(true, true, {});
  // The wait has to pass first, since the empty list matters only when the task comes to schedule.
  Advance(3.1);
  EXPECT_TRUE(service->Pending().empty());
  EXPECT_TRUE(logs.Contains("no message"));
}

TEST_F(NotificationsTest, TheTaskDiesWithAnInactiveObject) {
  Launch(true, true);
  Advance(1);
  // Switched off at 1 second, while the task is still waiting. The scene then runs to 4 seconds,
  // past the point where it would have scheduled, and no earlier reminder was left that could fill
  // the list.
  notifications->Object().SetActive(false);
  Advance(3);
  EXPECT_TRUE(service->Pending().empty());
}

}  // namespace

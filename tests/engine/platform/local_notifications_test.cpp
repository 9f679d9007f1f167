/*
 * Checks that scheduled notifications are kept in a file in the given folder, so that a later
 * service object or another process finds them. Tests write through one LocalNotifications and
 * read back through a fresh one, which can know only what reached the disk. Reading works at once,
 * while Schedule and CancelAll need Initialize first on each object.
 */
#include "engine/platform/local_notifications.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/log/log.h"
#include "tests/support/test_support.h"

namespace {

using engine::LocalNotifications;
using engine::NotificationRepeat;

class LocalNotificationsTest : public ::testing::Test {
 protected:
  qrvtest::TempDir dir;
  double now = 1'000'000.0;
  // Reads now through this at each call, so a test moves time for services that already exist by
  // changing the field.
  LocalNotifications::Clock clock = [this] { return now; };
};

TEST_F(LocalNotificationsTest, ScheduledNotificationsSurviveARestartUntilCancelled) {
  {
    LocalNotifications service(dir.Path(), clock);
    EXPECT_FALSE(service.IsInitialized());
    service.Initialize();
    ASSERT_TRUE(service.Schedule("Quorvane", "New puzzle!", "daily", 86400, NotificationRepeat::Day));
    ASSERT_TRUE(service.Schedule("T2", "B2", "other", 60, NotificationRepeat::None));
  }
  LocalNotifications restarted(dir.Path(), clock);
  EXPECT_FALSE(restarted.IsInitialized());  // every run initialises again
  auto pending = restarted.Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].title, "Quorvane");
  EXPECT_EQ(pending[0].body, "New puzzle!");
  EXPECT_EQ(pending[0].categoryId, "daily");
  EXPECT_DOUBLE_EQ(pending[0].firstFireTime, now + 86400);
  EXPECT_EQ(pending[0].repeat, NotificationRepeat::Day);
  EXPECT_EQ(pending[1].repeat, NotificationRepeat::None);
  EXPECT_NE(pending[0].id, pending[1].id);

  // Once its time has passed a one-off has fired; a repeating one stays.
  now += 61;
  // The one-off was due at 1,000,060 and the clock now reads 1,000,061, so it is gone. The daily
  // one is first due at 1,086,400.
  ASSERT_EQ(restarted.Pending().size(), 1u);

  restarted.Initialize();
  ASSERT_TRUE(restarted.CancelAll());
  EXPECT_TRUE(restarted.Pending().empty());
  // A fresh object shows that the cancel reached the file and not just the memory of restarted.
  EXPECT_TRUE(LocalNotifications(dir.Path(), clock).Pending().empty());
}

TEST_F(LocalNotificationsTest, ScheduledInAnotherProcessIsPendingHere) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // No clock is passed in either process, so both go by the default one; an hour's delay leaves
    // ample time for the parent to look.
    LocalNotifications service(dir.Path());
    service.Initialize();
    const bool ok = service.Schedule("Quorvane", "Come back", "daily", 3600, NotificationRepeat::Week);
    // _exit runs no destructors, so the child doesn't remove the folder the parent still needs. It
    // also means that Schedule must have written the file before it returned.
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  LocalNotifications service(dir.Path());
  auto pending = service.Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].body, "Come back");
  EXPECT_EQ(pending[0].repeat, NotificationRepeat::Week);
}

TEST_F(LocalNotificationsTest, UninitialisedServiceChangesNothing) {
  {
    LocalNotifications service(dir.Path(), clock);
    service.Initialize();
    ASSERT_TRUE(service.Schedule("a", "b", "c", 10, NotificationRepeat::Hour));
  }
  engine::Log::SetConsoleEnabled(false);
  LocalNotifications service(dir.Path(), clock);
  EXPECT_FALSE(service.CancelAll());
  EXPECT_FALSE(service.Schedule("x", "y", "z", 10, NotificationRepeat::None));
  engine::Log::SetConsoleEnabled(true);
  // Still one entry: the refused cancel didn't remove it and the refused schedule added nothing.
  EXPECT_EQ(LocalNotifications(dir.Path(), clock).Pending().size(), 1u);
}

TEST_F(LocalNotificationsTest, BrokenFileReadsAsEmptyAndIsReplacedWhole) {
  // Three kinds of damage: text that is no JSON, an entry lacking fields, and a complete entry
  // with an unknown repeat name.
  for (const char* text : {"not json", R"({"notifications":[{"id":"x"}]})",
                           R"({"notifications":[{"id":1,"title":"t","body":"b","category":"c",
                               "first_fire_time":1,"repeat":"fortnight"}]})"}) {
    SCOPED_TRACE(text);
    std::ofstream(dir.Path() / LocalNotifications::kFileName) << text;
    engine::Log::SetConsoleEnabled(false);
    LocalNotifications service(dir.Path(), clock);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(service.Pending().empty());
    service.Initialize();
    ASSERT_TRUE(service.Schedule("t", "b", "c", 5, NotificationRepeat::Minute));
    // Exactly one entry is read back, so the new file holds nothing of the broken text.
    EXPECT_EQ(LocalNotifications(dir.Path(), clock).Pending().size(), 1u);
  }
  // Nothing but the file itself is left in the folder (no temporaries).
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

}  // namespace

#include "engine/platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/test_support.h"

namespace {

using engine::InstanceLock;

TEST(InstanceLock, OneHolderPerFolderUntilItLetsGo) {
  qrvtest::TempDir dir;
  {
    InstanceLock first(dir.Path());
    EXPECT_EQ(first.GetResult(), InstanceLock::Result::Held);
    EXPECT_TRUE(first.Error().empty());
    InstanceLock second(dir.Path());
    EXPECT_EQ(second.GetResult(), InstanceLock::Result::HeldElsewhere);
    EXPECT_NE(second.Error().find(dir.Str()), std::string::npos);
    qrvtest::TempDir elsewhere;
    EXPECT_EQ(InstanceLock(elsewhere.Path()).GetResult(), InstanceLock::Result::Held);
  }
  EXPECT_EQ(InstanceLock(dir.Path()).GetResult(), InstanceLock::Result::Held);
  EXPECT_EQ(InstanceLock(dir.Path() / "missing").GetResult(), InstanceLock::Result::Unusable);
}

TEST(InstanceLock, AKilledHolderLeavesNoStaleLock) {
  qrvtest::TempDir dir;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    InstanceLock held(dir.Path());
    const char state = held.GetResult() == InstanceLock::Result::Held ? 'y' : 'n';
    (void)!write(ready[1], &state, 1);
    pause();  // killed while holding the lock
    _exit(0);
  }
  char state = 0;
  ASSERT_EQ(read(ready[0], &state, 1), 1);
  EXPECT_EQ(state, 'y');
  EXPECT_EQ(InstanceLock(dir.Path()).GetResult(), InstanceLock::Result::HeldElsewhere);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(InstanceLock(dir.Path()).GetResult(), InstanceLock::Result::Held);
  close(ready[0]);
  close(ready[1]);
}

}  // namespace

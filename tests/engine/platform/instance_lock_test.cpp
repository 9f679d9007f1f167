#include "engine/platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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

// A lock file that cannot be made or written still keeps a second holder out.
TEST(InstanceLock, OneHolderWhenTheLockFileCannotBeWritten) {
  const std::vector<std::pair<std::string, std::function<void(const std::filesystem::path&)>>> cases = {
      {"its name taken by a folder", [](const std::filesystem::path& lock) { std::filesystem::create_directory(lock); }},
      {"a read-only file", [](const std::filesystem::path& lock) {
         std::ofstream(lock).put('x');
         std::filesystem::permissions(lock, std::filesystem::perms::owner_read);
       }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    qrvtest::TempDir dir;
    make(dir.Path() / InstanceLock::kFileName);
    InstanceLock first(dir.Path());
    EXPECT_EQ(first.GetResult(), InstanceLock::Result::Held) << first.Error();
    InstanceLock second(dir.Path());
    EXPECT_EQ(second.GetResult(), InstanceLock::Result::HeldElsewhere);
  }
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

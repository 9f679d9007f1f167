/*
 * Checks that a folder has at most one InstanceLock holder at a time, and that the lock goes away
 * with its holder, whether that is destroyed or killed. Most checks build a temporary InstanceLock
 * and read its result; a temporary that does get the lock gives it up at the end of the statement.
 * One test forks a child so that the holder can die without running its destructor.
 */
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
    // Both objects live in one process, so the lock has to belong to the object; one owned by the
    // process as a whole would let the second in.
    InstanceLock second(dir.Path());
    EXPECT_EQ(second.GetResult(), InstanceLock::Result::HeldElsewhere);
    EXPECT_NE(second.Error().find(dir.Str()), std::string::npos);
    qrvtest::TempDir elsewhere;
    EXPECT_EQ(InstanceLock(elsewhere.Path()).GetResult(), InstanceLock::Result::Held);
  }
  EXPECT_EQ(InstanceLock(dir.Path()).GetResult(), InstanceLock::Result::Held);
  // A folder that doesn't exist is told apart from one that is taken.
  EXPECT_EQ(InstanceLock(dir.Path() / "missing").GetResult(), InstanceLock::Result::Unusable);
}

// The folder itself is locked: nothing in it, whatever it is named or wherever it points, lets a
// second holder in or makes the lock touch anything outside the folder.
TEST(InstanceLock, WhatTheFolderHoldsNeitherFreesTheLockNorLeadsOutOfIt) {
  namespace fs = std::filesystem;
  // "quorvane.lock" is the name an older game kept its lock file under.
  const std::vector<std::pair<std::string, std::function<void(const fs::path&, const fs::path&)>>> cases = {
      {"nothing", [](const fs::path&, const fs::path&) {}},
      {"an old lock file, a link to a missing path",
       [](const fs::path& dir, const fs::path& outside) { fs::create_symlink(outside / "missing", dir / "quorvane.lock"); }},
      {"an old lock file, a folder", [](const fs::path& dir, const fs::path&) { fs::create_directory(dir / "quorvane.lock"); }},
      {"an old lock file, read-only",
       [](const fs::path& dir, const fs::path&) {
         std::ofstream(dir / "quorvane.lock").put('x');
         fs::permissions(dir / "quorvane.lock", fs::perms::owner_read);
       }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    qrvtest::TempDir dir, outside;
    // The folder is filled before the first lock is taken, as if left over from an earlier run.
    make(dir.Path(), outside.Path());
    InstanceLock first(dir.Path());
    EXPECT_EQ(first.GetResult(), InstanceLock::Result::Held) << first.Error();
    EXPECT_EQ(InstanceLock(dir.Path()).GetResult(), InstanceLock::Result::HeldElsewhere);
    // Everything in the folder deleted while it is held: it is still held.
    for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove_all(entry.path());
    EXPECT_EQ(InstanceLock(dir.Path()).GetResult(), InstanceLock::Result::HeldElsewhere);
    // Also shows that neither the holder nor the refused attempt just made has left a file behind.
    EXPECT_TRUE(fs::is_empty(dir.Path()));
    EXPECT_TRUE(fs::is_empty(outside.Path()));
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
  // Blocks until the child has tried to lock, so the check below can't run ahead of it.
  ASSERT_EQ(read(ready[0], &state, 1), 1);
  EXPECT_EQ(state, 'y');
  EXPECT_EQ(InstanceLock(dir.Path()).GetResult(), InstanceLock::Result::HeldElsewhere);
  kill(child, SIGKILL);
  // Waits until the child is really gone; kill alone returns before the system has necessarily
  // released what the child held.
  waitpid(child, nullptr, 0);
  EXPECT_EQ(InstanceLock(dir.Path()).GetResult(), InstanceLock::Result::Held);
  close(ready[0]);
  close(ready[1]);
}

}  // namespace

// How many CPUs the draw pool counts on: the affinity mask the process runs under, capped by a
// cgroup CPU quota, whose text is read here.
#include <gtest/gtest.h>
#include <sched.h>

#include <string>
#include <thread>

#include "engine/render/worker_pool.h"

namespace engine {
namespace {

TEST(WorkerPool, AQuotaAllowsItsCpusRoundedUp) {
  const struct {
    const char* text;
    int cpus;
  } cases[] = {
      {"max 100000", 0},    {"200000 100000", 2}, {"150000 100000", 2}, {"50000 100000", 1},
      {"400000 100000\n", 4}, {"", 0},            {"junk", 0},          {"100000 0", 0},
      {"-1 100000", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(WorkerPool::CpusOfQuota(c.text), c.cpus) << '"' << c.text << '"';
}

TEST(WorkerPool, UsableCpusFollowTheAffinityMask) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  const int allowed = CPU_COUNT(&before);
  EXPECT_GE(WorkerPool::UsableCpus(), 1);
  EXPECT_LE(WorkerPool::UsableCpus(), allowed);
  if (allowed < 2) GTEST_SKIP() << "one CPU allowed: nothing to narrow";
  // Narrowed to the first two allowed CPUs (this thread's mask is what the process runs under here).
  cpu_set_t two;
  CPU_ZERO(&two);
  for (int cpu = 0, picked = 0; cpu < CPU_SETSIZE && picked < 2; ++cpu)
    if (CPU_ISSET(cpu, &before)) CPU_SET(cpu, &two), ++picked;
  ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
  const int narrowed = WorkerPool::UsableCpus();
  sched_setaffinity(0, sizeof before, &before);
  EXPECT_GE(narrowed, 1);
  EXPECT_LE(narrowed, 2);
}

}  // namespace
}  // namespace engine

#pragma once
// A few threads that run the parts of one job together with the calling thread (the bands of a
// frame). Run returns when every part is done; parts must not touch each other's data.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
 public:
  // `threads` helpers besides the caller; 0 runs everything on the caller.
  explicit WorkerPool(int threads);
  // As many helpers as `countThreads` says. It is asked on a thread of the pool's own, which
  // then starts the helpers one by one, so that making the pool costs its maker one thread's
  // start; until they are up, Run does what they have not taken itself.
  explicit WorkerPool(std::function<int()> countThreads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Calls part(i) for every i in [0, count) and waits for all of them.
  void Run(int count, const std::function<void(int)>& part);
  // Hands `task` to the helpers and returns at once; tasks start in the order posted, beside
  // Run's parts. WaitPosted runs what no helper has taken yet on the caller, then waits until
  // every task posted is done. Posting and waiting are for one thread (the one that runs jobs).
  void Post(std::function<void()> task);
  void WaitPosted();
  // The helpers it has once they are all up (waits for their count).
  int Threads() const;

  // CPUs this process may keep busy at once: those its affinity allows, fewer under a cgroup CPU
  // quota (a container's limit). At least 1.
  static int UsableCpus();
  // The CPUs a cgroup "cpu.max" text ("QUOTA PERIOD" or "max PERIOD") allows, rounded up; 0 for no
  // limit or text that cannot be read.
  static int CpusOfQuota(const std::string& cpuMax);

 private:
  void Work();
  // Takes and runs parts of the current job until none are left.
  void Drain(std::unique_lock<std::mutex>& lock);
  // Takes and runs one posted task, if any is waiting; true when it did.
  bool RunPosted(std::unique_lock<std::mutex>& lock);

  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  mutable std::condition_variable counted_;
  int threadCount_ = -1;  // -1 until counted
  std::thread starter_;
  std::vector<std::thread> threads_;  // the starter's until it is joined
  const std::function<void(int)>* part_ = nullptr;
  int count_ = 0, next_ = 0, running_ = 0;
  std::uint64_t job_ = 0;
  std::deque<std::function<void()>> posted_;
  int postedLeft_ = 0;  // posted and not finished
  std::condition_variable postedDone_;
  bool stop_ = false;
};

}  // namespace engine

/*
 * Shares work between a few helper threads and the calling thread, and works out how many CPUs are
 * usable. A starter thread counts and starts the helpers, which sleep in Work until a job, a
 * posted task or the stop flag wakes them. Run publishes a job that caller and helpers drain
 * through one shared index, while Post queues separate tasks. The mutex guards this shared state
 * and is released while a part or task runs.
 */
#include "engine/render/worker_pool.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

std::string ReadFirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The quota of the process's own cgroup: cgroup v2's cpu.max, else v1's CFS quota and period.
int CgroupQuotaCpus() {
  std::ifstream groups("/proc/self/cgroup");
  std::string line;
  while (std::getline(groups, line)) {
    // "4:cpu,cpuacct:/a" splits into controllers "cpu,cpuacct" and path "/a"; a v2 line such as
    // "0::/a" has no controllers.
    const auto first = line.find(':'), second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    const std::string path = line.substr(second + 1);
    if (controllers.empty()) {
      if (int n = WorkerPool::CpusOfQuota(ReadFirstLine("/sys/fs/cgroup" + path + "/cpu.max"))) return n;
      continue;
    }
    std::stringstream names(controllers);
    for (std::string name; std::getline(names, name, ',');) {
      if (name != "cpu") continue;
      for (const std::string& dir : {"/sys/fs/cgroup/cpu" + path, "/sys/fs/cgroup/cpu,cpuacct" + path}) {
        const std::string quota = ReadFirstLine(dir + "/cpu.cfs_quota_us");
        if (quota.empty()) continue;
        // v1 writes -1 for no limit, passed on as "max" so that CpusOfQuota returns 0.
        return WorkerPool::CpusOfQuota((quota == "-1" ? "max" : quota) + " " +
                                       ReadFirstLine(dir + "/cpu.cfs_period_us"));
      }
    }
  }
  return 0;
}

}  // namespace

int WorkerPool::CpusOfQuota(const std::string& cpuMax) {
  std::istringstream in(cpuMax);
  std::string quota;
  double period = 0;
  if (!(in >> quota >> period) || quota == "max" || period <= 0) return 0;
  double q = 0;
  try {
    q = std::stod(quota);
  } catch (...) {
    return 0;
  }
  if (q <= 0) return 0;
  // 150000 over 100000 is 1.5 and gives 2. The tiny subtraction keeps a whole quotient with
  // rounding error from gaining a CPU.
  return std::max(1, static_cast<int>(std::ceil(q / period - 1e-9)));
}

int WorkerPool::UsableCpus() {
  int cpus = static_cast<int>(std::thread::hardware_concurrency());
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) cpus = CPU_COUNT(&set);
  if (const int quota = CgroupQuotaCpus(); quota > 0) cpus = std::min(cpus, quota);
  return std::max(1, cpus);
}

WorkerPool::WorkerPool(int threads) : WorkerPool([threads] { return threads; }) {}

WorkerPool::WorkerPool(std::function<int()> countThreads) {
  // Started in the body, when the members declared after starter_, which the thread uses, are
  // already constructed.
  starter_ = std::thread([this, countThreads = std::move(countThreads)] {
    const int count = std::max(0, countThreads());
    {
      std::lock_guard lock(mutex_);
      threadCount_ = count;
    }
    counted_.notify_all();
    for (int i = 0; i < count; ++i) {
      {
        std::lock_guard lock(mutex_);
        if (stop_) break;
      }
      try {
        threads_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        break;  // no more threads to be had: those up do the work
      }
    }
  });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // The starter goes first: it alone appends to threads_, so the loop below then sees the final
  // list.
  starter_.join();
  for (auto& t : threads_) t.join();
}

int WorkerPool::Threads() const {
  std::unique_lock lock(mutex_);
  counted_.wait(lock, [this] { return threadCount_ >= 0; });
  return threadCount_;
}

void WorkerPool::Run(int count, const std::function<void(int)>& part) {
  if (count <= 0) return;
  std::unique_lock lock(mutex_);
  if (threadCount_ == 0 || count == 1) {
    lock.unlock();
    for (int i = 0; i < count; ++i) part(i);
    return;
  }
  // Helpers still starting join in when they are up; whatever they have not taken runs here.
  part_ = &part;
  count_ = count;
  next_ = 0;
  // A new number lets each helper tell this job from the last one it saw.
  ++job_;
  wake_.notify_all();
  Drain(lock);
  // Parts taken by helpers may still be running, and they use the caller's function through part_.
  done_.wait(lock, [this] { return running_ == 0 && next_ >= count_; });
  part_ = nullptr;
}

void WorkerPool::Drain(std::unique_lock<std::mutex>& lock) {
  while (part_ && next_ < count_) {
    // Claimed under the lock, so no two threads get the same index.
    const int i = next_++;
    ++running_;
    const auto* part = part_;
    lock.unlock();
    (*part)(i);
    lock.lock();
    if (--running_ == 0 && next_ >= count_) done_.notify_all();
  }
}

void WorkerPool::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(task));
    // Counts running tasks too, unlike the queue's size. Without helpers, a task waits for
    // WaitPosted.
    ++postedLeft_;
  }
  wake_.notify_one();
}

void WorkerPool::WaitPosted() {
  std::unique_lock lock(mutex_);
  while (RunPosted(lock)) {
  }
  postedDone_.wait(lock, [this] { return postedLeft_ == 0; });
}

bool WorkerPool::RunPosted(std::unique_lock<std::mutex>& lock) {
  if (posted_.empty()) return false;
  std::function<void()> task = std::move(posted_.front());
  posted_.pop_front();
  lock.unlock();
  task();
  task = nullptr;  // what it holds goes before it counts as done
  lock.lock();
  if (--postedLeft_ == 0) postedDone_.notify_all();
  return true;
}

void WorkerPool::Work() {
  std::uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || job_ != seen || !posted_.empty(); });
    // Stopping comes first, so tasks still queued at destruction are dropped.
    if (stop_) return;
    if (job_ != seen) {
      // A helper arriving after the job ended finds part_ null, and Drain returns at once.
      seen = job_;
      Drain(lock);
    } else {
      RunPosted(lock);
    }
  }
}

}  // namespace engine

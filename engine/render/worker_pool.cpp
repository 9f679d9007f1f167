#include "engine/render/worker_pool.h"

namespace engine {

WorkerPool::WorkerPool(int threads) {
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void WorkerPool::Run(int count, const std::function<void(int)>& part) {
  if (count <= 0) return;
  if (threads_.empty() || count == 1) {
    for (int i = 0; i < count; ++i) part(i);
    return;
  }
  std::unique_lock lock(mutex_);
  part_ = &part;
  count_ = count;
  next_ = 0;
  ++job_;
  wake_.notify_all();
  Drain(lock);
  done_.wait(lock, [this] { return running_ == 0 && next_ >= count_; });
  part_ = nullptr;
}

void WorkerPool::Drain(std::unique_lock<std::mutex>& lock) {
  while (part_ && next_ < count_) {
    const int i = next_++;
    ++running_;
    const auto* part = part_;
    lock.unlock();
    (*part)(i);
    lock.lock();
    if (--running_ == 0 && next_ >= count_) done_.notify_all();
  }
}

void WorkerPool::Work() {
  std::uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || job_ != seen; });
    if (stop_) return;
    seen = job_;
    Drain(lock);
  }
}

}  // namespace engine

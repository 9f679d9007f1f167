#pragma once
// A thread-safe multicast event of the advertising stand-in. The network raises it on its own
// thread over a snapshot of the handlers, without holding the signal's lock, so a handler may
// subscribe or unsubscribe (itself or others) while it runs.
//
// Unsubscribe and Clear called from any other thread wait until a raise in progress has
// returned: once they return, the removed handler is never called again. Handlers must therefore
// not block on the thread that unsubscribes them.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class AdSignal {
 public:
  using Handler = std::function<void(Args...)>;

  AdSignal() = default;
  AdSignal(const AdSignal&) = delete;
  AdSignal& operator=(const AdSignal&) = delete;

  // Returns a token for Unsubscribe (never 0).
  int Subscribe(Handler handler) {
    std::lock_guard lock(mutex_);
    const int token = nextToken_++;
    handlers_.emplace_back(token, std::make_shared<Handler>(std::move(handler)));
    return token;
  }

  void Unsubscribe(int token) {
    std::unique_lock lock(mutex_);
    std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
    WaitForOtherRaise(lock);
  }

  void Clear() {
    std::unique_lock lock(mutex_);
    handlers_.clear();
    WaitForOtherRaise(lock);
  }

  bool Empty() const {
    std::lock_guard lock(mutex_);
    return handlers_.empty();
  }

  void Raise(Args... args) {
    std::vector<std::shared_ptr<Handler>> snapshot;
    {
      std::lock_guard lock(mutex_);
      if (handlers_.empty()) return;
      snapshot.reserve(handlers_.size());
      for (const auto& entry : handlers_) snapshot.push_back(entry.second);
      ++raising_;
      raiser_ = std::this_thread::get_id();
    }
    for (const auto& handler : snapshot) (*handler)(args...);
    {
      std::lock_guard lock(mutex_);
      --raising_;
    }
    idle_.notify_all();
  }

 private:
  void WaitForOtherRaise(std::unique_lock<std::mutex>& lock) {
    if (raising_ > 0 && raiser_ == std::this_thread::get_id()) return;  // called from a handler
    idle_.wait(lock, [this] { return raising_ == 0; });
  }

  mutable std::mutex mutex_;
  std::condition_variable idle_;
  std::vector<std::pair<int, std::shared_ptr<Handler>>> handlers_;
  int nextToken_ = 1;
  int raising_ = 0;
  std::thread::id raiser_;
};

}  // namespace engine

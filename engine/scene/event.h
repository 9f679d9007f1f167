#pragma once
// Multicast callback: ordered handlers, added and removed by token. Raising walks a snapshot, so a
// handler may add or remove itself or others while it runs (changes apply from the next raise).
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventToken = int;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Add(Handler handler) {
    const EventToken token = next_++;
    handlers_.push_back({token, std::make_shared<Handler>(std::move(handler))});
    return token;
  }
  EventToken operator+=(Handler handler) { return Add(std::move(handler)); }
  bool Remove(EventToken token) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
      if (it->token == token) {
        handlers_.erase(it);
        return true;
      }
    }
    return false;
  }
  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }
  std::size_t Count() const { return handlers_.size(); }

  void Raise(Args... args) const {
    const auto snapshot = handlers_;
    for (const auto& entry : snapshot) (*entry.fn)(args...);
  }
  void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

 private:
  struct Entry {
    EventToken token;
    std::shared_ptr<Handler> fn;
  };
  std::vector<Entry> handlers_;
  EventToken next_ = 1;
};

}  // namespace engine

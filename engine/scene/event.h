#pragma once
// Multicast callback: ordered handlers, added and removed by token. Raising walks a snapshot, so a
// handler may add or remove itself or others while it runs (changes apply from the next raise).
#include <cstddef>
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
    Writable().push_back({token, std::move(handler)});
    return token;
  }
  EventToken operator+=(Handler handler) { return Add(std::move(handler)); }
  bool Remove(EventToken token) {
    if (!handlers_) return false;
    for (std::size_t i = 0; i < handlers_->size(); ++i) {
      if ((*handlers_)[i].token == token) {
        auto& list = Writable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    return false;
  }
  void Clear() { handlers_.reset(); }
  bool Empty() const { return Count() == 0; }
  std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }

  void Raise(Args... args) const {
    if (!handlers_) return;
    // Shared, not copied: a handler that adds or removes one meanwhile changes a copy of the list.
    const auto snapshot = handlers_;
    for (const auto& entry : *snapshot) entry.fn(args...);
  }
  void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

 private:
  struct Entry {
    EventToken token;
    Handler fn;
  };
  // The list to change: this event's own, or a copy of it while a raise walks it.
  std::vector<Entry>& Writable() {
    if (!handlers_) handlers_ = std::make_shared<std::vector<Entry>>();
    else if (handlers_.use_count() > 1) handlers_ = std::make_shared<std::vector<Entry>>(*handlers_);
    return *handlers_;
  }
  std::shared_ptr<std::vector<Entry>> handlers_;
  EventToken next_ = 1;
};

}  // namespace engine

#pragma once
// Liveness-checked references to scene objects and components. Whatever is destroyed (at the end
// of the frame it was destroyed in) reads as none through every handle from then on.
#include <memory>

namespace engine {

class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  std::weak_ptr<char> Token() const { return life_; }

 private:
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT
  Handle(T* p) : p_(p) {     // NOLINT: a plain pointer converts, as game code expects
    if (p) life_ = p->Token();
  }
  template <class U>
  Handle(const Handle<U>& o) : p_(o.Get()) {  // NOLINT: upcast
    if (p_) life_ = p_->Token();
  }
  T* Get() const { return life_.expired() ? nullptr : p_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }
  void Reset() { p_ = nullptr; life_.reset(); }

 private:
  T* p_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace engine

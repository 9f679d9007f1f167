#pragma once
// The in-app rating request we stand in for. The desktop build has none (CanShow is false), so
// the game opens the store page instead; a build that has one passes true.
#include <atomic>

namespace engine {

class AppRating {
 public:
  explicit AppRating(bool canShow = false) : canShow_(canShow) {}

  bool CanShow() const { return canShow_; }
  // Records the request; nothing is drawn on desktop.
  void Show();
  int ShowCount() const { return shows_.load(); }

 private:
  bool canShow_;
  std::atomic<int> shows_{0};
};

}  // namespace engine

#pragma once
// Haptic feedback we stand in for: a light selection pulse. There is no device to drive on
// desktop, so pulses are only counted (tests and the automation state read the count).
#include <atomic>

namespace engine {

class Haptics {
 public:
  void SelectionPulse();
  int SelectionPulseCount() const { return selectionPulses_.load(); }

 private:
  std::atomic<int> selectionPulses_{0};
};

}  // namespace engine

#pragma once
// The game clock. The frame loop advances it by whatever step its driver gives: real time in the
// window, a fixed step in headless runs and tests, so those are deterministic.
#include <cstdint>

namespace engine {

class Clock {
 public:
  static constexpr double kPhysicsStep = 0.02;  // 50 Hz

  double Time() const { return inPhysicsStep_ ? physicsTime_ : time_; }  // scaled seconds
  double UnscaledTime() const { return unscaledTime_; }
  float DeltaTime() const { return static_cast<float>(inPhysicsStep_ ? kPhysicsStep : delta_); }
  float UnscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  float PhysicsStep() const { return static_cast<float>(kPhysicsStep); }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  std::uint64_t Frame() const { return frame_; }
  bool InPhysicsStep() const { return inPhysicsStep_; }
  // Game seconds until the next physics step is due.
  double ToNextPhysicsStep() const { return kPhysicsStep - physicsAccumulator_; }
  // How much of the next physics step's time has already passed, 0 to 1.
  double PhysicsStepFraction() const { return physicsAccumulator_ / kPhysicsStep; }

 private:
  friend class Scene;
  double time_ = 0, unscaledTime_ = 0, delta_ = 0, unscaledDelta_ = 0;
  double physicsTime_ = 0, physicsAccumulator_ = 0;
  float timeScale_ = 1;
  std::uint64_t frame_ = 0;
  bool inPhysicsStep_ = false;
};

}  // namespace engine

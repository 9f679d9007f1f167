#pragma once
// A simple particle system, simulated in world space in its frame hook. The renderer draws each
// live particle as the effect's picture, centred on its position, at its size, rotation and colour.
//
// It keeps its own random source, so sparkles never shift the game's seeded random sequence.
// Deactivating the object (or disabling the component) stops it and clears its particles.
#include <random>
#include <string>
#include <vector>

#include "engine/math/curve.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

struct Particle {
  Vec2 position;  // world space, layout units
  Vec2 velocity;  // layout units per second
  float size = 0;  // diameter in layout units
  float rotation = 0;  // degrees
  float angularVelocity = 0;  // degrees per second
  Color color;
  float age = 0;
  float lifetime = 1;
};

struct ParticleSettings {
  std::string picture;
  float duration = 1.f;  // seconds of emission per play (per loop when looping)
  bool looping = false;
  bool playOnEnable = false;
  float emissionRate = 10.f;  // particles per second while emitting
  int burst = 0;  // particles emitted at once at the start of each play or loop
  int maxParticles = 200;
  float lifetimeMin = 1.f, lifetimeMax = 1.f;
  float speedMin = 100.f, speedMax = 100.f;
  float direction = 90.f;  // degrees, 0 = +x, 90 = up
  float spread = 360.f;  // full cone angle around the direction
  Vec2 gravity{};  // layout units per second squared
  float startSize = 20.f;
  AnimationCurve sizeOverLife;  // multiplier over normalised age; empty = 1
  Color startColor = Color::White();
  Color endColor = Color::White();  // colour runs from start to end over a particle's life
  float angularVelocityMin = 0.f, angularVelocityMax = 0.f;
};

class ParticleEffect : public Component {
 public:
  static constexpr std::uint32_t kKinds = kParticlesKind;
  ParticleEffect() = default;
  explicit ParticleEffect(ParticleSettings settings) : settings_(std::move(settings)) {}

  ParticleSettings& Settings() { return settings_; }
  const ParticleSettings& Settings() const { return settings_; }
  const std::string& Picture() const { return settings_.picture; }
  void SetRandomSeed(unsigned seed) { random_.seed(seed); }

  // Starts emitting from the start (a running play restarts; live particles stay).
  void Play();
  // Stops emitting; live particles play out unless cleared.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  bool IsEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  // Emits n particles now.
  void Emit(int n);

  const std::vector<Particle>& Particles() const { return particles_; }

 protected:
  void OnEnable() override;
  void OnDisable() override { Stop(true); }
  void OnFrame() override;

 private:
  float RandomRange(float lo, float hi);
  void Simulate(float dt);

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  std::minstd_rand random_{1};
  bool emitting_ = false;
  float emitTime_ = 0;
  float emitDebt_ = 0;  // fractional particles owed by the emission rate
};

}  // namespace engine

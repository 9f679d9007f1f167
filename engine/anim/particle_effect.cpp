/*
 * Emits particles at the object's world position and simulates them once per frame. Simulate moves
 * and removes the live particles first and emits afterwards, so new ones keep age 0 until the next
 * frame. Changes to the particles bump ChangeCounter.
 */
#include "engine/anim/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/math/math_util.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"

namespace engine {

float ParticleEffect::RandomRange(float lo, float hi) {
  // The distribution requires lo <= hi, so a reversed range yields lo.
  if (hi <= lo) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(random_);
}

void ParticleEffect::Play() {
  emitting_ = true;
  emitTime_ = 0;
  emitDebt_ = 0;
  Emit(settings_.burst);
}

void ParticleEffect::Stop(bool clear) {
  emitting_ = false;
  if (clear && !particles_.empty()) {
    particles_.clear();
    ChangeCounter::Bump();
  }
}

void ParticleEffect::OnEnable() {
  if (settings_.playOnEnable) Play();
}

void ParticleEffect::Emit(int n) {
  const Vec2 origin = Object().Rect().WorldPosition().XY();
  // Particles over the cap are dropped, not owed: Simulate has already taken them off emitDebt_.
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < settings_.maxParticles; ++i) {
    Particle p;
    p.position = origin;
    // The spread is centred: direction 90 with spread 30 gives 75 to 105 degrees.
    const float angle = math::Deg2Rad(settings_.direction + RandomRange(-settings_.spread / 2, settings_.spread / 2));
    const float speed = RandomRange(settings_.speedMin, settings_.speedMax);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The floor keeps the division by lifetime in Simulate away from zero.
    p.lifetime = std::max(1e-3f, RandomRange(settings_.lifetimeMin, settings_.lifetimeMax));
    p.angularVelocity = RandomRange(settings_.angularVelocityMin, settings_.angularVelocityMax);
    p.size = settings_.startSize * (settings_.sizeOverLife.Empty() ? 1.f : settings_.sizeOverLife.Evaluate(0));
    p.color = settings_.startColor;
    particles_.push_back(p);
    ChangeCounter::Bump();
  }
}

void ParticleEffect::OnFrame() { Simulate(Time().DeltaTime()); }

void ParticleEffect::Simulate(float dt) {
  // Live particles move every frame, and the last one leaving is a change too.
  if (!particles_.empty()) ChangeCounter::Bump();
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += settings_.gravity * dt;
    p.position += p.velocity * dt;
    p.rotation = math::NormalizeDegrees(p.rotation + p.angularVelocity * dt);
    const float life = math::Clamp01(p.age / p.lifetime);
    p.size = settings_.startSize * (settings_.sizeOverLife.Empty() ? 1.f : settings_.sizeOverLife.Evaluate(life));
    p.color = math::Lerp(settings_.startColor, settings_.endColor, life);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!emitting_) return;
  // Emit for the part of this frame that lies inside the emission window.
  float window = dt;
  // With duration 1 and emitTime_ 0.75, a frame of 0.5 emits for only 0.25.
  if (!settings_.looping) window = std::max(0.f, std::min(dt, settings_.duration - emitTime_));
  emitTime_ += dt;
  emitDebt_ += settings_.emissionRate * window;
  // Fractions carry over: rate 20 with dt 0.125 owes 2.5, so two are emitted now and three next
  // frame.
  const int n = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(n);
  Emit(n);
  if (settings_.duration > 0.f && emitTime_ >= settings_.duration) {
    if (settings_.looping) {
      // Keeping the overshoot stops the cycles from drifting; a frame longer than several
      // durations still gives one burst.
      emitTime_ = std::fmod(emitTime_, settings_.duration);
      Emit(settings_.burst);
    } else {
      emitting_ = false;
    }
  }
}

}  // namespace engine

/*
 * Runs a ParticleEffect through simulated frames and checks how many particles live, how they move
 * and fade, and what ends them. Tests fill in Settings(), call Play(), step the clock with
 * scene.Advance and then read Particles(). Where exact values matter, min and max settings are
 * made equal, so the expected numbers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/anim/particle_effect.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

constexpr double kFrame = 0.02;

class ParticleTest : public ::testing::Test {
 protected:
  ParticleTest() {
    parent.Rect().SetAnchoredPosition({300, 400});
    o.Rect().SetAnchoredPosition({10, 20});  // world (310, 420)
    effect = o.AddComponent<ParticleEffect>();
  }
  Scene scene;
  // Both references are initialised from scene, and o also takes parent's address, so this
  // declaration order has to stay.
  SceneObject& parent = scene.CreateObject("parent");
  SceneObject& o = scene.CreateObject("sparkle", &parent);
  ParticleEffect* effect;
};

TEST_F(ParticleTest, EmitsBurstAndRateForItsDurationThenDies) {
  struct Case {
    int burst;
    float rate, duration, lifetime;
    std::size_t aliveAtEnd;  // right when emission ends
  } cases[] = {{12, 0.f, 0.5f, 2.f, 12}, {0, 50.f, 1.f, 5.f, 50}, {5, 20.f, 0.5f, 5.f, 15}};
  // One effect serves all cases, each ending with no particles left. In the third, 5 from the
  // burst plus 20 per second for 0.5 s gives 15; lifetimes outlast the emission, so none has died
  // by the count.
  for (const Case& c : cases) {
    auto& s = effect->Settings();
    s.burst = c.burst;
    s.emissionRate = c.rate;
    s.duration = c.duration;
    s.lifetimeMin = s.lifetimeMax = c.lifetime;
    effect->Play();
    EXPECT_EQ(effect->Particles().size(), static_cast<std::size_t>(c.burst));
    scene.Advance(c.duration, kFrame);
    EXPECT_NEAR(static_cast<double>(effect->Particles().size()), static_cast<double>(c.aliveAtEnd), 1.0);
    scene.Advance(0.1, kFrame);
    EXPECT_FALSE(effect->IsEmitting());
    // The last particle is born by the end of emission, so a full lifetime after that outlives
    // them all.
    scene.Advance(c.lifetime, kFrame);
    EXPECT_TRUE(effect->Particles().empty());
    EXPECT_FALSE(effect->IsAlive());
  }
}

TEST_F(ParticleTest, ParticlesMoveInWorldSpaceUnderGravityAndChangeOverLife) {
  auto& s = effect->Settings();
  s.burst = 1;
  s.emissionRate = 0;
  s.speedMin = s.speedMax = 100;
  s.direction = 0;
  s.spread = 0;
  s.gravity = {0, -200};
  s.lifetimeMin = s.lifetimeMax = 2;
  s.startSize = 40;
  s.sizeOverLife = AnimationCurve::Linear(0, 1, 1, 0);
  s.startColor = {1, 0, 0, 1};
  s.endColor = {0, 0, 1, 0};
  s.angularVelocityMin = s.angularVelocityMax = 90;
  effect->Play();
  ASSERT_EQ(effect->Particles().size(), 1u);
  EXPECT_EQ(effect->Particles()[0].position, (Vec2{310, 420}));
  scene.Advance(1.0, kFrame);
  const Particle& p = effect->Particles().at(0);
  EXPECT_NEAR(p.position.x, 410.f, 0.01f);
  // Fifty steps of 0.02 s that update velocity first fall 200 * 0.02 * 0.02 * 1275 = 102 units
  // rather than 100, which the 2.5 tolerance admits.
  EXPECT_NEAR(p.position.y, 420.f - 0.5f * 200.f, 2.5f);  // semi-implicit steps: within one frame's drift
  EXPECT_NEAR(p.velocity.y, -200.f, 0.01f);
  // One second is half of the two-second life, so size, red and alpha are each halfway between
  // start and end.
  EXPECT_NEAR(p.size, 20.f, 0.01f);
  EXPECT_NEAR(p.color.r, 0.5f, 1e-3f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
  EXPECT_NEAR(p.rotation, 90.f, 0.01f);
}

TEST_F(ParticleTest, StopKeepsLiveParticlesAndDeactivationClearsThem) {
  auto& s = effect->Settings();
  s.looping = true;
  s.emissionRate = 100;
  s.lifetimeMin = s.lifetimeMax = 10;
  effect->Play();
  scene.Advance(0.5, kFrame);
  const std::size_t n = effect->Particles().size();
  // About 50 are due after half a second. With a life of 10 s none expires during the test, so an
  // unchanged count after Stop() means nothing new was emitted.
  EXPECT_GT(n, 40u);
  effect->Stop();
  scene.Advance(0.5, kFrame);
  EXPECT_EQ(effect->Particles().size(), n);
  o.SetActive(false);
  EXPECT_TRUE(effect->Particles().empty());
  EXPECT_FALSE(effect->IsAlive());
}

TEST_F(ParticleTest, LeavesTheGamesRandomSequenceAlone) {
  Random::Seed(7);
  effect->Settings().burst = 50;
  effect->Play();
  scene.Advance(1.0, kFrame);
  EXPECT_EQ(Random::DrawCount(), 0u);
}

}  // namespace

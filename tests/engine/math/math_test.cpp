/*
 * Pins down the numeric contracts of the random, smoothing, curve, angle and easing helpers, often
 * by sampling a range and checking its extremes. The random draws go through static calls on
 * shared state, so a test seeds before the draws it samples or repeats.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/math/curve.h"
#include "engine/math/math_util.h"
#include "engine/math/random.h"

namespace {

using engine::Random;

TEST(Random, IntegerRangeExcludesMaxAndReturnsMinWhenEmpty) {
  struct Case { int min, max; };
  for (Case c : {Case{3, 3}, Case{5, 2}, Case{-1, -4}}) {
    EXPECT_EQ(Random::Range(c.min, c.max), c.min) << c.min << ".." << c.max;
  }
  Random::Seed(7);
  std::set<int> seen;
  // With 2000 draws over three values a missing one is practically impossible, so the exact set
  // shows that 0 and 2 are reachable and 3 is not.
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 3));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(Random::Range(4, 5), 4);
}

TEST(Random, FloatRangeIncludesBothEndsAndIsSeeded) {
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(Random::Range(3.f, 1.f), 3.f);
  Random::Seed(11);
  // Starts inverted, so the first samples pull both bounds into place.
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    float v = Random::Range(0.f, 1.f);
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // 200000 even samples put about 20 in each outer band of width 1e-4.
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1 - 1e-4f);
  Random::Seed(42);
  const float a = Random::Range(-5.f, 5.f);
  const int b = Random::Range(0, 1000);
  Random::Seed(42);
  EXPECT_EQ(Random::Range(-5.f, 5.f), a);
  EXPECT_EQ(Random::Range(0, 1000), b);
  // Seed restarts the count: one float and one int draw since the last Seed(42) make 2.
  EXPECT_EQ(Random::DrawCount(), 2u);
}

TEST(SmoothDamp, ArrivesInAboutItsSmoothTimeWithoutOvershoot) {
  // A critically damped spring closes ~ 90+% of the gap in its smooth time and never passes it.
  struct Case { float smoothTime; };
  for (Case c : {Case{0.1f}, Case{0.3f}, Case{1.0f}}) {
    float x = 0, v = 0;
    const float dt = 1.f / 60;
    int frames = static_cast<int>(c.smoothTime / dt);
    for (int i = 0; i < frames; ++i) x = engine::math::SmoothDamp(x, 100.f, v, c.smoothTime, dt);
    EXPECT_GT(x, 50.f) << c.smoothTime;
    EXPECT_LT(x, 80.f) << c.smoothTime;  // not a lerp that is already there
    for (int i = 0; i < frames * 10; ++i) {
      x = engine::math::SmoothDamp(x, 100.f, v, c.smoothTime, dt);
      ASSERT_LE(x, 100.f);
    }
    EXPECT_NEAR(x, 100.f, 0.01f);
  }
}

TEST(Curve, HermiteTangentsCanOvershootAndEndsHold) {
  // Leaving the first key with slope 4 gives 2t^3 - 5t^2 + 4t, which peaks near 1.037 at t = 2/3
  // and then falls back to 1.
  engine::AnimationCurve back({{0, 0, 0, 4}, {1, 1, 0, 0}});
  float peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, back.Evaluate(i / 100.f));
  EXPECT_GT(peak, 1.f);
  EXPECT_EQ(back.Evaluate(-1), 0.f);
  EXPECT_EQ(back.Evaluate(2), 1.f);
  auto line = engine::AnimationCurve::Linear(0, 0, 2, 10);
  EXPECT_NEAR(line.Evaluate(0.5f), 2.5f, 1e-5);
}

TEST(Angles, NormalisedIntoZeroTo360) {
  struct Case { float in, out; };
  // 725 wraps twice, 725 - 2 * 360 = 5. The tiny negative input lands just under 360, and the
  // strict upper check keeps it from being reported as 360 itself.
  for (Case c : {Case{-10, 350}, Case{360, 0}, Case{725, 5}, Case{-0.0001f, 359.9999f}}) {
    EXPECT_NEAR(engine::math::NormalizeDegrees(c.in), c.out, 1e-3) << c.in;
    EXPECT_LT(engine::math::NormalizeDegrees(c.in), 360.f);
  }
}

TEST(Easing, OutBackOvershootsThenSettles) {
  float peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, engine::math::EaseOutBack(i / 100.f));
  EXPECT_NEAR(peak, 1.1f, 0.01f);  // the classic 1.70158 overshoot peaks about 10% over
  EXPECT_NEAR(engine::math::EaseOutBack(1), 1, 1e-6);
  EXPECT_NEAR(engine::math::EaseOutBack(0), 0, 1e-6);
}

}  // namespace

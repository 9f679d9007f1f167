/*
 * Checks the easing curves as plain functions of t, then drives tweens through a scene and reads
 * back the value they write. Each tween test starts a tween, moves the scene's clock with Advance
 * in steps of kFrame, and compares the scale or float with numbers worked by hand. Callbacks
 * capture locals by reference, so a tween must be over before those locals leave scope.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_runner.h"

using namespace engine;

namespace {

// Divides the times sampled below into whole frames (0.5 s is 25, 0.3 s is 15), so a check falls
// on a frame and not between two.
constexpr double kFrame = 0.02;

TEST(Ease, CurvesHitTheirKnownValues) {
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.75f, 0.9375f},
      // Back curves with overshoot 1.70158: below 0 going in, above 1 coming out.
      {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InOutBack, 0.75f, 1.0996818f},
  };
  // The table can be worked by hand: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and InBack at
  // 0.5 is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0877.
  for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f) << static_cast<int>(c.ease) << " at " << c.t;
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                 Ease::InOutCubic, Ease::InBack, Ease::OutBack, Ease::InOutBack}) {
    EXPECT_NEAR(Evaluate(e, 0.f), 0.f, 1e-6f) << static_cast<int>(e);
    EXPECT_NEAR(Evaluate(e, 1.f), 1.f, 1e-6f) << static_cast<int>(e);
  }
}

TEST(Ease, OutBackPeaksAboveTheTargetByTheOvershootsAmount) {
  float peak = 0;
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, i / 1000.f));
  EXPECT_NEAR(peak, 1.1f, 0.002f);  // the standard 10 % overshoot of s = 1.70158
}

class TweenTest : public ::testing::Test {
 protected:
  float ScaleX() const { return object->Rect().LocalScale().x; }
  Scene scene;
  SceneObject* object = &scene.CreateObject("o");
};

TEST_F(TweenTest, ScaleFollowsDelayDurationAndEaseThenCompletesOnce) {
  struct Sample {
    double at;
    float scale;
  };
  struct Case {
    Ease ease;
    std::vector<Sample> samples;
  } cases[] = {
      // from 1 to 3 over 1 s after a 0.5 s delay
      {Ease::Linear, {{0.2, 1.f}, {0.5, 1.f}, {1.0, 2.f}, {1.3, 2.6f}, {1.5, 3.f}, {2.0, 3.f}}},
      {Ease::OutBack, {{0.5, 1.f}, {1.0, 1.f + 2.f * 1.0876975f}, {1.5, 3.f}}},
      {Ease::InQuad, {{1.0, 1.5f}, {1.5, 3.f}}},
  };
  for (const Case& c : cases) {
    // The cases share one object, which the case before left at 3.
    object->Rect().SetLocalScale({1, 1, 1});
    int completed = 0;
    double completedAt = -1;
    // The scene clock runs on from case to case, so completion is timed from here.
    const double t0 = scene.GetClock().Time();
    TweenRunner::ScaleTo(*object, {3, 3, 3}, 1.f)->SetDelay(0.5f).SetEase(c.ease).OnComplete([&] {
      ++completed;
      completedAt = scene.GetClock().Time() - t0;
    });
    double now = 0;
    for (const Sample& s : c.samples) {
      scene.Advance(s.at - now, kFrame);
      now = s.at;
      EXPECT_NEAR(ScaleX(), s.scale, 1e-3f) << static_cast<int>(c.ease) << " at " << s.at;
      EXPECT_NEAR(object->Rect().LocalScale().y, s.scale, 1e-3f);
    }
    EXPECT_EQ(completed, 1);
    // Half a frame of tolerance accepts the frame at 1.5 s and refuses the next one at 1.52 s.
    EXPECT_NEAR(completedAt, 1.5, kFrame / 2);
  }
}

TEST_F(TweenTest, LoopsYoyoReturnsAndRestartJumpsBack) {
  struct Case {
    int loops;
    LoopType type;
    float at05, at10, at15, end;  // scale at 0.5, 1.0, 1.5 s and after the last loop
  } cases[] = {
      {2, LoopType::Yoyo, 1.5f, 2.f, 1.5f, 1.f},    // there and back
      {3, LoopType::Yoyo, 1.5f, 2.f, 1.5f, 2.f},    // there, back, there
      {2, LoopType::Restart, 1.5f, 1.f, 1.5f, 2.f},  // there, from the start again
  };
  for (const Case& c : cases) {
    object->Rect().SetLocalScale({1, 1, 1});
    int completed = 0;
    TweenRunner::ScaleTo(*object, {2, 2, 2}, 1.f)->SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
      ++completed;
    });
    scene.Advance(0.5, kFrame);
    EXPECT_NEAR(ScaleX(), c.at05, 1e-3f);
    scene.Advance(0.5, kFrame);
    // The instant a loop ends already belongs to the next loop: Restart reads 1 here, not the 2 it
    // was heading for.
    EXPECT_NEAR(ScaleX(), c.at10, 1e-3f);
    scene.Advance(0.5, kFrame);
    EXPECT_NEAR(ScaleX(), c.at15, 1e-3f);
    EXPECT_EQ(completed, 0);
    // Ends half a second past the last loop: three loops get 3 - 1.5 + 0.5 = 2 s more, 3.5 s in
    // all, so a repeated callback would be counted.
    scene.Advance(c.loops - 1.5 + 0.5, kFrame);
    EXPECT_NEAR(ScaleX(), c.end, 1e-4f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(TweenRunner::Of(scene).ActiveCount(), 0u);
  }
}

TEST_F(TweenTest, KillWithOrWithoutCompleting) {
  struct Case {
    bool complete;
    float scaleAfter;
    int callbacks;
  } cases[] = {{false, 1.5f, 0}, {true, 2.f, 1}};
  for (const Case& c : cases) {
    object->Rect().SetLocalScale({1, 1, 1});
    int completed = 0;
    auto tween = TweenRunner::ScaleTo(*object, {2, 2, 2}, 1.f);
    tween->SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    scene.Advance(0.5, kFrame);
    tween->Kill(c.complete);
    // Asking for completion is the telling choice: were the tween of the first case still live, it
    // would jump to 2 and run the callback.
    tween->Kill(true);  // a second kill changes nothing
    scene.Advance(1.0, kFrame);
    EXPECT_NEAR(ScaleX(), c.scaleAfter, 1e-3f);
    EXPECT_EQ(completed, c.callbacks);
    EXPECT_FALSE(tween->IsActive());
  }
}

TEST_F(TweenTest, TweenEndsSilentlyWithItsObject) {
  int completed = 0;
  auto tween = TweenRunner::ScaleTo(*object, {2, 2, 2}, 1.f);
  tween->OnComplete([&] { ++completed; });
  scene.Advance(0.2, kFrame);
  // At 0.2 s the tween has 0.8 s left, so the long advance below would complete it if the object
  // still existed. From here on the checks use only the handle and the runner.
  object->Destroy();
  scene.Advance(2.0, kFrame);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(TweenRunner::Of(scene).ActiveCount(), 0u);
}

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
  // A punch: up, then (from the callback) back down; both complete once.
  std::vector<std::string> log;
  TweenRunner::ScaleTo(*object, {1.1f, 1.1f, 1.1f}, 0.2f)->OnComplete([&] {
    log.push_back("up");
    TweenRunner::ScaleTo(*object, {1, 1, 1}, 0.2f)->OnComplete([&] { log.push_back("down"); });
  });
  scene.Advance(1.0, kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"up", "down"}));
  EXPECT_NEAR(ScaleX(), 1.f, 1e-5f);
}

TEST_F(TweenTest, FloatTweenReadsItsStartWhenTheDelayEnds) {
  float value = 10;
  TweenRunner::FloatTo(scene, [&] { return value; }, [&](float v) { value = v; }, 0.f, 1.f)
      ->SetDelay(0.5f)
      .SetEase(Ease::Linear);
  scene.Advance(0.2, kFrame);
  value = 20;  // changed during the delay: the tween starts from here
  scene.Advance(0.8, kFrame);
  // Half of the 1 s has run after the 0.5 s delay, so 20 to 0 reads 10; a start taken at creation
  // would give 5.
  EXPECT_NEAR(value, 10.f, 1e-3f);
  scene.Advance(0.5, kFrame);
  EXPECT_NEAR(value, 0.f, 1e-5f);
}

}  // namespace

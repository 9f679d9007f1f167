/*
 * Tests keyframed animation on real scene objects at three levels: a clip sampled directly at
 * chosen times, an animator that switches between clips on a bool parameter, and a player that
 * runs one clip on request. The tests read the results back from the object's rect, so they cover
 * the path from curve to property as well as the state logic. The animator and player move only as
 * the scene is advanced in fixed steps, which makes each expected value exact arithmetic on
 * elapsed time.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

// The durations passed to Advance are whole multiples of this step, so 0.24 s is 12 frames and no
// partial frame blurs the expected values.
constexpr double kFrame = 0.02;

// Scale X rises from 0 to 1 over the given time, so the expected scale is elapsed time over
// length: 0.24 s into a 0.5 s clip gives 0.48.
AnimationClip Grow(float seconds, bool loop = false) {
  AnimationClip clip("grow", loop);
  clip.AddTrack(AnimatedProperty::ScaleX, AnimationCurve::Linear(0, 0, seconds, 1));
  return clip;
}

TEST(AnimationClip, TracksDriveTheirPropertiesLoopingOrHeld) {
  Scene scene;
  SceneObject& o = scene.CreateObject("o");
  float opacity = -1;
  AnimationClip clip("all");
  clip.AddTrack(AnimatedProperty::ScaleX, AnimationCurve::Linear(0, 1, 1, 2))
      .AddTrack(AnimatedProperty::ScaleY, AnimationCurve::Linear(0, 1, 1, 3))
      .AddTrack(AnimatedProperty::Rotation, AnimationCurve::Linear(0, 0, 1, -90))
      .AddTrack(AnimatedProperty::AnchoredX, AnimationCurve::Linear(0, 0, 1, 100))
      .AddTrack(AnimatedProperty::AnchoredY, AnimationCurve::Linear(0, 0, 2, -50))
      .AddCustomTrack(AnimationCurve::Linear(0, 0, 1, 1), [&](SceneObject&, float v) { opacity = v; });
  // The longest track sets the length, here the 2 s AnchoredY one; the shorter tracks hold their
  // last value until then.
  ASSERT_FLOAT_EQ(clip.Length(), 2.f);
  // At 0.5 s the rotation is -45, read back as 315, and AnchoredY is a quarter of the way to -50,
  // which is -12.5.
  struct Case {
    bool loop;
    float time;
    float sx, sy, rot, ax, ay, alpha;
  } cases[] = {
      {false, 0.5f, 1.5f, 2.f, 315.f, 50.f, -12.5f, 0.5f},
      {false, 5.0f, 2.f, 3.f, 270.f, 100.f, -50.f, 1.f},  // held at the end
      {true, 2.5f, 1.5f, 2.f, 315.f, 50.f, -12.5f, 0.5f},  // wrapped to 0.5
  };
  for (const Case& c : cases) {
    clip.SetLoop(c.loop);
    clip.Sample(o, c.time);
    EXPECT_NEAR(o.Rect().LocalScale().x, c.sx, 1e-4f) << c.time;
    EXPECT_NEAR(o.Rect().LocalScale().y, c.sy, 1e-4f);
    EXPECT_NEAR(o.Rect().LocalRotation(), c.rot, 1e-3f);
    EXPECT_NEAR(o.Rect().AnchoredPosition().x, c.ax, 1e-3f);
    EXPECT_NEAR(o.Rect().AnchoredPosition().y, c.ay, 1e-3f);
    EXPECT_NEAR(opacity, c.alpha, 1e-4f);
  }
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    animator = o.AddComponent<Animator>();
    AnimationClip hidden("hidden");
    hidden.AddTrack(AnimatedProperty::ScaleX, AnimationCurve::Linear(0, 0, 0, 0));
    animator->AddState("hidden", hidden);
    animator->AddState("appear", Grow(0.5f));
    AnimationClip disappear("disappear");
    disappear.AddTrack(AnimatedProperty::ScaleX, AnimationCurve::Linear(0, 1, 0.5f, 0));
    animator->AddState("disappear", disappear);
    // This condition stays true while "show" is set, yet it must not re-enter "appear" each frame,
    // or the scale would never leave 0.
    animator->AddTransition(Animator::kAnyState, "appear", "show", true);
    animator->AddTransition("appear", "disappear", "show", false);
  }
  float Scale() const { return o.Rect().LocalScale().x; }
  Scene scene;
  // Must stay declared after scene, which its initializer uses; both are ready before the
  // constructor body adds the animator.
  SceneObject& o = scene.CreateObject("toast");
  Animator* animator;
};

TEST_F(AnimatorTest, BoolParameterSwitchesStateAndRestartsTheClip) {
  // Each step: set "show" (or leave it), run some seconds, then the expected state and scale.
  struct Step {
    int show;  // -1 leaves the parameter alone
    double seconds;
    const char* state;
    float scale;
  } steps[] = {
      {-1, 0.2, "hidden", 0.f},      // default state from the start
      {1, 0.02, "appear", 0.f},      // switched in the next frame, at the clip's start
      {-1, 0.24, "appear", 0.48f},
      {-1, 1.0, "appear", 1.f},      // a finished clip holds its last pose
      {0, 0.02, "disappear", 1.f},
      {-1, 0.26, "disappear", 0.48f},
      {1, 0.02, "appear", 0.f},      // back to appear, restarted from 0
      {-1, 0.1, "appear", 0.2f},
  };
  for (const Step& s : steps) {
    if (s.show >= 0) animator->SetBool("show", s.show == 1);
    scene.Advance(s.seconds, kFrame);
    EXPECT_EQ(animator->CurrentState(), s.state);
    EXPECT_NEAR(Scale(), s.scale, 1e-3f) << s.state;
  }
}

TEST_F(AnimatorTest, ReactivationPlaysTheDefaultStateFromTheStart) {
  animator->SetBool("show", true);
  scene.Advance(0.3, kFrame);
  ASSERT_EQ(animator->CurrentState(), "appear");
  o.SetActive(false);
  o.SetActive(true);
  // Reactivating resets the state and pose at once, before any frame runs.
  EXPECT_EQ(animator->CurrentState(), "hidden");
  EXPECT_NEAR(Scale(), 0.f, 1e-5f);
  scene.Advance(kFrame, kFrame);
  EXPECT_EQ(animator->CurrentState(), "appear") << "the parameter kept its value";
  animator->Play("disappear");
  EXPECT_EQ(animator->CurrentState(), "disappear");
  EXPECT_NEAR(Scale(), 1.f, 1e-5f);
}

TEST(AnimationPlayer, PlaysItsClipOnceAndRestartsOnPlay) {
  Scene scene;
  SceneObject& o = scene.CreateObject("shake");
  auto* player = o.AddComponent<AnimationPlayer>(Grow(0.4f));
  scene.Advance(0.1, kFrame);
  EXPECT_FALSE(player->IsPlaying()) << "waits to be asked";
  EXPECT_NEAR(o.Rect().LocalScale().x, 1.f, 1e-5f);
  player->Play();
  EXPECT_NEAR(o.Rect().LocalScale().x, 0.f, 1e-5f);
  scene.Advance(0.2, kFrame);
  EXPECT_NEAR(o.Rect().LocalScale().x, 0.5f, 1e-3f);
  player->Play();
  // Counted from the second Play: 0.1 of 0.4 s is 0.25, where a clip that had merely carried on
  // would show 0.75.
  scene.Advance(0.1, kFrame);
  EXPECT_NEAR(o.Rect().LocalScale().x, 0.25f, 1e-3f);
  scene.Advance(0.5, kFrame);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_NEAR(o.Rect().LocalScale().x, 1.f, 1e-5f);
}

}  // namespace

/*
 * Plays animations made by factories or placed with the scene, steps them in frames of 0.125 s and
 * reads back the position, scale, colour or opacity they write. A factory call either adds a
 * component or takes over the live one of the same kind; Play then starts a pass that the frames
 * advance. When a pass ends, a factory-made component first marks itself for removal and then runs
 * its callbacks. The removal takes effect only at the end of the frame, so until then a marked
 * component can still be found on its object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation_fixture.h"
#include "game/presentation/animation/my_script_ui_animation.h"
#include "game/presentation/animation/ui_animation.h"
#include "tests/support/log_capture.h"

using game::UIAnimation;
using Style = UIAnimation::Style;
using Loop = UIAnimation::LoopType;

namespace {

struct UIAnimationTest : animtest::SceneFixture {
  float X() const { return obj.Rect().AnchoredPosition().x; }
  void SetX(float x) { obj.Rect().SetAnchoredPosition({x, 0}); }
};

TEST_F(UIAnimationTest, SecondFactoryCallOfAKindTakesOverTheLiveComponentAndKeepsItsSettings) {
  UIAnimation* first = UIAnimation::PositionX(obj, 0, 100, 1);
  // Style, delay, callback and self-removal are changed here so that the second factory call shows
  // what it keeps and what it resets.
  first->style = Style::EaseIn;
  first->startDelay = 0.25f;
  int finished = 0;
  first->OnAnimationFinished().Add([&](engine::SceneObject*) { ++finished; });
  first->SetDestroyOnFinish(false);

  // This form takes only an end value and a duration and starts from the current position. Taking
  // over replaces the values and self-removal but keeps style, delay and callbacks. Code that
  // calls a factory repeatedly on a live animation must reset those itself; adding a callback each
  // time would make it run several times at the end.
  UIAnimation* second = UIAnimation::PositionX(obj, 40, 2);
  EXPECT_EQ(second, first);
  EXPECT_EQ(CountOf<UIAnimation>(obj), 1);
  EXPECT_EQ(second->ToValue(), 40);
  EXPECT_EQ(second->duration, 2);
  EXPECT_TRUE(second->useCurrentFrom);
  EXPECT_TRUE(second->DestroyOnFinish()) << "every factory call sets self-removal";
  EXPECT_EQ(second->style, Style::EaseIn);
  EXPECT_EQ(second->startDelay, 0.25f);
  EXPECT_EQ(second->OnAnimationFinished().Count(), 1u) << "left-over callbacks stay";

  // Another kind, or the framework's class, gets a component of its own.
  UIAnimation* other = UIAnimation::PositionY(obj, 10, 1);
  auto* framework = game::MyScript::UIAnimation::PositionX(obj, 10, 1);
  EXPECT_NE(static_cast<void*>(other), static_cast<void*>(first));
  EXPECT_EQ(CountOf<UIAnimation>(obj), 2);
  EXPECT_EQ(CountOf<game::MyScript::UIAnimation>(obj), 1);
  EXPECT_NE(static_cast<void*>(framework), static_cast<void*>(first));
}

TEST_F(UIAnimationTest, TakingOverARunningPassKeepsItsElapsedTimeWithTheNewValues) {
  UIAnimation* a = UIAnimation::PositionX(obj, 0, 100, 1);
  a->Play();
  Frames(4);  // halfway
  EXPECT_FLOAT_EQ(X(), 50);
  // Half a second of the pass has gone. The next frame brings it to 0.625 s, and 0.625 × 200 =
  // 125; a restart would show 25 instead.
  UIAnimation::PositionX(obj, 0, 200, 1);
  Frames(1);
  EXPECT_FLOAT_EQ(X(), 125) << "5/8 of the new range, without a restart";
}

TEST_F(UIAnimationTest, FactoryCalledFromAFinishCallbackAddsAFreshComponentAndGroup) {
  // An opacity fade-in whose end starts a fade-out, on an object with no visibility group: the
  // first animation and the group it added go away, the second brings its own.
  UIAnimation* fadeIn = UIAnimation::Alpha(obj, 0, 1, 0.25f);
  UIAnimation* fadeOut = nullptr;
  // When this runs, the first animation is marked but still on the object. The factory has to skip
  // it, or the fade-out would be set up on a component that disappears at the end of this very
  // frame.
  fadeIn->OnAnimationFinished().Add([&](engine::SceneObject* target) {
    EXPECT_EQ(target, &obj);
    EXPECT_TRUE(fadeIn->IsDestroyed()) << "removal is requested before the callbacks run";
    fadeOut = UIAnimation::Alpha(*target, 1, 0, 0.5f);
    fadeOut->Play();
  });
  fadeIn->Play();
  ASSERT_EQ(CountOf<engine::VisibilityGroup>(obj), 1);
  EXPECT_FALSE(obj.GetComponent<engine::VisibilityGroup>()->BlocksInput()) << "an added group lets taps through";

  // Two frames are the full 0.25 s of the fade-in. Just one group may remain afterwards: the first
  // went with its animation, and the second belongs to the fade-out.
  Frames(2);
  ASSERT_NE(fadeOut, nullptr);
  EXPECT_NE(fadeOut, fadeIn);
  EXPECT_TRUE(fadeOut->IsPlaying());
  ASSERT_EQ(CountOf<UIAnimation>(obj), 1) << "the finished one is gone at the end of the frame";
  ASSERT_EQ(CountOf<engine::VisibilityGroup>(obj), 1);
  EXPECT_EQ(obj.GetComponent<UIAnimation>(), fadeOut);

  // The fade-out lasts 0.5 s, so two frames bring it to half. The frame whose callback started it
  // does not count towards its time.
  Frames(2);
  EXPECT_FLOAT_EQ(engine::VisibilityGroup::AlphaAt(obj), 0.5f) << "the new group carries the fade";
  Frames(2);
  EXPECT_EQ(CountOf<UIAnimation>(obj), 0);
  EXPECT_EQ(CountOf<engine::VisibilityGroup>(obj), 0) << "the added group is removed with its animation";
  // The fade ended at 0, yet the object is fully opaque again, because without a group nothing
  // lowers its opacity. To keep an object faded out, the group must be there before the animation
  // is made, as in the next test.
  EXPECT_FLOAT_EQ(engine::VisibilityGroup::AlphaAt(obj), 1) << "and its opacity no longer applies";
}

TEST_F(UIAnimationTest, AnAlphaAnimationOnAnExistingGroupLeavesTheGroup) {
  auto* group = obj.AddComponent<engine::VisibilityGroup>();
  // Animates to 0.25 within 0.25 s; the third frame goes past the end. An animation removes only a
  // group it added itself, so this one stays and keeps the final opacity.
  UIAnimation::Alpha(obj, 0.25f, 0.25f)->Play();
  Frames(3);
  EXPECT_EQ(obj.GetComponent<engine::VisibilityGroup>(), group);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.25f);
}

TEST_F(UIAnimationTest, StartDelayHoldsThePassAndSurvivesStop) {
  // A position other than the start value 0 makes it visible if the pass writes anything during
  // the delay.
  SetX(7);
  UIAnimation* a = UIAnimation::PositionX(obj, 0, 100, 0.5f);
  a->startDelay = 0.5f;
  a->Play();
  a->Stop();  // a pending delayed start is not cancelled
  // Three frames are 0.375 s, still inside the 0.5 s delay; the fourth reaches its end and starts
  // the pass. Two more are 0.25 s of the 0.5 s pass, hence 50: the frame that ends the delay adds
  // no progress.
  Frames(3);
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_FLOAT_EQ(X(), 7) << "nothing moves during the delay";
  Frames(1);
  EXPECT_TRUE(a->IsPlaying());
  Frames(2);
  EXPECT_FLOAT_EQ(X(), 50);
}

TEST_F(UIAnimationTest, FirstFrameOptionShowsTheValueInTheFrameOfPlay) {
  struct Case {
    const char* name;
    bool withFrom;
    bool startOnFirstFrame;
    float duration;
    float expected;  // x right after Play, before any frame
  };
  // Every object starts at x = 5 and moves to 80. With the first-frame option Play itself writes
  // the start value, 20, or the current 5 when no start is given. With zero duration it writes the
  // end value 80 at once, while without the option the object stays at 5 until the next frame.
  const std::vector<Case> cases = {
      {"from form, first frame", true, true, 1, 20},
      {"from form, no first frame", true, false, 1, 5},
      {"current form, first frame", false, true, 1, 5},
      {"zero duration, first frame", true, true, 0, 80},
      {"zero duration, no first frame", true, false, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& o = scene.CreateObject(c.name);
    o.Rect().SetAnchoredPosition({5, 0});
    UIAnimation* a = c.withFrom ? UIAnimation::PositionX(o, 20, 80, c.duration) : UIAnimation::PositionX(o, 80, c.duration);
    a->startOnFirstFrame = c.startOnFirstFrame;
    a->Play();
    EXPECT_FLOAT_EQ(o.Rect().AnchoredPosition().x, c.expected);
    Frames(1);
    if (c.duration == 0) {
      EXPECT_FLOAT_EQ(o.Rect().AnchoredPosition().x, 80) << "ends in the first frame";
    }
  }
}

TEST_F(UIAnimationTest, LoopsNeverFinishAndEachPassStartsWhereTheLoopSays) {
  struct Case {
    const char* name;
    Loop loop;
    bool currentFrom;
    std::vector<float> afterEachHalfSecond;  // x sampled every 0.5 s
  };
  // A pass lasts 1 s, so every second sample falls on its end. Reverse shows 0 at 2 s because the
  // second pass runs backwards. Repeat shows 1 there: a frame that completes a pass displays its
  // end value, not the start of the next.
  const std::vector<Case> cases = {
      {"reverse", Loop::Reverse, false, {0.5f, 1, 0.5f, 0, 0.5f, 1}},
      {"repeat", Loop::Repeat, false, {0.5f, 1, 0.5f, 1, 0.5f, 1}},
      // The current value at each new pass is the previous end: the loop runs but stands still.
      {"repeat from current", Loop::Repeat, true, {0.5f, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& o = scene.CreateObject(c.name);
    UIAnimation* a = c.currentFrom ? UIAnimation::PositionX(o, 1, 1) : UIAnimation::PositionX(o, 0, 1, 1);
    a->loopType = c.loop;
    int finished = 0;
    a->OnAnimationFinished().Add([&](engine::SceneObject*) { ++finished; });
    a->Play();
    for (float expected : c.afterEachHalfSecond) {
      Frames(4);
      EXPECT_NEAR(o.Rect().AnchoredPosition().x, expected, 1e-5);
    }
    // Finish callbacks do not run between passes either, so nothing that waits for one may be
    // attached to a loop.
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_EQ(CountOf<UIAnimation>(o), 1) << "a loop never removes itself";
  }
}

TEST_F(UIAnimationTest, StylesEaseTheProgressAndCustomCurvesMayOvershoot) {
  // Overshoots to 1.2 at p = 0.5 and settles on 1.
  const engine::AnimationCurve overshoot({{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}});
  struct Case {
    const char* name;
    Style style;
    const engine::AnimationCurve* curve;
    float atHalf;  // x at p = 0.5, animating 0 -> 100
  };
  // The easing is cubic: 0.5³ = 0.125 gives 12.5 for ease in, and 1 − 0.125 gives 87.5 for ease
  // out. A custom curve's 1.2 is applied to a position unclamped, giving 120. Without a curve, the
  // custom style behaves as linear.
  const std::vector<Case> cases = {
      {"linear", Style::Linear, nullptr, 50},
      {"ease in", Style::EaseIn, nullptr, 12.5f},
      {"ease out", Style::EaseOut, nullptr, 87.5f},
      {"custom", Style::Custom, &overshoot, 120},
      {"custom without a curve", Style::Custom, nullptr, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& o = scene.CreateObject(c.name);
    UIAnimation* a = UIAnimation::PositionX(o, 0, 100, 1);
    a->style = c.style;
    if (c.curve) a->animationCurve = *c.curve;
    a->Play();
    Frames(4);
    EXPECT_NEAR(o.Rect().AnchoredPosition().x, c.atHalf, 1e-3);
    // Whatever the path, each style has to arrive at the end value.
    Frames(4);
    EXPECT_NEAR(o.Rect().AnchoredPosition().x, 100, 1e-3);
  }
}

TEST_F(UIAnimationTest, ColourInterpolationIsClampedWhateverTheCurve) {
  auto* image = obj.AddComponent<engine::Image>();
  image->SetColor({0, 0, 0, 1});
  UIAnimation* a = UIAnimation::Color(*image, {1, 0.5f, 0, 1}, 1);
  a->style = Style::Custom;
  // At half time this curve gives 1.5, which unclamped would make red 1.5 and green 0.75. Colours
  // stop at the end value, whereas a position with such a curve overshoots.
  a->animationCurve = engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
  a->Play();
  Frames(4);
  EXPECT_EQ(image->GetColor(), engine::Color(1, 0.5f, 0, 1)) << "clamped at the end colour";
  Frames(4);
  EXPECT_EQ(CountOf<UIAnimation>(obj), 0);
}

TEST_F(UIAnimationTest, ScaleXAndScaleYRunSideBySideAndFinishTogether) {
  int finished = 0;
  // The two axes are different kinds, so the second factory call does not take over the first
  // component. Each must write only its own axis, or one would undo the other. From 1, half of the
  // pass gives 1.5 and 2, and z stays at 1.
  for (UIAnimation* a : {UIAnimation::ScaleX(obj, 2, 0.5f), UIAnimation::ScaleY(obj, 3, 0.5f)}) {
    a->OnAnimationFinished().Add([&](engine::SceneObject*) { ++finished; });
    a->Play();
  }
  Frames(2);
  EXPECT_FLOAT_EQ(obj.Rect().LocalScale().x, 1.5f);
  EXPECT_FLOAT_EQ(obj.Rect().LocalScale().y, 2);
  Frames(2);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(obj.Rect().LocalScale(), engine::Vec3(2, 3, 1));
}

TEST_F(UIAnimationTest, MissingTargetsLogAndDoNotStart) {
  qrvtest::LogCapture logs;
  UIAnimation* colour = UIAnimation::Color(*obj.AddComponent<engine::Image>(), engine::Color::Black(), 1);
  // The image is removed after the animation was made, and the frame completes the removal. The
  // target must therefore be looked for when Play is called, not just when the factory runs.
  obj.GetComponent<engine::Image>()->Destroy();
  Frames(1);
  colour->Play();
  EXPECT_FALSE(colour->IsPlaying());
  EXPECT_TRUE(logs.Contains("[UIAnimation] Cannot play Color animation on SceneNode target: There is no Graphic component."));

  // The framework's class never adds a group: placed with the scene, it fails on a bare object.
  engine::SceneObject& bare = scene.CreateObject("bare");
  auto* placed = bare.AddComponent<game::MyScript::UIAnimation>();
  placed->type = UIAnimation::Type::Alpha;
  placed->duration = 1;
  placed->Play();
  EXPECT_FALSE(placed->IsPlaying());
  EXPECT_EQ(CountOf<engine::VisibilityGroup>(bare), 0);
  EXPECT_TRUE(logs.Contains("Cannot play Alpha animation on SceneNode bare: There is no VisibilityGroup component."));
  // Exactly one error for each refused Play.
  EXPECT_EQ(logs.Count(engine::LogType::Error), 2);
}

TEST_F(UIAnimationTest, AnUnknownKindOnlyKeepsTimeAndStillFinishes) {
  SetX(3);
  auto* a = obj.AddComponent<UIAnimation>();
  // A kind outside the known ones writes nothing, so x stays at 3, but its 0.25 s still elapse and
  // the callback runs. Code waiting for the end is not left hanging.
  a->type = static_cast<UIAnimation::Type>(42);
  a->duration = 0.25f;
  bool finished = false;
  a->OnAnimationFinished().Add([&](engine::SceneObject*) { finished = true; });
  a->Play();
  Frames(2);
  EXPECT_TRUE(finished);
  EXPECT_FLOAT_EQ(X(), 3);
  EXPECT_EQ(CountOf<UIAnimation>(obj), 1) << "placed with the scene: no self-removal";
}

TEST_F(UIAnimationTest, ByIdOperationsAndPlayOnStartServeScenePlacedAnimations) {
  auto* a = obj.AddComponent<UIAnimation>();
  a->id = "wobble";
  a->type = UIAnimation::Type::PositionX;
  a->SetToValue(10);
  a->duration = 0.5f;
  a->playOnStart = true;
  auto* b = obj.AddComponent<UIAnimation>();
  // The trailing space makes it another id: ids are compared exactly, without trimming, so the
  // operations below must leave this component alone.
  b->id = "wobble ";  // not the same id
  // No Play call is needed here. Two frames are half of the 0.5 s pass, so x goes from 0 to 5,
  // which means that the frame in which the animation starts already counts.
  Frames(2);
  EXPECT_FLOAT_EQ(X(), 5);
  // Stopping leaves the value where it is: x remains 5 instead of returning to the start or
  // jumping to the end.
  UIAnimation::StopAllById(obj, "wobble");
  Frames(1);
  EXPECT_FLOAT_EQ(X(), 5);
  EXPECT_EQ(UIAnimation::GetAnimationsById(obj, "wobble"), std::vector<UIAnimation*>{a});
  UIAnimation::PlayAllById(obj, "wobble");
  Frames(4);
  EXPECT_FLOAT_EQ(X(), 10);
  EXPECT_FALSE(b->IsPlaying());

  // This only marks the components. Lookups still return a marked one until the frame ends, so
  // callers must ask IsDestroyed before reusing what they find.
  UIAnimation::DestroyAllAnimations(obj);
  EXPECT_EQ(UIAnimation::GetAnimation(obj, UIAnimation::Type::PositionX), a) << "still there, marked";
  EXPECT_TRUE(a->IsDestroyed());
  EXPECT_NE(UIAnimation::PositionX(obj, 1, 1), a) << "factories never take a marked one";
  Frames(1);
  // Both marked components are gone after the frame; the one left is the component the factory has
  // just added.
  EXPECT_EQ(CountOf<UIAnimation>(obj), 1);
}

}  // namespace

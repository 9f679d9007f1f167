/*
 * Steps the coin, word, praise, button and timed-hide effects through a scene and compares
 * positions, activity and callback counts with values worked out beforehand. A fixture builds the
 * template holder and the manager that hands out coins and words. Time is the number of frames
 * times their length, so each test picks a step that puts its interesting moment on or between
 * frames. A coin or word is registered, sent off with Move, and freed on arrival; a freed coin is
 * handed out again by a later registration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "animation_fixture.h"
#include "engine/math/math_util.h"
#include "engine/ui/text.h"
#include "game/presentation/animation/button_click_effect.h"
#include "game/presentation/animation/destroy_by_time.h"
#include "game/presentation/animation/effect_manager.h"
#include "game/presentation/animation/effect_templates.h"
#include "game/presentation/animation/gold_move_effect.h"
#include "game/presentation/animation/template_container.h"
#include "game/presentation/animation/text_move_effect.h"
#include "game/presentation/animation/text_show_effect.h"

using engine::Vec3;

namespace {

// The scene as the game builds it: a template holder and an effect manager.
struct EffectsTest : animtest::SceneFixture {
  game::TemplateContainer* templates = nullptr;
  game::EffectManager* effects = nullptr;
  EffectsTest() {
    // The templates are filled before the manager is created, so no registration can find the
    // holder empty. The pointers are borrowed from the scene and are valid only as long as it is.
    scene.Build([&] {
      templates = scene.CreateObject("templates").AddComponent<game::TemplateContainer>();
      game::FillEffectTemplates(*templates);
      effects = scene.CreateObject("effects").AddComponent<game::EffectManager>();
    });
  }
  // Unlike Frames, this takes the step length, because most effects here need a finer step than
  // the fixture's 0.125 s.
  void FramesOf(double dt, int n) {
    for (int i = 0; i < n; ++i) scene.RunFrame(dt);
  }
};

TEST_F(EffectsTest, CoinFlightLandsExactlyOnTheTargetAfterTwoThirdsOfASecond) {
  constexpr double kDt = 1.0 / 24;  // 16 frames = 2/3 s; each advances the curve by exactly 1/16
  game::GoldMoveEffect* coin = effects->RegisterGoldMove();
  ASSERT_NE(coin, nullptr);
  const Vec3 start(100, 200), target(700, 1500);
  coin->Object().Rect().SetWorldPosition(start);
  // Starts as true so that the later check can pass only if the arrival action ran and found the
  // coin inactive.
  bool wasActiveAtArrival = true;
  int arrivals = 0;
  coin->Move(target, [&] {
    ++arrivals;
    wasActiveAtArrival = coin->Object().ActiveSelf();
  });

  FramesOf(kDt, 8);  // t = 1/2: the curve bends through (target.x, 1.03 × start.y)
  const Vec3 control(target.x, 1.03f * start.y);
  // A quadratic Bézier curve at t = 1/2 weighs start, control and target by 1/4, 1/2 and 1/4. Here
  // x = 25 + 350 + 175 = 550 and y = 50 + 103 + 375 = 528, where a straight line would give 400
  // and 850.
  const Vec3 half = start * 0.25f + control * 0.5f + target * 0.25f;
  EXPECT_NEAR(coin->Object().Rect().WorldPosition().x, half.x, 0.01);
  EXPECT_NEAR(coin->Object().Rect().WorldPosition().y, half.y, 0.01);

  // Fifteen frames in all, t = 15/16: the coin must still be on its way. The sixteenth frame has
  // to land it, and the position is then compared for equality, so no rounding remainder may be
  // left.
  FramesOf(kDt, 7);
  EXPECT_EQ(arrivals, 0);
  EXPECT_TRUE(coin->Object().ActiveSelf());
  EXPECT_NE(coin->Object().Rect().WorldPosition(), target);

  FramesOf(kDt, 1);
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(wasActiveAtArrival) << "the coin is freed before its arrival action runs";
  EXPECT_EQ(coin->Object().Rect().WorldPosition(), target);
  EXPECT_FALSE(coin->IsMoving());
  // Further frames must not run the action again; it belongs to one flight only.
  FramesOf(kDt, 10);
  EXPECT_EQ(arrivals, 1);
}

TEST_F(EffectsTest, CoinsAreMadeOnDemandAndReusedInListOrder) {
  std::vector<game::GoldMoveEffect*> first;
  int landed = 0;
  for (int i = 0; i < 10; ++i) {
    first.push_back(effects->RegisterGoldMove());
    first.back()->Move(Vec3(500, 500), [&] { ++landed; });
  }
  EXPECT_EQ(effects->GoldMoveEffects().size(), 10u) << "none was free: ten new coins";
  for (auto* c : first) EXPECT_EQ(c->Object().Parent(), &effects->Object());
  // Six frames are 0.75 s, the first whole frame past the flight time of 2/3 s; five would be only
  // 0.625 s.
  Frames(6);
  ASSERT_EQ(landed, 10);
  // Registering alone already takes a coin: none is sent off between these calls, yet each call
  // returns the next one in the list. With all ten taken, the call after the loop has to make an
  // eleventh.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(effects->RegisterGoldMove(), first[i]) << i;
  EXPECT_EQ(effects->GoldMoveEffects().size(), 10u);
  EXPECT_NE(effects->RegisterGoldMove(), nullptr);
  EXPECT_EQ(effects->GoldMoveEffects().size(), 11u);
}

TEST_F(EffectsTest, AnArrivalActionMaySendTheSameCoinOffAgain) {
  game::GoldMoveEffect* coin = effects->RegisterGoldMove();
  int legs = 0;
  // The action captures itself by reference to start the second flight, and the counter ends the
  // chain at the second landing. The coin must be freed before the action runs, and nothing done
  // after the action may reset it, or the new flight would be lost. Two flights of six frames each
  // make up the twelve frames below.
  std::function<void()> next = [&] {
    if (++legs == 2) return;
    game::GoldMoveEffect* again = effects->RegisterGoldMove();
    EXPECT_EQ(again, coin) << "the landed coin is free";
    again->Move(Vec3(0, 0), next);
  };
  coin->Move(Vec3(300, 300), next);
  Frames(12);
  EXPECT_EQ(legs, 2) << "the second flight was not cut short";
}

// Frames until the word's action runs; -1 when it never does within the limit.
int FramesToArrive(animtest::SceneFixture& f, game::TextMoveEffect* word, bool& arrived, double dt, int limit) {
  for (int i = 1; i <= limit; ++i) {
    f.scene.RunFrame(dt);
    if (arrived) return i;
    EXPECT_TRUE(word->Object().ActiveSelf());
  }
  return -1;
}

TEST_F(EffectsTest, WordFlightIsACriticallyDampedGlideNotALerp) {
  constexpr double kDt = 1.0 / 60;
  game::TextMoveEffect* word = effects->RegisterTextMove();
  ASSERT_NE(word, nullptr);
  const float distance = 500;
  bool arrived = false;
  word->speed = 1;  // a smoothing time of one second keeps the arithmetic below plain
  word->Move("CAT", Vec3(distance, 0), Vec3(0, 0), [&] { arrived = true; });
  EXPECT_EQ(word->wordText->GetText(), "CAT");

  // A critically damped spring of smoothing time s from rest covers 1 − (1 + 2t/s)e^(−2t/s) of
  // the way: 59 % after one smoothing time, approaching ever more slowly, never passing.
  FramesOf(kDt, 60);
  const float x = word->Object().Rect().WorldPosition().x;
  // With t = s = 1 the formula gives 1 − 3e^(−2) ≈ 0.594, so the word is about 297 of 500 units
  // along. A straight glide or a different damping would miss this.
  EXPECT_NEAR(x / distance, 1 - 3 * std::exp(-2.f), 0.02);
  float last = x;
  bool monotonic = true;
  int frames = 60;
  // The limit of 2000 frames, about 33 s, ends the loop if the word never arrives.
  while (!arrived && frames < 2000) {
    scene.RunFrame(kDt);
    ++frames;
    const float now = word->Object().Rect().WorldPosition().x;
    monotonic = monotonic && now >= last && now <= distance + 1e-3f;
    last = now;
  }
  ASSERT_TRUE(arrived);
  EXPECT_TRUE(monotonic);
  // Arrival when the remaining distance reaches 0.1: solve (1 + 2u)e^(−2u) = 0.1 / distance.
  double lo = 0, hi = 20;
  // Bisection on a function that falls as u grows: while its value is above the threshold the root
  // lies to the right, so lo moves up, otherwise hi moves down. For 0.1 / 500 = 0.0002 it settles
  // near u = 5.5, which is 5.5 s, or about 330 frames.
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    ((1 + 2 * mid) * std::exp(-2 * mid) > 0.1 / distance ? lo : hi) = mid;
  }
  EXPECT_NEAR(frames * kDt, lo, 0.1);
  EXPECT_FALSE(word->Object().ActiveSelf()) << "freed after its action";
  EXPECT_FALSE(word->IsMoving());
}

TEST_F(EffectsTest, AWordStartingWithinReachFinishesInTheFirstFrame) {
  game::TextMoveEffect* word = effects->RegisterTextMove();
  bool arrived = false;
  // The distance of 0.05 is already below the arrival distance of 0.1, but Move itself must not
  // run the action. The caller can therefore finish its own setup before the callback comes, in
  // the next frame.
  word->Move("DOG", Vec3(10, 10), Vec3(10.05f, 10), [&] { arrived = true; });
  EXPECT_FALSE(arrived);
  EXPECT_EQ(FramesToArrive(*this, word, arrived, 1.0 / 60, 5), 1);
}

TEST_F(EffectsTest, RegisteringWithoutATemplateLogsAndHandsOutNothing) {
  // The template is cleared after the manager was built, so the lookup has to happen at
  // registration. Callers must be ready for a null result.
  templates->goldMoveEffectTemplate = {};
  EXPECT_EQ(effects->RegisterGoldMove(), nullptr);
}

TEST_F(EffectsTest, PraiseTextShowsTheIndexedTextOrTheLastOne) {
  engine::SceneObject& praise = scene.CreateObject("praise");
  praise.SetActive(false);
  auto* text = praise.AddComponent<engine::Text>();
  auto* show = scene.CreateObject("praiseHost").AddComponent<game::TextShowEffect>();
  show->textEffects = {"Good", "Great", "Awesome", "Amazing", "Unbelievable"};
  show->textImage = &praise;
  show->textImageText = text;
  const std::vector<std::pair<int, std::string>> cases = {{0, "Good"}, {3, "Amazing"}, {4, "Unbelievable"}, {7, "Unbelievable"}};
  for (const auto& [index, expected] : cases) {
    // Hidden again before each case, so that finding it active proves this very call showed it.
    // Index 7 is past the five texts and falls back to the last.
    praise.SetActive(false);
    show->ShowTextEffect(index);
    EXPECT_TRUE(praise.ActiveSelf());
    EXPECT_EQ(text->GetText(), expected) << index;
  }
}

TEST_F(EffectsTest, ButtonPunchIgnoresPressesWhileItRunsAndOneClickPunchesOnce) {
  for (bool oneClick : {false, true}) {
    SCOPED_TRACE(oneClick ? "one click" : "every click");
    engine::SceneObject& button = scene.CreateObject("button");
    auto* punch = button.AddComponent<game::ButtonClickEffect>();
    punch->oneClick = oneClick;
    // The second press comes at 0.25 s. Had it restarted the 0.4 s punch, the button would still
    // be enlarged at 0.5 s, where the scale must be exactly 1. The third press comes after the
    // punch has ended, so only the one-click button ignores it.
    punch->ClickEffect();
    FramesOf(0.05, 5);  // 0.25 s: on its way back
    EXPECT_GT(button.Rect().LocalScale().x, 1.f);
    EXPECT_LT(button.Rect().LocalScale().x, 1.1f);
    punch->ClickEffect();  // ignored
    FramesOf(0.05, 5);
    EXPECT_FLOAT_EQ(button.Rect().LocalScale().x, 1) << "back after 0.4 s, no second punch";
    EXPECT_EQ(punch->IsClick(), oneClick);
    punch->ClickEffect();
    FramesOf(0.05, 4);
    EXPECT_EQ(button.Rect().LocalScale().x > 1.05f, !oneClick);
    // Lets the last punch run out before the next round: 4 + 6 frames are 0.5 s.
    FramesOf(0.05, 6);
  }
}

TEST_F(EffectsTest, TimedHideCountsFromEachActivation) {
  engine::SceneObject& praise = scene.CreateObject("praise");
  auto* hide = praise.AddComponent<game::DestroyByTime>();
  hide->hideObject = true;
  hide->destroyTime = 3;
  // 149 frames are 2.98 s and 151 are 3.02 s, which leaves a frame of margin on either side of the
  // 3 s limit, as 0.02 has no exact binary form.
  FramesOf(0.02, 149);
  EXPECT_TRUE(praise.ActiveSelf());
  FramesOf(0.02, 2);
  EXPECT_FALSE(praise.ActiveSelf()) << "hidden 3 s after being shown";
  FramesOf(0.02, 100);  // shown again 5 s after the first time
  // By now 5 s have passed. A timer that kept its old count would hide the object at once, instead
  // of after another 3 s.
  praise.SetActive(true);
  FramesOf(0.02, 149);
  EXPECT_TRUE(praise.ActiveSelf());
  FramesOf(0.02, 2);
  EXPECT_FALSE(praise.ActiveSelf());
  EXPECT_FALSE(praise.IsBeingDestroyed());

  engine::SceneObject& gone = scene.CreateObject("gone");
  // The handle turns false once the object is gone. The plain reference must not be used after
  // that point.
  engine::Handle<engine::SceneObject> goneHandle(&gone);
  gone.AddComponent<game::DestroyByTime>()->destroyTime = 1;
  // Eight frames of 0.125 s add up to exactly 1 s and the object still exists; it is gone after
  // the ninth.
  FramesOf(0.125, 8);
  EXPECT_TRUE(goneHandle);
  FramesOf(0.125, 1);
  EXPECT_FALSE(goneHandle) << "without hiding, the object is destroyed";
}

}  // namespace

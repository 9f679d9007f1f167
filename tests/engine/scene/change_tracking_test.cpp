// Which frames count as a new picture, and when the scene next has work: a frame that changes
// nothing drawn (also one that sets values to what they already were) is not a change; every kind
// of drawn state that a frame can change is; the renderer draws and presents only changed frames.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/particle_effect.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/visibility_group.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Members initialise in the order they are declared, so the scene must stay first: each line below
// it creates something inside the scene or on the object before it. The picture and the opacity
// group sit on the box itself, the text on its child "label", which several cases look up by name.
struct Stage {
  Scene scene;
  SceneObject& object = scene.CreateObject("box");
  Image* image = object.AddComponent<Image>();
  Text* text = object.CreateChild("label").AddComponent<Text>();
  VisibilityGroup* group = object.AddComponent<VisibilityGroup>();
  Stage() {
    text->SetText("09:05:07 ");
    // Building the stage is itself a change to the picture. These two frames use it up, so that a
    // test starts from an idle scene and whatever marks the next frame comes from the test.
    scene.RunFrame(kFrame);
    scene.RunFrame(kFrame);
  }
  // Applies the change between frames, runs exactly one frame and reports on that frame alone. An
  // empty change therefore asks whether the scene is idle.
  bool FrameChangedAfter(const std::function<void()>& change) {
    change();
    scene.RunFrame(kFrame);
    return scene.FrameChanged();
  }
};

// Runs its change once, from inside a frame hook, in the frame where the countdown reaches zero.
// Set the callback before the counter: calling an empty std::function throws.
class ChangeLater : public Component {
 public:
  std::function<void()> change;
  int framesLeft = 0;

 protected:
  void OnFrame() override {
    // The first test stops the countdown at zero, so the change does not run again in later
    // frames.
    if (framesLeft > 0 && --framesLeft == 0) change();
  }
};

TEST(ChangeTracking, AnIdleFrameIsNoChangeAndSettingTheSameValuesIsNone) {
  Stage s;
  EXPECT_FALSE(s.FrameChangedAfter([] {}));
  EXPECT_FALSE(s.FrameChangedAfter([&] {
    s.text->SetText("09:05:07 ");
    s.image->SetColor(Color::White());
    s.group->SetAlpha(1);
    s.object.Rect().SetAnchoredPosition(s.object.Rect().AnchoredPosition());
    s.object.Rect().SetLocalRotation(360);  // reads back as 0, as it stood
    s.object.SetActive(true);
  }));
}

TEST(ChangeTracking, EveryKindOfDrawnChangeMarksTheFrame) {
  struct Case {
    const char* what;
    std::function<void(Stage&)> change;
  };
  // Each value differs from what the stage holds, if only by one digit of the text; an equal value
  // would not count as a change.
  const std::vector<Case> cases = {
      {"text", [](Stage& s) { s.text->SetText("09:05:06 "); }},
      {"font size", [](Stage& s) { s.text->SetFontSize(41); }},
      {"colour", [](Stage& s) { s.image->SetColor(Color(1, 0, 0, 1)); }},
      {"picture", [](Stage& s) { s.image->SetPicture("coin"); }},
      {"fill", [](Stage& s) { s.image->SetFillAmount(0.5f); }},
      {"group opacity", [](Stage& s) { s.group->SetAlpha(0.5f); }},
      {"position", [](Stage& s) { s.object.Rect().SetAnchoredPosition({3, 0}); }},
      {"rotation", [](Stage& s) { s.object.Rect().SetLocalRotation(10); }},
      {"scale", [](Stage& s) { s.object.Rect().SetLocalScale({1.2f, 1.2f, 1}); }},
      {"offsets", [](Stage& s) { s.object.Rect().SetOffsetMax({80, 80}); }},
      {"activity", [](Stage& s) { s.object.Find("label")->SetActive(false); }},
      {"component switched off", [](Stage& s) { s.image->SetEnabled(false); }},
      {"component added", [](Stage& s) { s.object.Find("label")->AddComponent<Image>(); }},
      {"sibling order", [](Stage& s) { s.object.CreateChild("last").SetAsFirstSibling(); }},
      {"destroyed", [](Stage& s) { s.object.Find("label")->Destroy(); }},
  };
  for (const Case& c : cases) {
    Stage s;
    EXPECT_TRUE(s.FrameChangedAfter([&] { c.change(s); })) << c.what;
    // Only the second of these frames is checked, which leaves the first free for anything the
    // change still has to settle.
    s.scene.RunFrame(kFrame);
    s.scene.RunFrame(kFrame);
    EXPECT_FALSE(s.scene.FrameChanged()) << c.what << ": the frames after it are idle again";
  }
}

TEST(ChangeTracking, AChangeMadeByAHookOrATweenMarksTheFramesItHappensIn) {
  Stage s;
  auto* later = s.object.AddComponent<ChangeLater>();
  later->change = [&] { s.text->SetText("00:00:01 "); };
  // The component's frame hook already runs in the first frame below, so the count goes 3, 2, 1, 0
  // and the text changes in the third.
  later->framesLeft = 3;
  std::vector<bool> changed;
  for (int i = 0; i < 5; ++i) {
    s.scene.RunFrame(kFrame);
    changed.push_back(s.scene.FrameChanged());
  }
  // The added component is a change, then two quiet frames, then its text.
  EXPECT_EQ(changed, (std::vector<bool>{true, false, true, false, false}));

  TweenRunner::ScaleTo(s.object, {2, 2, 2}, 0.1f);
  int tweenFrames = 0;
  // Twelve frames last 0.2 s, twice the tween's 0.1 s. The tween itself spans about six of them,
  // hence the lower bound below.
  for (int i = 0; i < 12; ++i) {
    s.scene.RunFrame(kFrame);
    tweenFrames += s.scene.FrameChanged();
  }
  EXPECT_GE(tweenFrames, 6) << "each step of the tween is drawn";
  EXPECT_FALSE(s.FrameChangedAfter([] {})) << "after the tween ends";
}

TEST(ChangeTracking, LiveParticlesChangeEveryFrameUntilTheLastIsGone) {
  Stage s;
  ParticleSettings settings;
  settings.burst = 3;
  settings.emissionRate = 0;
  // With equal limits and no steady emission, the three particles of the burst live equally long,
  // 0.1 s or about six frames, well inside the 30 frames run below.
  settings.lifetimeMin = settings.lifetimeMax = 0.1f;
  auto* effect = s.object.CreateChild("sparkle").AddComponent<ParticleEffect>(settings);
  // Keeps the change caused by adding the effect out of the count.
  s.scene.RunFrame(kFrame);
  effect->Play();
  int changed = 0;
  for (int i = 0; i < 30; ++i) {
    s.scene.RunFrame(kFrame);
    changed += s.scene.FrameChanged();
  }
  EXPECT_GE(changed, 6);
  EXPECT_TRUE(effect->Particles().empty());
  EXPECT_FALSE(s.FrameChangedAfter([] {}));
}

class Waiter : public Component {
 public:
  Routine WaitThenMove(float seconds) {
    co_await WaitSeconds(seconds);
    Rect().SetAnchoredPosition({5, 5});
  }
  // Never finishes by itself, so whoever starts it has to stop it through its handle.
  Routine EveryFrame() {
    for (;;) co_await WaitNextFrame();
  }
};

TEST(ChangeTracking, NextWorkIsTheEarliestRoutineDelayedCallOrAwakeBody) {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  Stage s;
  EXPECT_EQ(s.scene.SecondsToNextWork(), kNever);

  auto* waiter = s.object.AddComponent<Waiter>();
  waiter->StartRoutine(waiter->WaitThenMove(2.f));
  waiter->InvokeLater(0.5f, [] {});
  // The delayed call at 0.5 s comes before the routine at 2 s, and the earlier one decides.
  EXPECT_NEAR(s.scene.SecondsToNextWork(), 0.5, 1e-6);
  s.scene.MutableClock().SetTimeScale(0.5f);
  // The answer is in real seconds: 0.5 s of game time at half speed takes 1 s.
  EXPECT_NEAR(s.scene.SecondsToNextWork(), 1.0, 1e-6) << "game time runs at half speed";
  s.scene.MutableClock().SetTimeScale(1);
  s.scene.Advance(0.6);
  // The delayed call has run by now, which leaves the routine with 1.4 s to go. The tolerance is
  // slightly more than one frame.
  EXPECT_NEAR(s.scene.SecondsToNextWork(), 2.0 - 0.6, 0.02);
  s.scene.Advance(1.5);
  EXPECT_EQ(s.scene.SecondsToNextWork(), kNever);

  const RoutineHandle frames = waiter->StartRoutine(waiter->EveryFrame());
  EXPECT_EQ(s.scene.SecondsToNextWork(), 0);
  // Left running, this routine would hold the answer at 0 and the later checks for no work would
  // fail.
  waiter->StopRoutine(frames);

  TweenRunner::ScaleTo(s.object, {2, 2, 2}, 0.2f)->SetDelay(0.3f);
  EXPECT_EQ(s.scene.SecondsToNextWork(), 0) << "a tween, even waiting out its delay";
  // Covers the delay and the tween together, 0.3 + 0.2 = 0.5 s.
  s.scene.Advance(0.6);
  EXPECT_EQ(s.scene.SecondsToNextWork(), kNever);

  // A falling body: the next physics step, until it sleeps on the floor.
  s.scene.AddSystem(std::make_unique<PhysicsWorld>());
  auto& floor = s.scene.CreateObject("floor");
  floor.Rect().SetSizeDelta({2000, 50});
  floor.AddComponent<PhysicsBody>(BodyType::Static);
  floor.AddComponent<CircleCollider>(25.f);
  auto& ball = s.scene.CreateObject("ball");
  // Straight above the floor's centre, so the ball drops directly onto it.
  ball.Rect().SetAnchoredPosition({0, 80});
  ball.AddComponent<PhysicsBody>();
  ball.AddComponent<CircleCollider>(20.f);
  EXPECT_LE(s.scene.SecondsToNextWork(), Clock::kPhysicsStep + 1e-9) << "waiting to enter the world";
  s.scene.Advance(0.1);
  EXPECT_LE(s.scene.SecondsToNextWork(), Clock::kPhysicsStep + 1e-9) << "falling";
  s.scene.Advance(10);
  EXPECT_EQ(s.scene.SecondsToNextWork(), kNever) << "asleep";
  EXPECT_FALSE(s.FrameChangedAfter([] {}));
}

TEST(ChangeTracking, TheRendererDrawsOnlyFramesThatChanged) {
  Stage s;
  std::string error;
  Renderer* renderer = s.scene.AddSystem(Renderer::Offscreen(64, 64, error));
  ASSERT_TRUE(renderer) << error;
  s.scene.RunFrame(kFrame);
  // Later counts are compared with this one, so the test does not depend on how many frames the
  // start took.
  const auto drawn = renderer->FramesDrawn();
  EXPECT_GE(drawn, 1u) << "the first frame is drawn";
  s.scene.Advance(0.5);
  EXPECT_EQ(renderer->FramesDrawn(), drawn);
  s.image->SetColor(Color(0, 0, 1, 1));
  s.scene.RunFrame(kFrame);
  EXPECT_EQ(renderer->FramesDrawn(), drawn + 1);
  EXPECT_NEAR(renderer->PixelAt(10, 50).b, 1.f, 0.01f) << "and shows the change";
  renderer->Resize(80, 64);
  s.scene.RunFrame(kFrame);
  // One draw for the new colour and one for the resize, with nothing in the scene changed in
  // between.
  EXPECT_EQ(renderer->FramesDrawn(), drawn + 2) << "a new frame size is a new picture";
}

}  // namespace
}  // namespace engine

/*
 * Runs the shake, twist, pulse and text swap animations frame by frame and compares the values
 * reached with fixed lists. The fixture's scene object carries one panel; a test starts a routine
 * on it, steps the frames, then reads position, rotation or scale back from the object. The frame
 * counts are matched to the durations passed, so the two have to change together.
 */
#include <gtest/gtest.h>

#include <vector>

#include "animation_fixture.h"
#include "engine/ui/text.h"
#include "game/presentation/animation/my_script_ui_animation.h"
#include "game/presentation/my_script_ui_base.h"
#include "game/presentation/ui_base.h"

namespace {

struct Panel : game::MyScript::UIBase {};

struct UIBaseTest : animtest::SceneFixture {
  // Initialised after the SceneFixture base, which has to have made obj by then.
  Panel* panel = obj.AddComponent<Panel>();
  // Samples `read` at the end of every `every` frames.
  std::vector<float> Samples(int count, int every, float (*read)(const engine::SceneObject&)) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) {
      Frames(every);
      out.push_back(read(obj));
    }
    return out;
  }
  static float X(const engine::SceneObject& o) { return o.Rect().AnchoredPosition().x; }
  // Turns angles above 180 into negative ones, so a swing reads as signed: 345 becomes 345 - 360 =
  // -15.
  static float Rot(const engine::SceneObject& o) {
    const float r = o.Rect().LocalRotation();
    return r > 180 ? r - 360 : r;
  }
  static float ScaleX(const engine::SceneObject& o) { return o.Rect().LocalScale().x; }
};

// A size mismatch leaves the helper before the loop can index past the shorter list; the calling
// test still carries on.
void ExpectNear(const std::vector<float>& got, const std::vector<float>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-3) << "step " << i;
}

TEST_F(UIBaseTest, ShakeGoesLeftRightLeftAndSettlesAtItsOrigin) {
  panel->Shake(0, 3, 10, 0.25f);  // every move takes two frames
  ExpectNear(Samples(3, 2, X), {-10, 10, -10});
  EXPECT_FALSE(panel->IsShaking()) << "the routine ends as the last move starts";
  ExpectNear(Samples(1, 2, X), {0});
}

TEST_F(UIBaseTest, TwistSwingsBetweenItsBoundsAndComesBackToZero) {
  panel->Twist(2, 15, 0.25f);
  ExpectNear(Samples(4, 2, Rot), {-15, 15, -15, 0});
}

TEST_F(UIBaseTest, PulseScalesToTheForceAndBackToTheGivenScaleEachTime) {
  obj.Rect().SetLocalScale({3, 3, 1});  // not where it returns to
  panel->Pulse({1, 1}, 2, 1.2f, 0.5f);
  ExpectNear(Samples(4, 2, ScaleX), {1.2f, 1, 1.2f, 1});
  EXPECT_FLOAT_EQ(obj.Rect().LocalScale().y, 1);
  EXPECT_FALSE(panel->IsPulsing());
}

TEST_F(UIBaseTest, ASecondPulseRestartsTheSequence) {
  panel->Pulse({1, 1}, 1, 2, 1);
  Frames(6);  // on the way back down
  EXPECT_TRUE(panel->IsPulsing());
  // Six of the pulse's eight frames have run. Had the first sequence gone on, the scale would be
  // back at 1 four frames later, not at 2.
  panel->Pulse({1, 1}, 1, 2, 1);
  Frames(4);
  EXPECT_NEAR(ScaleX(obj), 2, 1e-3) << "up again from the first step";
  Frames(4);
  EXPECT_NEAR(ScaleX(obj), 1, 1e-3);
}

TEST_F(UIBaseTest, VisibilityGroupIsAddedOnceAndCached) {
  engine::VisibilityGroup& group = panel->CG();
  EXPECT_EQ(&panel->CG(), &group);
  EXPECT_EQ(CountOf<engine::VisibilityGroup>(obj), 1);
  struct Plain : game::UIBase {};
  engine::VisibilityGroup* existing = scene.CreateObject("p").AddComponent<engine::VisibilityGroup>();
  EXPECT_EQ(&existing->Object().AddComponent<Plain>()->CG(), existing) << "an existing group is used";
}

TEST_F(UIBaseTest, SwapTextEndsWithTheNewTextFullyOpaque) {
  auto* text = obj.AddComponent<engine::Text>();
  text->SetText("old");
  text->SetColor({0.2f, 0.4f, 0.6f, 0.5f});
  // Starting from alpha 0.5, the text has to finish at 1: the fade in goes to full opacity, not
  // back to the old value.
  game::MyScript::UIAnimation::SwapText(*text, "new", 1);
  Frames(2);
  EXPECT_EQ(text->GetText(), "old");
  EXPECT_LT(text->GetColor().a, 1);
  Frames(3);
  EXPECT_EQ(text->GetText(), "new") << "swapped once faded out";
  Frames(4);
  EXPECT_EQ(text->GetColor(), engine::Color(0.2f, 0.4f, 0.6f, 1));
}

}  // namespace

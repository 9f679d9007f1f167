// The ball field and its balls, through real physics steps: spawning, pooling, falling in, the
// shuffle push, counter-rotation, the first-piece mark, taps and the destroy sequence.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/particle_effect.h"
#include "engine/math/math_util.h"
#include "engine/math/random.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/visibility_group.h"
#include "field_fixture.h"
#include "game/play/ball_sound_collider_ground.h"
#include "game/presentation/animation/text_move_effect.h"

namespace {

using fieldtest::FieldFixture;
using fieldtest::kStep;
using fieldtest::Pieces;
using game::WordBallObj;

// The picture is read from the Image on the first child of ballImage's object, not from ballImage
// itself. The checks for "ball" and "ball_selected" depend on that child order.
std::string FacePicture(const WordBallObj* ball) {
  return ball->ballImage->Object().Child(0)->GetComponent<engine::Image>()->Picture();
}

TEST(BallField, SpawnPointsLieAboveTheFieldAcrossSeventyPercentOfTheScreen) {
  FieldFixture f;
  auto& field = *f.field.wordBallManager->rectT;
  // A fixed height turns the expected spawn band into plain numbers. With the top at 1200, y from
  // 1500 to 1700 means 300 to 500 units above the field.
  field.Rect().SetSizeWithCurrentAnchors(1, 1200.f);
  ASSERT_FLOAT_EQ(field.Rect().Height(), 1200.f);
  const std::uint64_t before = engine::Random::DrawCount();
  std::vector<game::WordContainer> pieces(40, {0, false, 0, "AB"});
  const auto balls = f.Spawn(pieces, 3);
  EXPECT_EQ(engine::Random::DrawCount() - before, 80u);  // x then y for every ball
  float minX = 1e9f, maxX = -1e9f;
  for (WordBallObj* ball : balls) {
    const engine::Vec2 at = ball->Object().Rect().AnchoredPosition();
    // 378 to either side makes a band 756 wide, which is 70 percent of a width of 1080.
    EXPECT_GE(at.x, -378.f);
    EXPECT_LE(at.x, 378.f);
    EXPECT_GE(at.y, 1500.f);
    EXPECT_LE(at.y, 1700.f);
    // fallPosition has to hold the same point as the rect, with z at 0, so the stored spawn point
    // and the drawn one cannot drift apart.
    EXPECT_EQ(ball->fallPosition, engine::Vec3(at.x, at.y, 0));
    minX = std::min(minX, at.x);
    maxX = std::max(maxX, at.x);
  }
  // If x is drawn evenly over the band, all 40 balls miss the part below -200 (178 of 756 units)
  // with a chance of about 0.00002, so the check does not depend on a lucky seed.
  EXPECT_LT(minX, -200.f);  // spread, not bunched
  EXPECT_GT(maxX, 200.f);
}

// The pieces are written by hand instead of coming from CutWords, so word, first-piece flag and
// start position can be compared field by field, in spawn order.
TEST(BallField, EachBallTakesItsPieceAndItsScale) {
  FieldFixture f;
  const std::vector<game::WordContainer> pieces = {{0, false, 0, "CAT"}, {1, true, 0, "WO"}, {1, false, 2, "RDS"}};
  const auto balls = f.Spawn(pieces, 9);
  ASSERT_EQ(balls.size(), 3u);
  // The 9 given to Spawn is the word count, and nine words give 0.5 per letter: CAT 3 x 0.5 = 1.5,
  // WO 2 x 0.5 = 1, RDS 1.5. The count is independent of the three pieces listed here.
  const float scales[] = {1.5f, 1.f, 1.5f};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(balls[i]->GetWord(), pieces[i].word);
    EXPECT_EQ(balls[i]->first, pieces[i].ballFirst);
    EXPECT_EQ(balls[i]->positionWordHintTile, pieces[i].startPosition);
    EXPECT_FLOAT_EQ(balls[i]->Object().Rect().LocalScale().x, scales[i]);
    EXPECT_FLOAT_EQ(balls[i]->scaleOrigin, scales[i]);
  }
  EXPECT_EQ(f.Balls().CountWordBallInGame(), 3);
}

// The pool is keyed by position: ball i of the new board is object i of the old one, and objects
// are added only past the old size, here two more for six pieces.
TEST(BallField, ASecondBoardReusesBallsAndMakesOnlyTheMissingOnes) {
  FieldFixture f;
  const auto first = f.Spawn(Pieces({"A", "B", "C", "D"}), 4);
  ASSERT_EQ(f.Balls().wordBallObjs.size(), 4u);
  // Marked, selected and destroyed balls come back as fresh ones.
  first[0]->ShowHint();
  first[1]->OnEventClicked();
  f.Run(0.3);
  first[2]->DestroyBall("C");
  // One second outlasts the 0.95 s destroy sequence, so this ball is already switched off when the
  // next board takes it. Reuse in the middle of the sequence is covered by the next test.
  f.Run(1.0);
  const auto second = f.Spawn(Pieces({"E", "F", "G", "H", "I", "J"}), 6);
  ASSERT_EQ(f.Balls().wordBallObjs.size(), 6u);
  // Pointers are compared, so this proves the same objects are handed out again in the same order,
  // not just equal ones.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(second[i], first[i]) << i;
  f.scene.RunFrame(kStep);
  for (WordBallObj* ball : second) {
    EXPECT_TRUE(ball->Object().ActiveInHierarchy());
    EXPECT_FALSE(ball->selected);
    EXPECT_FALSE(ball->isDestroy);
    EXPECT_FALSE(ball->isShowHint);
    EXPECT_FALSE(ball->effectCircleHint->ActiveSelf());
    EXPECT_FALSE(ball->effectShowHint->Object().ActiveSelf());
    EXPECT_EQ(FacePicture(ball), "ball");
    EXPECT_FLOAT_EQ(engine::VisibilityGroup::AlphaAt(ball->ballImage->Object()), 1.f);
    EXPECT_TRUE(ball->rigidbody->Simulated());
    EXPECT_TRUE(ball->collider->ColliderEnabled());
  }
  // A smaller board leaves the pool at six and only switches off the four balls it does not need.
  // Code that walks wordBallObjs therefore meets inactive balls too.
  f.Spawn(Pieces({"K", "L"}), 2);
  EXPECT_EQ(f.Balls().wordBallObjs.size(), 6u);
  int active = 0;
  for (WordBallObj* ball : f.Balls().wordBallObjs) active += ball->Object().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(active, 2);
}

TEST(BallField, ABallPutAwayMidFadeComesBackWhole) {
  FieldFixture f;
  WordBallObj* ball = f.Spawn(Pieces({"AB"}), 1)[0];
  // The second board has the same word count and piece length, 0.8 x 2 = 1.6, so the old scale is
  // also the one expected after reuse.
  const float scale = ball->scaleOrigin;
  ball->DestroyBall("AB");
  // 0.55 s lies between the start of the fade at 0.4 s and the switch-off at 0.95 s. The assertion
  // on alpha below confirms that the ball really is caught halfway.
  f.Run(0.55);  // fading and shrinking
  ASSERT_LT(engine::VisibilityGroup::AlphaAt(ball->Object()), 0.9f);
  ASSERT_EQ(f.Spawn(Pieces({"CD"}), 1)[0], ball);
  // The old sequence would have ended 0.4 s after this spawn. Running 0.6 s goes past that moment,
  // so a leftover fade, shrink or switch-off would show up in the checks below.
  f.Run(0.6);
  EXPECT_TRUE(ball->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(ball->Object().Rect().LocalScale().x, scale);
  EXPECT_FLOAT_EQ(engine::VisibilityGroup::AlphaAt(ball->Object()), 1.f);
  EXPECT_FALSE(ball->isDestroy);
}

TEST(BallField, TheLargestBoardFallsInWithinAboutASecondAndSettlesInside) {
  FieldFixture f;
  // The seed fixes the spawn points, and with them the whole fall, so the thresholds below are
  // measured on a repeatable run.
  engine::Random::Seed(3);
  // Eight words of up to nine letters, cut in two: the heaviest board of the shipped levels.
  std::vector<game::WordData> words;
  for (const char* w : {"ABCDEFGHI", "BCDEFGHIJ", "CDEFGHIJK", "DEFGHIJKL", "EFGHIJKLM", "FGHIJKLMN",
                        "GHIJKLMNO", "HIJKLMNOP"})
    words.push_back({w, 0, false});
  int limit = 0;
  // Level 3 is below level six, so cutting makes no draws and leaves the seeded sequence for the
  // spawn points. Each nine-letter word gives two pieces, 4 and 5 letters, hence 8 x 2 = 16 balls.
  const auto balls = f.Spawn(game::WordBallManager::CutWords(words, 3, limit), 8);
  ASSERT_EQ(balls.size(), 16u);
  const float fieldTop = f.field.wordBallManager->rectT->Rect().Height();
  f.Run(1.2);
  int inside = 0;
  // Only the centre is compared with the top here, and up to four of the 16 balls may still be
  // above it. The full circle is checked after the longer run.
  for (WordBallObj* ball : balls) inside += ball->Object().Rect().AnchoredPosition().y < fieldTop ? 1 : 0;
  EXPECT_GE(inside, 12) << "most balls are down inside the field after 1.2 s";
  f.Run(3.0);
  float fastest = 0;
  for (WordBallObj* ball : balls) {
    const engine::Vec2 at = ball->Object().Rect().AnchoredPosition();
    const float r = ball->Object().GetComponent<engine::CircleCollider>()->WorldRadius();
    // x is measured from the middle of the field and y from its floor, so the radius is added to
    // check the walls and subtracted to check the floor. One unit of slack allows for slight
    // overlap in resting contacts.
    EXPECT_LE(std::abs(at.x) + r, game::field_layout::kFieldWidth / 2 + 1.f);
    EXPECT_GE(at.y - r, -1.f);
    EXPECT_LT(at.y + r, fieldTop) << ball->GetWord();
    fastest = std::max(fastest, ball->rigidbody->Velocity().Length());
  }
  EXPECT_LT(fastest, 5.f) << "the pile is at rest";
}

TEST(BallField, AShuffleFlagPushesOnceUpAndLeftInTheNextStep) {
  FieldFixture f;
  f.world->SetGravity({0, 0});
  const auto balls = f.Spawn(Pieces({"AB", "CD", "EF"}), 3);
  // One step runs before the velocities are zeroed. With gravity off as well, whatever speed is
  // seen after the shuffle comes from the push alone.
  f.Run(kStep);
  for (WordBallObj* ball : balls) ball->rigidbody->SetVelocity({0, 0});
  f.Balls().ShuffleBalls();
  f.Balls().ShuffleBalls();  // a second flag before the step is the same push
  // Jump on a single ball raises the same flag that ShuffleBalls raises on all of them, so the
  // first ball is flagged three times and must still be pushed once.
  balls[0]->Jump();
  const std::uint64_t before = engine::Random::DrawCount();
  f.scene.RunFrame(kStep);
  // One draw per pushed ball, for the sideways strength; the upward push is a constant. A push
  // repeated for the extra flags would raise the count above 3.
  EXPECT_EQ(engine::Random::DrawCount() - before, 3u);
  // A force F acting for one step on mass m changes the speed by F x step / m. Multiplying the
  // push constants by this factor turns them into expected velocities.
  const float perStep = static_cast<float>(kStep) / game::field_layout::kBallMass;
  for (WordBallObj* ball : balls) {
    EXPECT_FALSE(ball->jump);
    const engine::Vec2 v = ball->rigidbody->Velocity();
    // Within the little the field's damping takes in one step.
    EXPECT_NEAR(v.y, WordBallObj::kPushUp * perStep, 0.02f * WordBallObj::kPushUp * perStep);
    // Leftward pushes are negative, so 1.02 times the minimum lies below it and 0.98 times the
    // maximum lies above it. Both factors therefore widen the range a little, which leaves room
    // for damping.
    EXPECT_GE(v.x, 1.02f * WordBallObj::kPushLeftMin * perStep);
    EXPECT_LE(v.x, 0.98f * WordBallObj::kPushLeftMax * perStep);
  }
  const engine::Vec2 after = balls[1]->rigidbody->Velocity();
  // A second step without a flag separates a single push from a lasting force: the upward speed
  // may only fall, and by less than two percent.
  f.scene.RunFrame(kStep);
  EXPECT_LE(balls[1]->rigidbody->Velocity().y, after.y) << "no push without a new flag";
  EXPECT_GT(balls[1]->rigidbody->Velocity().y, 0.98f * after.y);
}

TEST(BallField, TextAndPictureTurnBackUprightEveryStep) {
  FieldFixture f;
  f.world->SetGravity({0, 0});
  // Up to 180 degrees the result is -z, above that it is 360 - z, so the face turns back the short
  // way: 350 gives 10 and 181 gives 179. Exactly 180 belongs to the first branch and gives -180.
  struct Case {
    float z;
    float result;
  } cases[] = {{350.f, 10.f}, {10.f, -10.f}, {180.f, -180.f}, {181.f, 179.f}, {0.f, 0.f}};
  const auto balls = f.Spawn(Pieces({"AB"}), 1);
  WordBallObj* ball = balls[0];
  f.Run(kStep);
  for (const Case& c : cases) {
    // Spin is cleared so that the physics step does not add to the angle set on the next line.
    ball->rigidbody->SetAngularVelocity(0);
    ball->Object().Rect().SetLocalRotation(c.z);
    f.scene.RunFrame(kStep);
    EXPECT_NEAR(ball->resultAngle, c.result, 1e-3f) << c.z;
    // resultAngle is signed while the rect's rotation is compared in normalized form, so a result
    // of -10 has to pass through NormalizeDegrees first.
    EXPECT_NEAR(ball->wordText->Object().Rect().LocalRotation(), engine::math::NormalizeDegrees(c.result), 1e-3f);
    EXPECT_NEAR(ball->ballImage->Object().Rect().LocalRotation(), engine::math::NormalizeDegrees(c.result), 1e-3f);
  }
}

TEST(BallField, ARollingBallsFaceIsUprightWhereItIsDrawn) {
  FieldFixture f;
  f.world->SetGravity({0, 0});
  const auto balls = f.Spawn(Pieces({"AB"}), 1);
  WordBallObj* ball = balls[0];
  f.Run(kStep);
  ball->rigidbody->SetAngularVelocity(200);
  for (int i = 0; i < 10; ++i) {
    f.scene.RunFrame(kStep);
    const float ballTurn = ball->Object().Rect().LocalRotation();
    // The two turns cancel to about 0, where tiny errors may normalize to either end of the
    // circle. Adding 180 moves the comparison to the middle of the range. The turn is read after
    // the frame, so a correction based on the angle before the physics step would fail.
    EXPECT_NEAR(engine::math::NormalizeDegrees(ball->resultAngle + ballTurn + 180.f), 180.f, 1e-3f) << i;
    for (const engine::LayoutRect* face : {&ball->wordText->Object().Rect(), &ball->ballImage->Object().Rect()})
      EXPECT_NEAR(engine::math::NormalizeDegrees(face->WorldRotation() + 180.f), 180.f, 1e-3f) << i;
  }
  // Without this, a ball that never turned would pass the loop above trivially.
  EXPECT_GT(std::fabs(ball->resultAngle), 10.f) << "the ball did turn";
}

TEST(BallField, FirstPieceMarkFallsOnTheFirstUnmarkedFirstPieceInSpawnOrder) {
  FieldFixture f;
  const std::vector<game::WordContainer> pieces = {
      {0, false, 0, "CAT"}, {1, true, 0, "GA"}, {1, false, 2, "ME"}, {2, true, 0, "EXA"}, {2, false, 3, "MPLE"}};
  // Only balls 1 and 3 carry the first-piece flag. CAT is a whole word, so it is passed over
  // although it was spawned first.
  const auto balls = f.Spawn(pieces, 3);
  EXPECT_TRUE(f.Balls().HintWordBallSelected());
  EXPECT_TRUE(balls[1]->isShowHint);
  EXPECT_TRUE(balls[1]->effectShowHint->Object().ActiveSelf());
  EXPECT_TRUE(balls[1]->effectShowHint->IsEmitting());
  EXPECT_FALSE(balls[1]->effectCircleHint->ActiveSelf());
  // 0.18 s and then 0.22 s in total bracket the ring's 0.2 s delay from both sides.
  f.Run(0.18);
  EXPECT_FALSE(balls[1]->effectCircleHint->ActiveSelf());
  f.Run(0.04);
  EXPECT_TRUE(balls[1]->effectCircleHint->ActiveSelf()) << "the ring follows the sparkle 0.2 s later";
  EXPECT_TRUE(f.Balls().HintWordBallSelected());
  EXPECT_TRUE(balls[3]->isShowHint);
  // Both first pieces are marked by now, so the call finds nothing and reports false.
  EXPECT_FALSE(f.Balls().HintWordBallSelected());
  f.Spawn(Pieces({"AT", "CAT"}, false), 2);
  EXPECT_FALSE(f.Balls().HintWordBallSelected()) << "whole words have no first piece";
}

TEST(BallField, ATapAnywhereOnTheBallTogglesItAndPulsesItsScale) {
  FieldFixture f;
  f.world->SetGravity({0, 0});
  const auto balls = f.Spawn(Pieces({"ABC"}), 2);
  WordBallObj* ball = balls[0];
  f.Run(kStep);
  // The centre and radius are taken once and reused for all three taps. That holds because gravity
  // is off and the ball stays where it is.
  const engine::Vec2 centre = ball->Object().Rect().WorldPosition().XY();
  const float r = ball->Object().GetComponent<engine::CircleCollider>()->WorldRadius();
  // The offsets are about 0.78 and 0.76 of the radius from the centre: well off the middle, yet
  // inside the circle whether or not the ball is enlarged.
  const engine::Vec2 offsets[] = {{0, 0}, {0.6f * r, 0.5f * r}, {-0.7f * r, -0.3f * r}};
  bool expected = false;
  for (engine::Vec2 off : offsets) {
    f.input->QueuePointerDown(centre + off);
    f.input->QueuePointerUp(centre + off);
    f.scene.RunFrame(kStep);
    expected = !expected;
    EXPECT_EQ(ball->selected, expected);
    EXPECT_EQ(FacePicture(ball), expected ? "ball_selected" : "ball");
    // The pulse has to be over within 0.15 s. A selected ball rests at 1.2 times scaleOrigin, here
    // 2.1 x 1.2 = 2.52, and returns to 2.1 when deselected.
    f.Run(0.15);
    EXPECT_NEAR(ball->Object().Rect().LocalScale().x, ball->scaleOrigin * (expected ? 1.2f : 1.f), 1e-3f);
    EXPECT_NEAR(ball->Object().Rect().LocalScale().y, ball->scaleOrigin * (expected ? 1.2f : 1.f), 1e-3f);
  }
}

TEST(BallField, ADestroyedBallFreezesFadesFromPointFourAndIsFreeAtPointNineFive) {
  FieldFixture f;  // with gravity: a frozen ball must not fall
  const auto balls = f.Spawn(Pieces({"WO"}), 1);
  WordBallObj* ball = balls[0];
  ball->ShowHint();
  // After 0.3 s the ball is falling and its ring, due at 0.2 s, has appeared. Only then do the
  // unchanged position and the hidden marks below prove anything.
  f.Run(0.3);
  const engine::Vec2 at = ball->Object().Rect().AnchoredPosition();
  const double t0 = f.scene.GetClock().Time();
  ball->DestroyBall("WORD");
  EXPECT_FALSE(ball->rigidbody->Simulated());
  EXPECT_FALSE(ball->collider->ColliderEnabled());
  EXPECT_FALSE(ball->effectCircleHint->ActiveSelf());
  EXPECT_FALSE(ball->effectShowHint->Object().ActiveSelf());
  // Times are counted from t0 on the scene clock, and each call runs only the remainder, so step
  // rounding does not add up from one checkpoint to the next.
  auto runTo = [&](double t) { f.Run(t0 + t - f.scene.GetClock().Time()); };
  EXPECT_TRUE(ball->isDestroy);
  ball->OnEventClicked();
  EXPECT_FALSE(ball->selected) << "untappable from the moment it is found";
  runTo(0.38);
  EXPECT_EQ(ball->Object().Rect().AnchoredPosition(), at);
  EXPECT_EQ(engine::VisibilityGroup::AlphaAt(ball->Object()), 1.f) << "frozen, not fading yet";
  runTo(0.42);
  ball->OnEventClicked();
  EXPECT_FALSE(ball->selected);
  EXPECT_EQ(ball->Object().Rect().AnchoredPosition(), at);
  runTo(0.6);
  EXPECT_LT(engine::VisibilityGroup::AlphaAt(ball->Object()), 0.9f);
  EXPECT_LT(ball->Object().Rect().LocalScale().x, ball->scaleOrigin);
  runTo(0.93);
  EXPECT_TRUE(ball->Object().ActiveSelf());
  runTo(0.97);
  EXPECT_FALSE(ball->Object().ActiveSelf());
  // The flying piece is on its way.
  bool flying = false;
  // Entries in the effect list may be null, so each is tested before use. One active effect is
  // enough.
  for (const auto& effect : game::EffectManager::Instance()->TextMoveEffects())
    flying |= effect && effect->Object().ActiveSelf();
  EXPECT_TRUE(flying);
}

}  // namespace

namespace {

// The floor carries the ground listener. Two identical fields, one with the listener switched off,
// drop the same balls: both floors are touched alike and every ball ends exactly where its twin
// does, so a contact with the listener changes nothing.
TEST(BallField, TheFloorsGroundListenerHearsContactsAndChangesNothing) {
  struct Run {
    int touches = 0;
    std::vector<engine::Vec2> rest;
    std::vector<float> turns;
  };
  auto drop = [](bool listening) {
    FieldFixture f;
    engine::SceneObject& floor = *f.Balls().floor;
    auto* ground = floor.GetComponent<game::BallSoundColliderGround>();
    EXPECT_NE(ground, nullptr) << "the field's floor holds the ground component";
    auto* body = floor.GetComponent<engine::PhysicsBody>();
    EXPECT_EQ(body->OnContactBegin.Count(), 1u) << "it listens to the floor's contacts";
    // Disabling the component must also take its handler off the floor, which the count dropping
    // from 1 to 0 shows.
    if (ground && !listening) ground->SetEnabled(false);
    EXPECT_EQ(body->OnContactBegin.Count(), listening ? 1u : 0u);
    Run run;
    // This handler is added after the count checks, so they see only the component's own. It
    // counts contacts whose other side has a body, as the balls do.
    body->OnContactBegin += [&](const engine::Contact& c) { run.touches += c.otherBody != nullptr; };
    // Seeding directly before the spawn gives both runs the same spawn points, whatever was drawn
    // while the field was built.
    engine::Random::Seed(7);
    const auto balls = f.Spawn(Pieces({"CAT", "DOG", "BIRD", "FISH", "OWL", "APE"}), 6);
    f.Run(3.0);
    for (WordBallObj* ball : balls) {
      run.rest.push_back(ball->Object().Rect().WorldPosition().XY());
      run.turns.push_back(ball->Object().Rect().WorldRotation());
    }
    return run;
  };
  const Run heard = drop(true);
  const Run deaf = drop(false);
  // Two fields without any contact would also agree, so at least one touch is required.
  EXPECT_GT(heard.touches, 0) << "the balls landed on the floor";
  EXPECT_EQ(heard.touches, deaf.touches);
  ASSERT_EQ(heard.rest.size(), deaf.rest.size());
  for (std::size_t i = 0; i < heard.rest.size(); ++i) {
    // Equality is exact on purpose: identical steps give identical floats, and even a tiny impulse
    // from the listener would show here.
    EXPECT_EQ(heard.rest[i], deaf.rest[i]) << "ball " << i;
    EXPECT_EQ(heard.turns[i], deaf.turns[i]) << "ball " << i;
  }
}

}  // namespace

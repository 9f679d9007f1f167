#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

constexpr double kStep = 0.02;  // one physics step per frame

// Runs a callback inside every physics-step hook, before the world step of that tick.
class StepHook : public Component {
 public:
  std::function<void()> onStep;

 protected:
  void OnPhysicsStep() override {
    if (onStep) onStep();
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { world = scene.AddSystem(std::make_unique<PhysicsWorld>()); }

  PhysicsBody* Ball(Vec2 at, float radius = 50.f, float scale = 1.f) {
    auto& o = scene.CreateObject("ball");
    o.Rect().SetAnchoredPosition(at);
    o.Rect().SetLocalScale({scale, scale, 1});
    auto* body = o.AddComponent<PhysicsBody>(BodyType::Dynamic);
    o.AddComponent<CircleCollider>(radius);
    return body;
  }
  // A static box whose centre is at `at`.
  BoxCollider* Wall(Vec2 at, Vec2 size, const char* name = "wall") {
    auto& o = scene.CreateObject(name);
    o.Rect().SetAnchoredPosition(at);
    o.AddComponent<PhysicsBody>(BodyType::Static);
    return o.AddComponent<BoxCollider>(size);
  }
  Vec2 Pos(PhysicsBody* b) { return b->Object().Rect().WorldPosition().XY(); }
  void Run(double seconds) { scene.Advance(seconds, kStep); }

  Scene scene;
  PhysicsWorld* world = nullptr;
};

TEST_F(PhysicsTest, ForceInPhysicsStepHookChangesVelocityByForceTimesDtOverMassInThatStep) {
  world->SetGravity({0, 0});
  struct Case {
    float mass;
    Vec2 force;
  } cases[] = {{1.f, {100.f, 0.f}}, {2.f, {-300.f, 700.f}}, {0.5f, {0.f, -50.f}}};
  for (const Case& c : cases) {
    PhysicsBody* ball = Ball({0, 0});
    ball->SetMass(c.mass);
    auto* hook = ball->Object().AddComponent<StepHook>();
    Run(kStep);  // settle: body made, first step done
    int tick = 0;
    Vec2 before{}, after{}, later{};
    hook->onStep = [&] {
      ++tick;
      if (tick == 1) {
        before = ball->Velocity();
        ball->AddForceForOneStep(c.force);
      } else if (tick == 2) {
        after = ball->Velocity();
      } else if (tick == 3) {
        later = ball->Velocity();
      }
    };
    Run(3 * kStep);
    const Vec2 expected = before + c.force * static_cast<float>(kStep) / c.mass;
    EXPECT_NEAR(after.x, expected.x, 1e-3f) << "mass " << c.mass;
    EXPECT_NEAR(after.y, expected.y, 1e-3f) << "mass " << c.mass;
    EXPECT_NEAR(later.x, after.x, 1e-4f) << "the force acts for one step only";
    EXPECT_NEAR(later.y, after.y, 1e-4f);
    ball->Object().Destroy();
    Run(kStep);
  }
}

TEST_F(PhysicsTest, SimulatedOffFreezesInPlaceAndOnResumesFromRest) {
  PhysicsBody* ball = Ball({0, 500});
  Run(0.5);
  const Vec2 frozenAt = Pos(ball);
  ASSERT_LT(frozenAt.y, 500.f) << "falls under gravity";
  ball->SetSimulated(false);
  Run(1.0);
  EXPECT_EQ(Pos(ball), frozenAt);
  EXPECT_FALSE(ball->InWorld());
  ball->SetSimulated(true);
  EXPECT_EQ(ball->Velocity(), (Vec2{0, 0}));
  Run(0.2);
  EXPECT_LT(Pos(ball).y, frozenAt.y);
  // From rest: 0.2 s of free fall is about g t^2 / 2 = 19.6 units, not the speed it had.
  EXPECT_NEAR(frozenAt.y - Pos(ball).y, 0.5 * 981 * 0.2 * 0.2, 4.0);
}

TEST_F(PhysicsTest, CircleColliderFollowsTheObjectsWorldScale) {
  Wall({0, -25}, {2000, 50}, "floor");  // top at y = 0
  struct Case {
    float scale;
  } cases[] = {{0.5f}, {1.f}, {2.4f}};
  for (const Case& c : cases) {
    PhysicsBody* ball = Ball({0, 300}, 40.f, c.scale);
    Run(2.0);
    EXPECT_NEAR(Pos(ball).y, 40.f * c.scale, 1.5f) << "rests on its scaled radius, scale " << c.scale;
    // A pulse: growing the object grows the shape, which lifts the resting ball.
    ball->Object().Rect().SetLocalScale({c.scale * 1.5f, c.scale * 1.5f, 1});
    Run(1.0);
    EXPECT_NEAR(ball->Object().GetComponent<CircleCollider>()->WorldRadius(), 60.f * c.scale, 1e-3f);
    EXPECT_NEAR(Pos(ball).y, 60.f * c.scale, 1.5f) << "scale " << c.scale;
    ball->Object().Destroy();
    Run(kStep);
  }
}

TEST_F(PhysicsTest, InactiveObjectsBodyTakesNoContacts) {
  BoxCollider* floor = Wall({0, -25}, {2000, 50}, "floor");
  int touches = 0;
  floor->OnContactBegin += [&](const Contact&) { ++touches; };
  floor->Object().SetActive(false);
  PhysicsBody* ball = Ball({0, 100});
  Run(1.0);
  EXPECT_EQ(touches, 0);
  EXPECT_LT(Pos(ball).y, -100.f) << "fell through the inactive floor";

  // And an inactive ball neither falls nor touches.
  floor->Object().SetActive(true);
  ball->Object().Rect().SetAnchoredPosition({0, 100});
  ball->Object().SetActive(false);
  Run(1.0);
  EXPECT_EQ(touches, 0);
  EXPECT_EQ(Pos(ball), (Vec2{0, 100}));
  ball->Object().SetActive(true);
  Run(1.0);
  EXPECT_EQ(touches, 1);
  EXPECT_NEAR(Pos(ball).y, 50.f, 1.5f);
}

TEST_F(PhysicsTest, BodyIsMadeWhenItsObjectFirstBecomesActive) {
  auto& pool = scene.CreateObject("pool");
  pool.SetActive(false);
  auto& o = scene.CreateObject("ball", &pool);
  auto* ball = o.AddComponent<PhysicsBody>();
  o.AddComponent<CircleCollider>(20.f);
  Run(0.2);
  EXPECT_EQ(world->BodyCount(), 0u);
  EXPECT_EQ(ball->Body(), nullptr);
  o.Rect().SetAnchoredPosition({40, 300});
  pool.SetActive(true);
  ASSERT_NE(ball->Body(), nullptr);
  EXPECT_TRUE(ball->InWorld());
  EXPECT_NEAR(ball->Body()->GetPosition().x * kPixelsPerMetre, 40.f, 1e-3f) << "made where the object is";
  EXPECT_NEAR(ball->Body()->GetPosition().y * kPixelsPerMetre, 300.f, 1e-3f);
  Run(0.2);
  EXPECT_LT(Pos(ball).y, 300.f);
}

TEST_F(PhysicsTest, BallDroppedIntoAWalledFieldComesToRestInside) {
  // A 600-wide field: floor top at 0, walls' inner faces at x = +-300.
  Wall({0, -25}, {700, 50}, "floor");
  Wall({-325, 400}, {50, 900}, "left");
  Wall({325, 400}, {50, 900}, "right");
  PhysicsBody* ball = Ball({250, 600}, 50.f);
  ball->SetMaterial({0.4f, 0.5f});
  ball->SetLinearDamping(1.f);  // Box2D has no rolling resistance; damping stands in for it
  ball->SetVelocity({1500, -200});  // thrown at the right wall
  Run(12.0);
  const Vec2 p = Pos(ball);
  EXPECT_GE(p.x, -250.5f);
  EXPECT_LE(p.x, 250.5f);
  EXPECT_NEAR(p.y, 50.f, 1.5f);
  EXPECT_LT(ball->Velocity().Length(), 1.f);
}

// Bodies under a scaled parent (a canvas at another window size) move as they do at scale 1 in
// their parent's units, once the world is told the scale, and keep their motion when it changes.
TEST(PhysicsLayoutScale, BodiesMoveAlikeInLayoutUnitsAtEveryScale) {
  struct Flight {
    Vec2 thrown, after;  // in the parent's units
  };
  const auto fly = [](float scale, float scaleMidway) {
    Scene scene;
    PhysicsWorld* world = scene.AddSystem(std::make_unique<PhysicsWorld>());
    world->SetLayoutScale(scale);
    auto& canvas = scene.CreateObject("canvas");
    canvas.Rect().SetLocalScale({scale, scale, 1});
    auto& floor = scene.CreateObject("floor", &canvas);
    floor.Rect().SetAnchoredPosition({0, -25});
    floor.AddComponent<PhysicsBody>(BodyType::Static);
    floor.AddComponent<BoxCollider>(Vec2{4000, 50});
    auto& o = scene.CreateObject("ball", &canvas);
    o.Rect().SetAnchoredPosition({0, 400});
    auto* ball = o.AddComponent<PhysicsBody>();
    o.AddComponent<CircleCollider>(50.f);
    scene.Advance(kStep, kStep);
    ball->SetVelocity({300, 600});
    scene.Advance(0.4, kStep);
    const Vec2 thrown = o.Rect().AnchoredPosition();
    canvas.Rect().SetLocalScale({scaleMidway, scaleMidway, 1});
    world->SetLayoutScale(scaleMidway);
    scene.Advance(3.0, kStep);
    return Flight{thrown, o.Rect().AnchoredPosition()};
  };
  const Flight reference = fly(1.f, 1.f);
  EXPECT_GT(reference.thrown.y, 400.f) << "still rising";
  EXPECT_NEAR(reference.after.y, 50.f, 1.f) << "landed on the floor";
  for (const auto& [scale, midway] : {std::pair{1.f / 3, 1.f / 3}, {2.5f, 2.5f}, {1.f / 3, 1.f}, {1.f, 0.4f}}) {
    SCOPED_TRACE(testing::Message() << scale << " then " << midway);
    const Flight f = fly(scale, midway);
    EXPECT_NEAR(f.thrown.x, reference.thrown.x, 0.5f);
    EXPECT_NEAR(f.thrown.y, reference.thrown.y, 0.5f);
    EXPECT_NEAR(f.after.x, reference.after.x, 2.f);
    EXPECT_NEAR(f.after.y, reference.after.y, 1.f);
  }
}

TEST_F(PhysicsTest, ContactBeginFiresOncePerTouchOnBothSides) {
  BoxCollider* floor = Wall({0, -25}, {2000, 50}, "floor");
  PhysicsBody* ball = Ball({0, 200});
  int floorTouches = 0, ballTouches = 0, colliderTouches = 0;
  PhysicsBody* seenByFloor = nullptr;
  floor->OnContactBegin += [&](const Contact& c) {
    ++floorTouches;
    seenByFloor = c.otherBody;
  };
  ball->OnContactBegin += [&](const Contact& c) {
    ++ballTouches;
    EXPECT_EQ(c.other, floor);
  };
  ball->Object().GetComponent<CircleCollider>()->OnContactBegin += [&](const Contact&) { ++colliderTouches; };
  Run(3.0);  // falls, lands, rests
  EXPECT_EQ(floorTouches, 1);
  EXPECT_EQ(ballTouches, 1);
  EXPECT_EQ(colliderTouches, 1);
  EXPECT_EQ(seenByFloor, ball);
  // Setting the object's position teleports the body; landing again is a new touch.
  ball->Object().Rect().SetAnchoredPosition({100, 200});
  Run(kStep);
  EXPECT_NEAR(Pos(ball).x, 100.f, 0.01f);
  EXPECT_GT(Pos(ball).y, 150.f);
  Run(3.0);
  EXPECT_EQ(floorTouches, 2);
  EXPECT_EQ(ballTouches, 2);
}

TEST_F(PhysicsTest, DisabledColliderTakesNoContactsUntilEnabledAgain) {
  Wall({0, -25}, {2000, 50}, "floor");
  PhysicsBody* ball = Ball({0, 100});
  auto* collider = ball->Object().GetComponent<CircleCollider>();
  int touches = 0;
  ball->OnContactBegin += [&](const Contact&) { ++touches; };
  collider->SetColliderEnabled(false);
  Run(0.5);
  EXPECT_EQ(touches, 0);
  EXPECT_LT(Pos(ball).y, 0.f);
  ball->Object().Rect().SetAnchoredPosition({0, 100});
  ball->SetVelocity({0, 0});
  collider->SetColliderEnabled(true);
  Run(1.0);
  EXPECT_EQ(touches, 1);
  EXPECT_NEAR(Pos(ball).y, 50.f, 1.5f);
}

TEST_F(PhysicsTest, WritesBackWorldPositionAndRotationUnderAParent) {
  world->SetGravity({0, 0});
  struct Case {
    const char* name;
    float parentTurn, parentScale;
    Vec2 local;  // where a second at (100, 0) per second in world space leaves it, in the parent's space
  };
  const Case cases[] = {
      {"moved parent", 0, 1, {100, 0}},
      {"turned and scaled parent", 30, 2, {43.301f, -25.f}},  // (100 cos 30, -100 sin 30) / 2
  };
  std::vector<PhysicsBody*> balls;
  for (const Case& c : cases) {
    auto& parent = scene.CreateObject(c.name);
    parent.Rect().SetAnchoredPosition({200, 100 + 1000.f * static_cast<float>(balls.size())});
    parent.Rect().SetLocalRotation(c.parentTurn);
    parent.Rect().SetLocalScale({c.parentScale, c.parentScale, 1});
    auto& o = scene.CreateObject("ball", &parent);
    balls.push_back(o.AddComponent<PhysicsBody>());
    o.AddComponent<CircleCollider>(30.f);
  }
  Run(kStep);
  for (PhysicsBody* ball : balls) {
    ball->SetVelocity({100, 0});
    ball->SetAngularVelocity(90);
  }
  Run(1.0);
  for (std::size_t i = 0; i < balls.size(); ++i) {
    const Case& c = cases[i];
    const LayoutRect& rect = balls[i]->Object().Rect();
    EXPECT_NEAR(rect.WorldPosition().x, 300.f, 0.5f) << c.name;
    EXPECT_NEAR(rect.WorldPosition().y, 100 + 1000.f * static_cast<float>(i), 0.5f) << c.name;
    EXPECT_NEAR(rect.AnchoredPosition().x, c.local.x, 0.5f) << c.name << ": local to the parent";
    EXPECT_NEAR(rect.AnchoredPosition().y, c.local.y, 0.5f) << c.name << ": local to the parent";
    EXPECT_NEAR(rect.WorldRotation(), c.parentTurn + 90.f, 0.5f) << c.name;
    EXPECT_NEAR(rect.LocalRotation(), 90.f, 0.5f) << c.name;
  }
}

// A window draws at 60 Hz while the world steps at 50: a frame between two steps shows each body
// as far along its last step as the time since that step has gone into the next, so no frame
// repeats the last; a body the game has moved since, or one at rest, is drawn where it is.
TEST_F(PhysicsTest, ABodyIsDrawnAlongItsLastStepSoEverySixtiethOfASecondShowsMotion) {
  Wall({0, -25}, {2000, 50}, "floor");
  PhysicsBody* ball = Ball({0, 1500}, 50.f);
  SceneObject& o = ball->Object();
  auto drawn = [&] { return Pos(ball) + o.DrawnOffset(); };
  Vec2 before{};  // where the last step started
  o.AddComponent<StepHook>()->onStep = [&] { before = Pos(ball); };
  Run(0.1);  // falling
  Vec2 last = drawn();
  for (int frame = 0; frame < 12; ++frame) {
    scene.RunFrame(1.0 / 60);
    const Vec2 after = Pos(ball);
    const float along = static_cast<float>(scene.GetClock().PhysicsStepFraction());
    const Vec2 expected = before + (after - before) * along;
    EXPECT_NEAR(drawn().x, expected.x, 1e-3f) << "frame " << frame;
    EXPECT_NEAR(drawn().y, expected.y, 1e-3f) << "frame " << frame;
    EXPECT_LT(drawn().y, last.y - 1.f) << "frame " << frame << " shows the ball lower than the last";
    last = drawn();
  }
  o.Rect().SetAnchoredPosition({400, 1500});  // the game places it (a teleport)
  scene.RunFrame(0.001);
  EXPECT_EQ(o.DrawnOffset(), Vec2{}) << "placed by the game: drawn where it was put";
  Run(6.0);  // comes to rest on the floor
  EXPECT_EQ(o.DrawnOffset(), Vec2{}) << "at rest";
}

}  // namespace

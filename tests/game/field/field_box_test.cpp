// The field's box on the real screen: walls and ceiling laid out from the field's rectangle as it
// is and as it changes, spawn points that follow it and stay between the walls on any width, and
// the safety net that brings a stray ball back.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/scene_object.h"
#include "field_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using fieldtest::FieldFixture;
using fieldtest::kStep;
using fieldtest::Pieces;
using game::WordBallObj;
using game::field_layout::kWallsAboveField;
using game::field_layout::kWallThickness;

engine::SceneObject& Field(FieldFixture& f) { return *f.field.wordBallManager->rectT; }

float Radius(const WordBallObj* ball) {
  return ball->Object().GetComponent<engine::CircleCollider>()->Radius() * ball->Object().Rect().LocalScale().x;
}

// The inner faces of the four walls, in the balls' space (origin at the middle of the floor).
struct Faces {
  float floor, left, right, ceiling;
};
Faces InnerFaces(FieldFixture& f) {
  const auto& m = *f.field.wordBallManager;
  auto face = [](const engine::SceneObject* wall, int axis, float side) {
    const engine::Vec2 at = wall->Rect().AnchoredPosition();
    const engine::Vec2 size = wall->GetComponent<engine::BoxCollider>()->Size();
    return axis == 0 ? at.x + side * size.x / 2 : at.y + side * size.y / 2;
  };
  return {face(m.floor, 1, 1), face(m.wallLeft, 0, 1), face(m.wallRight, 0, -1), face(m.ceiling, 1, -1)};
}

TEST(FieldBox, WallsAndSpawnPointsFollowTheFieldsRectangle) {
  FieldFixture f;
  const float width = Field(f).Rect().Width();
  for (const float height : {860.f, 1340.f, 600.f}) {
    SCOPED_TRACE(height);
    const auto balls = f.Spawn(Pieces({"AB", "CDE", "FGHI"}), 3);
    const engine::Vec3 spawned = balls[1]->fallPosition;
    const float before = Field(f).Rect().Height();
    Field(f).Rect().SetSizeWithCurrentAnchors(1, height);
    f.scene.RunFrame(kStep);
    const Faces faces = InnerFaces(f);
    EXPECT_FLOAT_EQ(faces.floor, 0.f);
    EXPECT_FLOAT_EQ(faces.left, -width / 2);
    EXPECT_FLOAT_EQ(faces.right, width / 2);
    EXPECT_FLOAT_EQ(faces.ceiling, height + kWallsAboveField);
    EXPECT_FLOAT_EQ(f.field.wordBallManager->ceiling->GetComponent<engine::BoxCollider>()->Size().y, kWallThickness);
    // The spawn point keeps its height above the field's top, so it stays under the ceiling.
    EXPECT_FLOAT_EQ(balls[1]->fallPosition.y - height, spawned.y - before);
    EXPECT_FLOAT_EQ(balls[1]->fallPosition.x, spawned.x);
    // A ball the lower ceiling left above it starts again from its spawn point.
    for (const WordBallObj* ball : balls) {
      EXPECT_TRUE(f.field.wordBallManager->FieldBox().Contains(ball->Object().Rect().LocalPosition().XY()));
    }
  }
}

TEST(FieldBox, SpawnPointsStayBetweenTheWallsOnAWideScreen) {
  FieldFixture f;
  // Landscape: the canvas is about 3400 units wide, the field still 1000.
  f.canvas->SetScreenSize({1920, 1080});
  f.scene.RunFrame(kStep);
  std::vector<game::WordContainer> pieces(40, {0, false, 0, "ABCDEFG"});
  const auto balls = f.Spawn(pieces, 2);
  const engine::RectF box = f.field.wordBallManager->FieldBox();
  float widest = 0;
  for (const WordBallObj* ball : balls) {
    const engine::Vec3 at = ball->fallPosition;
    EXPECT_LE(std::abs(at.x) + Radius(ball), box.width / 2 + 0.01f);
    EXPECT_LE(at.y + Radius(ball), box.YMax() + 0.01f);
    widest = std::max(widest, std::abs(at.x));
  }
  EXPECT_GT(widest, box.width / 2 - Radius(balls[0]) - 60.f) << "spread across the field";
  f.Run(3);
  for (const WordBallObj* ball : balls) EXPECT_TRUE(box.Contains(ball->Object().Rect().LocalPosition().XY()));
}

TEST(FieldBox, AStrayBallGoesBackToASpawnPointWithAWarning) {
  FieldFixture f;
  const auto balls = f.Spawn(Pieces({"AB", "CD", "EF", "GH"}), 4);
  f.Run(1.5);
  qrvtest::LogCapture log;
  // Past each wall, under the floor and over the ceiling; the fourth ball stays where it is.
  const engine::RectF box = f.field.wordBallManager->FieldBox();
  const engine::Vec2 strays[] = {{box.XMin() - 200, 100}, {box.XMax() + 50, 300}, {0, -400}};
  for (std::size_t i = 0; i < 3; ++i) {
    balls[i]->Object().Rect().SetAnchoredPosition(strays[i]);
    balls[i]->rigidbody->SetVelocity({0, -3000});
  }
  balls[0]->Object().Rect().SetAnchoredPosition({0, box.YMax() + 500});
  const engine::Vec2 resting = balls[3]->Object().Rect().AnchoredPosition();
  f.scene.RunFrame(kStep);
  f.scene.RunFrame(kStep);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 3);
  EXPECT_TRUE(log.Contains("Word ball AB was outside the field"));
  const float top = Field(f).Rect().Height();
  for (std::size_t i = 0; i < 3; ++i) {
    const engine::Vec2 at = balls[i]->Object().Rect().AnchoredPosition();
    EXPECT_GT(at.y, top + 250) << "back above the field, falling in";
    EXPECT_TRUE(box.Contains(at)) << i;
  }
  EXPECT_NEAR(balls[3]->Object().Rect().AnchoredPosition().x, resting.x, 20.f) << "left in the pile";
  EXPECT_LT(balls[3]->Object().Rect().AnchoredPosition().y, resting.y + 20.f);
  EXPECT_EQ(f.Balls().CountWordBallInGame(), 4) << "none is lost";
  f.Run(3);
  for (const WordBallObj* ball : balls) EXPECT_TRUE(box.Contains(ball->Object().Rect().LocalPosition().XY()));
  EXPECT_EQ(log.Count(engine::LogType::Warning), 3);
}

}  // namespace

// The game at every shape of screen, through the real binary and on-screen taps only: at 9:16,
// 20:9, 4:3 and 16:9 landscape, and across a resize in the middle of a level, every ball stays
// inside the field's box (which lies on the screen), after the balls fall in, after a shuffle and
// after the screen changes size; and a level is won there by tapping its balls. The shuffle throws
// the balls as high, relative to the field, in a small window as at the reference size. Taps off
// the screen are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/checked_game.h"
#include "tests/support/test_support.h"

namespace {

using e2echecked::Game;
using e2echecked::json;

struct Shape {
  int w, h;
  int resizeW, resizeH;  // the shape the screen changes to in the middle of a level
  int level;             // a level played there beside the largest one
};

std::string Name(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// Every ball lies inside the field's box, and the box on the screen. A ball's circle may press a
// little into a wall or a neighbour, never its centre.
void ExpectBallsInside(const json& s, const std::string& when) {
  SCOPED_TRACE(when);
  ASSERT_TRUE(s["field"].is_object()) << s.dump();
  const json& f = s["field"];
  const double fx = f["x"], fy = f["y"], fw = f["w"], fh = f["h"];
  const double sw = s["screenSize"]["w"], sh = s["screenSize"]["h"];
  EXPECT_GE(fx, 0.0);
  EXPECT_GE(fy, 0.0);
  EXPECT_LE(fx + fw, sw + 0.5);
  EXPECT_LE(fy + fh, sh + 0.5);
  ASSERT_FALSE(s["balls"].empty());
  for (const json& b : s["balls"]) {
    const double x = b["x"], y = b["y"], r = b["radius"];
    const double slack = 0.2 * r + 1;
    EXPECT_TRUE(x - r >= fx - slack && x + r <= fx + fw + slack && y - r >= fy - slack && y + r <= fy + fh + slack)
        << b["piece"] << " at " << x << ", " << y << " r " << r << " outside the field " << f.dump();
  }
}

// Starts level `level` (as a level button would) and lets its balls fall in.
json Start(Game& g, int level) {
  EXPECT_EQ(g.Ask({{"cmd", "play"}, {"level", level}})["ok"], true);
  g.Advance(2.3);
  g.CloseHelp();
  g.Advance(2.5);
  return g.State();
}

json Shuffle(Game& g) {
  EXPECT_TRUE(g.Tap("Shuffle"));
  g.Advance(3);
  return g.State();
}

json Resize(Game& g, int w, int h) {
  EXPECT_EQ(g.Ask({{"cmd", "resize"}, {"w", w}, {"h", h}})["ok"], true);
  g.Advance(3.5);  // back to the spawn points, and fallen in again
  const json s = g.State();
  EXPECT_EQ(s["screenSize"]["w"], w);
  EXPECT_EQ(s["screenSize"]["h"], h);
  return s;
}

TEST(ScreenShapes, BallsStayInTheFieldAndLevelsAreWonAtEveryShape) {
  const Shape shapes[] = {
      {1080, 1920, 1920, 1080, 28},
      {1080, 2400, 1536, 2048, 29},
      {1536, 2048, 1080, 2400, 30},
      {1920, 1080, 1080, 1920, 27},
  };
  for (const Shape& shape : shapes) {
    const std::string name = Name(shape.w, shape.h);
    SCOPED_TRACE(name);
    qrvtest::TempDir data;
    Game g(data.Path(), data.Path() / "stderr.log", e2echecked::NoAdverts({"--screen", name}));
    g.Advance(3);
    g.TakeDailyGift();

    ExpectBallsInside(Start(g, shape.level), "level " + std::to_string(shape.level) + " start");
    ExpectBallsInside(Shuffle(g), "shuffle");
    ExpectBallsInside(Resize(g, shape.resizeW, shape.resizeH), "resized to " + Name(shape.resizeW, shape.resizeH));
    ExpectBallsInside(Shuffle(g), "shuffle after the resize");
    ExpectBallsInside(Resize(g, shape.w, shape.h), "resized back");
    EXPECT_TRUE(g.WinLevel()) << "every word can be spelled with on-screen taps";

    // The largest board of the shipped levels: nine words, eighteen balls.
    ExpectBallsInside(Start(g, 100), "level 100 start");
    ExpectBallsInside(Shuffle(g), "level 100 shuffle");

    std::ifstream log(data.Path() / "stderr.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_EQ(text.str().find("outside the field"), std::string::npos) << "no ball needed the safety net";
    g.Quit();
  }
}

// The highest the balls fly in the shuffle of the largest board, above the field's floor, as a
// share of the field's width (1000 layout units at every shape; its height grows on a tall screen,
// where the spawn points, and so the pile, start higher).
double ShufflePeak(const std::string& size) {
  SCOPED_TRACE(size);
  qrvtest::TempDir data;
  Game g(data.Path(), data.Path() / "stderr.log", e2echecked::NoAdverts({"--screen", size}));
  g.Advance(3);
  g.TakeDailyGift();
  Start(g, 100);
  EXPECT_TRUE(g.Tap("Shuffle"));
  double floor = 0, width = 1, top = 1e9;
  for (int frame = 0; frame < 120; ++frame) {
    g.Advance(1.0 / 60);
    const json s = g.State();
    floor = s["field"]["y"].get<double>() + s["field"]["h"].get<double>();
    width = s["field"]["w"];
    for (const json& b : s["balls"]) top = std::min(top, b["y"].get<double>() - b["radius"].get<double>());
  }
  g.Quit();
  return (floor - top) / width;
}

// Gravity and the shuffle's push act in layout units, so the pile flies as high, relative to the
// field, in a small or wide window as at the 1080 x 1920 reference; the balls stay below the
// field's top (860 layout units above its floor).
TEST(ScreenShapes, TheShuffleThrowsBallsAsHighAtEveryWindowSize) {
  const double reference = ShufflePeak("1080x1920");
  EXPECT_GT(reference, 0.4);
  EXPECT_LT(reference, 0.8);
  for (const char* size : {"360x640", "1366x768", "1080x2400"}) {
    const double peak = ShufflePeak(size);
    EXPECT_NEAR(peak, reference, 0.06) << size;
    EXPECT_LT(peak, 0.8) << size;
  }
}

TEST(ScreenShapes, TapsOffTheScreenAreRefused) {
  qrvtest::TempDir data;
  Game g(data.Path(), data.Path() / "stderr.log", e2echecked::NoAdverts({"--screen", "1080x1920"}));
  struct Point {
    double x, y;
  };
  for (const Point p : {Point{-473, 5162}, Point{-1, 10}, Point{10, -1}, Point{1080, 10}, Point{10, 1920}}) {
    const json answer = g.Ask({{"cmd", "tap"}, {"x", p.x}, {"y", p.y}});
    EXPECT_EQ(answer["ok"], false) << p.x << ", " << p.y;
    EXPECT_TRUE(answer["error"].is_string());
  }
  EXPECT_EQ(g.Ask({{"cmd", "tap"}, {"x", 0}, {"y", 1919.5}})["ok"], true);
  // A resize moves the edge: what was off the screen is on it.
  EXPECT_EQ(g.Ask({{"cmd", "resize"}, {"w", 1920}, {"h", 1080}})["ok"], true);
  EXPECT_EQ(g.Ask({{"cmd", "tap"}, {"x", 1500}, {"y", 10}})["ok"], true);
  EXPECT_EQ(g.Ask({{"cmd", "tap"}, {"x", 10}, {"y", 1500}})["ok"], false);
  for (const json& bad : {json{{"cmd", "resize"}, {"w", 200}, {"h", 150}}, json{{"cmd", "resize"}, {"w", "wide"}}}) {
    EXPECT_EQ(g.Ask(bad)["ok"], false) << bad.dump();
  }
  g.Quit();
}

}  // namespace

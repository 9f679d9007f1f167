// Pointer input on a scene: presses reach the top-most target, pointer-down bubbles to the nearest
// listener above, visibility groups gate clicks and hits, drags scroll and glide, keys and SDL
// events arrive flipped into world space.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_down_handler.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/visibility_group.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

struct InputScene {
  Scene scene;
  InputSystem* input = scene.AddSystem(std::make_unique<InputSystem>());
  SceneObject& canvas = scene.CreateObject("canvas");
  InputScene() {
    canvas.AddComponent<Canvas>()->SetScreenSize({1080, 1920});
    input->SetScreenHeight(1920);
  }
  // An image-backed box with its lower-left corner at `at` (world = design units here).
  SceneObject& Box(SceneObject& parent, const char* name, RectF r) {
    SceneObject& o = parent.CreateChild(name);
    o.Rect().SetAnchors({0, 0}, {0, 0});
    o.Rect().SetPivot({0, 0});
    const Vec2 origin = parent.Rect().WorldBounds().Min();
    o.Rect().SetAnchoredPosition({r.x - origin.x, r.y - origin.y});
    o.Rect().SetSizeDelta({r.width, r.height});
    o.AddComponent<Image>();
    return o;
  }
  void Tap(Vec2 p) {
    input->QueuePointerDown(p);
    input->QueuePointerUp(p);
    scene.RunFrame(kFrame);
  }
};

struct Counter {
  int clicks = 0;
  void Watch(Button* b) { b->onClick.Add([this] { ++clicks; }); }
};

TEST(Input, TapClicksTheTopMostButtonAndBubblesPointerDown) {
  InputScene s;
  SceneObject& panel = s.Box(s.canvas, "panel", {100, 100, 400, 400});
  std::vector<std::string> downs;
  panel.AddComponent<PointerDownHandler>()->onPointerDown.Add(
      [&](const PointerEvent& e) { downs.push_back("panel:" + e.target->Name()); });
  SceneObject& under = s.Box(panel, "under", {150, 150, 200, 200});
  SceneObject& over = s.Box(panel, "over", {200, 200, 200, 200});  // later sibling: on top
  Counter underClicks, overClicks;
  underClicks.Watch(under.AddComponent<Button>());
  overClicks.Watch(over.AddComponent<Button>());
  // A label on the button (not a raycast target) does not steal the hit.
  SceneObject& label = s.Box(over, "label", {200, 200, 200, 200});
  label.GetComponent<Image>()->SetRaycastTarget(false);

  s.Tap({250, 250});  // where both overlap
  EXPECT_EQ(overClicks.clicks, 1);
  EXPECT_EQ(underClicks.clicks, 0);
  s.Tap({160, 160});  // only the lower one
  EXPECT_EQ(underClicks.clicks, 1);
  s.Tap({450, 150});  // the panel itself
  EXPECT_EQ(downs, (std::vector<std::string>{"panel:over", "panel:under", "panel:panel"}));

  // A handler nearer the hit takes the press; the panel's is not raised then.
  int overDowns = 0;
  over.AddComponent<PointerDownHandler>()->onPointerDown.Add([&](const PointerEvent&) { ++overDowns; });
  s.Tap({250, 250});
  EXPECT_EQ(overDowns, 1);
  EXPECT_EQ(downs.size(), 3u);

  // Press on one button and release on another: no click, but pointer-down was delivered.
  s.input->QueuePointerDown({160, 160});
  s.input->QueuePointerUp({390, 390});
  s.scene.RunFrame(kFrame);
  EXPECT_EQ(underClicks.clicks, 1);
  EXPECT_EQ(overClicks.clicks, 2);
  EXPECT_EQ(downs.size(), 4u);

  // Outside everything: nothing.
  s.Tap({900, 1800});
  EXPECT_EQ(downs.size(), 4u);
}

TEST(Input, GroupsGateClicksAndLetHitsFallThrough) {
  InputScene s;
  SceneObject& back = s.Box(s.canvas, "back", {0, 0, 1080, 1920});
  Counter backClicks, popupClicks;
  backClicks.Watch(back.AddComponent<Button>());
  SceneObject& popup = s.Box(s.canvas, "popup", {100, 100, 500, 500});
  SceneObject& ok = s.Box(popup, "ok", {200, 200, 200, 100});
  popupClicks.Watch(ok.AddComponent<Button>());
  int popupDowns = 0;
  ok.AddComponent<PointerDownHandler>()->onPointerDown.Add([&](const PointerEvent&) { ++popupDowns; });
  auto* group = popup.AddComponent<VisibilityGroup>();

  struct Case {
    bool interactable, blocks;
    int popupClicks, backClicks, popupDowns;
  } cases[] = {
      {true, true, 1, 0, 1},    // normal: the popup's button
      {false, true, 0, 0, 1},   // not interactable: hit, pressed down, but no click, nothing below
      {true, false, 0, 1, 0},   // not blocking: the press falls through to the back
      {false, false, 0, 1, 0},  // hidden screen
  };
  for (const auto& c : cases) {
    group->SetInteractable(c.interactable);
    group->SetBlocksInput(c.blocks);
    backClicks.clicks = popupClicks.clicks = popupDowns = 0;
    s.Tap({250, 250});
    EXPECT_EQ(popupClicks.clicks, c.popupClicks) << c.interactable << c.blocks;
    EXPECT_EQ(backClicks.clicks, c.backClicks) << c.interactable << c.blocks;
    EXPECT_EQ(popupDowns, c.popupDowns) << c.interactable << c.blocks;
  }
  // Inactive objects take no hits either.
  group->SetBlocksInput(true);
  group->SetInteractable(true);
  popup.SetActive(false);
  backClicks.clicks = 0;
  s.Tap({250, 250});
  EXPECT_EQ(backClicks.clicks, 1);
}

struct ScrollScene : InputScene {
  SceneObject& viewport = Box(canvas, "viewport", {0, 1520, 600, 400});
  SceneObject& content = viewport.CreateChild("content");
  ScrollView* view = viewport.AddComponent<ScrollView>();
  int events = 0;
  std::vector<std::uint64_t> eventFrames;
  ScrollScene() {
    content.Rect().SetAnchors({0, 1}, {1, 1});
    content.Rect().SetPivot({0.5f, 1});
    content.Rect().SetSizeDelta({0, 1000});
    view->SetContent(&content);
    view->onValueChanged.Add([this](Vec2) {
      ++events;
      eventFrames.push_back(scene.GetClock().Frame());
    });
  }
  float Y() const { return content.Rect().AnchoredPosition().y; }
  // Drags upwards by `step` per frame for `frames` frames, then releases.
  void DragUp(float step, int frames, bool release = true) {
    Vec2 p{300, 1600};
    input->QueuePointerDown(p);
    scene.RunFrame(kFrame);
    for (int i = 0; i < frames; ++i) {
      p.y += step;
      input->QueuePointerMove(p);
      scene.RunFrame(kFrame);
    }
    if (release) {
      input->QueuePointerUp(p);
      scene.RunFrame(kFrame);
    }
  }
};

TEST(ScrollViewInput, DragScrollsThenInertiaGlidesAndDecays) {
  ScrollScene s;
  s.DragUp(10, 10);
  const float afterRelease = s.Y();
  EXPECT_GT(afterRelease, 90);  // followed the pointer (less the drag threshold's first step)
  const float v0 = s.view->Velocity().y;
  EXPECT_GT(v0, 300);
  s.scene.RunFrame(kFrame);
  EXPECT_GT(s.Y(), afterRelease);  // glides on
  EXPECT_LT(s.view->Velocity().y, v0);
  const std::size_t eventsSoFar = s.events;
  s.scene.Advance(6);
  EXPECT_EQ(s.view->Velocity().y, 0);  // decayed to rest
  const float rest = s.Y();
  EXPECT_LE(rest, 600.01f);
  s.scene.Advance(0.5);
  EXPECT_EQ(s.Y(), rest);
  // One event per frame at most, and none once at rest.
  for (std::size_t i = 1; i < s.eventFrames.size(); ++i) EXPECT_GT(s.eventFrames[i], s.eventFrames[i - 1]);
  const std::size_t atRest = s.events;
  s.scene.Advance(0.5);
  EXPECT_EQ(s.events, atRest);
  EXPECT_GT(atRest, eventsSoFar);
}

TEST(ScrollViewInput, EndsAreElasticOrClamped) {
  for (auto movement : {ScrollView::Movement::Elastic, ScrollView::Movement::Clamped}) {
    ScrollScene s;
    s.view->SetMovement(movement);
    s.view->SetInertia(false);
    s.DragUp(50, 20, false);  // 1000 up: far past the end (600)
    if (movement == ScrollView::Movement::Clamped) {
      EXPECT_NEAR(s.Y(), 600, 1e-3f);
    } else {
      EXPECT_GT(s.Y(), 600);
      EXPECT_LT(s.Y(), 1000);  // rubber: follows less than the pointer
    }
    s.input->QueuePointerUp({300, 2600});
    s.scene.Advance(2);
    EXPECT_NEAR(s.Y(), 600, 0.5f);
    EXPECT_NEAR(s.view->VerticalNormalizedPosition(), 0, 1e-3f);  // bottom in view
    // Come to rest for good: no more moves, so frames change nothing.
    s.scene.Advance(3);
    EXPECT_EQ(s.Y(), 600.f);
    s.scene.RunFrame(kFrame);
    EXPECT_FALSE(s.scene.FrameChanged()) << static_cast<int>(movement);
  }
}

TEST(ScrollViewInput, ContentShorterThanTheViewRestsAtTheTopAndStaysThere) {
  for (auto movement : {ScrollView::Movement::Elastic, ScrollView::Movement::Clamped}) {
    ScrollScene s;
    s.view->SetMovement(movement);
    s.content.Rect().SetSizeDelta({0, 250});  // the view is 400 tall
    s.DragUp(20, 10);
    s.scene.Advance(3);
    EXPECT_NEAR(s.Y(), 0.f, 1e-3f) << "its top at the view's top";
    s.scene.RunFrame(kFrame);
    EXPECT_FALSE(s.scene.FrameChanged()) << "and still";
  }
}

TEST(ScrollViewInput, DisabledViewNeitherMovesNorReports) {
  ScrollScene s;
  s.view->SetEnabled(false);
  s.DragUp(10, 10);
  s.view->SetVelocity({0, 1000});
  s.scene.Advance(1);
  EXPECT_EQ(s.Y(), 0);
  EXPECT_EQ(s.events, 0);
  // Moved by code while disabled (an animation), then enabled: that move is not reported.
  s.content.Rect().SetAnchoredPosition({0, 100});
  s.view->SetVelocity({});
  s.view->SetEnabled(true);
  s.scene.Advance(0.5);
  EXPECT_EQ(s.events, 0);
  // Normalised position set while enabled moves the content and reports once.
  s.view->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(s.Y(), 300, 1e-3f);
  s.scene.Advance(0.2);
  EXPECT_EQ(s.events, 1);
  EXPECT_NEAR(s.view->VerticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST(ScrollViewInput, ClippedContentTakesNoHitsAndADragCancelsThePress) {
  ScrollScene s;
  s.view->SetInertia(false);
  // Below the viewport at first: drawn nowhere, so a tap there does not reach it.
  SceneObject& row = s.Box(s.content, "row", {0, 1300, 600, 100});
  Counter clicks;
  clicks.Watch(row.AddComponent<Button>());
  s.Tap({300, 1350});
  EXPECT_EQ(clicks.clicks, 0);
  // Scrolled into view it clicks.
  s.content.Rect().SetAnchoredPosition({0, 300});
  s.scene.RunFrame(kFrame);
  s.Tap({300, 1650});
  EXPECT_EQ(clicks.clicks, 1);
  // A press that turns into a drag scrolls instead of clicking.
  Vec2 p{300, 1650};
  s.input->QueuePointerDown(p);
  for (int i = 0; i < 5; ++i) {
    p.y += 20;
    s.input->QueuePointerMove(p);
  }
  s.input->QueuePointerUp(p);
  s.scene.RunFrame(kFrame);
  EXPECT_EQ(clicks.clicks, 1);
  EXPECT_NEAR(s.Y(), 400, 1e-3f);
}

// The wheel and a touchpad's two-finger scroll arrive as SDL wheel events at the pointer.
SDL_Event WheelAt(int x, int y, int notches, float precise, bool flipped = false) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = notches;
  e.wheel.preciseY = precise;
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  e.wheel.mouseX = x;
  e.wheel.mouseY = y;  // SDL: from the top
  return e;
}

TEST(ScrollViewInput, TheWheelScrollsTheViewUnderThePointerAndStopsAtTheEnds) {
  ScrollScene s;
  s.view->SetWheelStep(100);
  struct Case {
    const char* name;
    SDL_Event event;
    float startY, expectY;  // content position: 0 = top in view, 600 = bottom in view
  };
  const Case cases[] = {
      {"a notch towards the player shows what is below", WheelAt(300, 320, -1, -1), 0, 100},
      {"a touchpad's small step", WheelAt(300, 320, 0, -0.25f), 0, 25},
      {"no precise value: whole notches", WheelAt(300, 320, -2, 0), 0, 200},
      {"flipped (natural scrolling) turns round", WheelAt(300, 320, 1, 1, true), 0, 100},
      {"past the bottom stops at the end", WheelAt(300, 320, -10, -10), 0, 600},
      {"a notch away from the player shows what is above", WheelAt(300, 320, 1, 1), 600, 500},
      {"past the top stops at the top", WheelAt(300, 320, 9, 9), 300, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.content.Rect().SetAnchoredPosition({0, c.startY});
    s.scene.RunFrame(kFrame);
    s.view->SetVelocity({0, 500});  // gliding: the wheel stops it
    const int eventsBefore = s.events;
    s.input->HandleEvent(c.event);
    s.scene.RunFrame(kFrame);
    EXPECT_NEAR(s.Y(), c.expectY, 1e-3f);
    EXPECT_EQ(s.view->Velocity().y, 0);
    EXPECT_EQ(s.events - eventsBefore, 1);
  }
}

TEST(ScrollViewInput, TheWheelLeavesViewsThatAreNotUnderThePointerOrCoveredOrDisabled) {
  ScrollScene s;
  SDL_Event outside = WheelAt(800, 320, -1, -1);  // right of the viewport
  s.input->HandleEvent(outside);
  s.scene.RunFrame(kFrame);
  EXPECT_EQ(s.Y(), 0);
  // A panel drawn above the list (a popup) takes the wheel.
  SceneObject& cover = s.Box(s.canvas, "cover", {0, 1520, 300, 400});
  s.input->HandleEvent(WheelAt(100, 320, -1, -1));
  s.scene.RunFrame(kFrame);
  EXPECT_EQ(s.Y(), 0);
  cover.SetActive(false);
  s.view->SetEnabled(false);
  s.input->HandleEvent(WheelAt(100, 320, -1, -1));
  s.scene.RunFrame(kFrame);
  EXPECT_EQ(s.Y(), 0);
  s.view->SetEnabled(true);
  s.input->QueueWheel({100, 1600}, -1.5f);
  s.scene.RunFrame(kFrame);
  EXPECT_NEAR(s.Y(), 180, 1e-3f);  // the default step: 120 per notch
}

TEST(Input, SdlEventsFlipIntoWorldSpaceAndKeysReportOneFrame) {
  InputScene s;
  SceneObject& top = s.Box(s.canvas, "top", {0, 1820, 100, 100});  // top-left corner of the screen
  Counter clicks;
  clicks.Watch(top.AddComponent<Button>());
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 50;
  e.button.y = 50;  // SDL: from the top
  s.input->HandleEvent(e);
  e.type = SDL_MOUSEBUTTONUP;
  s.input->HandleEvent(e);
  // A touch-made mouse event is ignored (the finger events carry the touch).
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.which = SDL_TOUCH_MOUSEID;
  s.input->HandleEvent(e);
  s.scene.RunFrame(kFrame);
  EXPECT_EQ(clicks.clicks, 1);
  EXPECT_FALSE(s.input->PointerHeld());
  EXPECT_NEAR(s.input->PointerPosition().y, 1870, 1e-3f);

  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_AC_BACK;
  s.input->HandleEvent(k);
  k.key.keysym.sym = SDLK_k;
  s.input->HandleEvent(k);
  s.scene.RunFrame(kFrame);
  EXPECT_TRUE(s.input->BackWentDown());
  EXPECT_TRUE(s.input->KeyWentDown(SDLK_k));
  EXPECT_TRUE(s.input->KeyHeld(SDLK_k));
  s.scene.RunFrame(kFrame);
  EXPECT_FALSE(s.input->BackWentDown());
  EXPECT_FALSE(s.input->KeyWentDown(SDLK_k));
  EXPECT_TRUE(s.input->KeyHeld(SDLK_k));
}

}  // namespace
}  // namespace engine

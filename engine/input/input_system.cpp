/*
 * Collects SDL events and scripted input in one queue, then replays it in arrival order when
 * BeforeFrame runs. Pointer positions are queued in screen pixels with the origin at the bottom
 * left, the space hit tests use. A press is followed from Down through Move to Up and ends as a
 * button click or as a scroll of the view around it, not both. Key and pointer changes are kept
 * for one frame, while held state lasts until the release.
 */
#include "engine/input/input_system.h"

#include "engine/scene/scene_object.h"
#include "engine/screen/screen_service.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/pointer_down_handler.h"
#include "engine/ui/scroll_view.h"

namespace engine {

InputSystem* InputSystem::Current() {
  Scene* s = Scene::Current();
  return s ? Of(*s) : nullptr;
}

// A positive screenHeight_ takes precedence over the screen service's height.
int InputSystem::ScreenHeight() const {
  if (screenHeight_ > 0) return screenHeight_;
  return static_cast<int>(ScreenService::SizeOrReference().y);
}

// SDL puts y = 0 at the top, so y is flipped after scaling. With a window 800 wide, a drawable
// 1600 wide and a screen height of 1200, the scale is 2 and (100, 50) becomes (200, 1100). The
// width ratio serves both axes; without a window the scale stays 1.
Vec2 InputSystem::FromWindow(float x, float y) const {
  // Window coordinates may be smaller than drawable pixels on high-density displays.
  float scale = 1;
  if (const ScreenService* screen = ScreenService::Current(); screen && screen->Window()) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(screen->Window(), &ww, &wh);
    if (ww > 0) scale = static_cast<float>(screen->Width()) / static_cast<float>(ww);
  }
  return {x * scale, static_cast<float>(ScreenHeight()) - y * scale};
}

// SDL gives finger positions as fractions of the window, so no window scale is needed: (0.5, 0.25)
// on a 1000 x 800 screen becomes (500, 600).
Vec2 InputSystem::FromTouch(float nx, float ny) const {
  const float w = ScreenService::SizeOrReference().x;
  const float h = static_cast<float>(ScreenHeight());
  return {nx * w, h - ny * h};
}

void InputSystem::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as mouse events; the finger events below handle them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      queue_.push_back({e.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up,
                        FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      queue_.push_back({Kind::Move, FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
      return;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      // The precise value keeps a touchpad's small steps; a plain wheel gives whole notches.
      float steps = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
      // A flipped direction means the system has reversed the sign (natural scrolling); negating
      // it gives the same sign for the same wheel movement.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      // A purely horizontal wheel event has no vertical step and is dropped.
      if (steps == 0) return;
      queue_.push_back({Kind::Wheel,
                        FromWindow(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)), 0,
                        steps});
      return;
    }
    case SDL_FINGERDOWN:
      if (fingerActive_) return;  // one pointer at a time: the first finger
      fingerActive_ = true;
      // Motion and release are matched against this id, so a second finger can neither move nor
      // end the first one's press.
      finger_ = e.tfinger.fingerId;
      queue_.push_back({Kind::Down, FromTouch(e.tfinger.x, e.tfinger.y)});
      return;
    case SDL_FINGERMOTION:
      if (fingerActive_ && e.tfinger.fingerId == finger_)
        queue_.push_back({Kind::Move, FromTouch(e.tfinger.x, e.tfinger.y)});
      return;
    case SDL_FINGERUP:
      if (fingerActive_ && e.tfinger.fingerId == finger_) {
        fingerActive_ = false;
        queue_.push_back({Kind::Up, FromTouch(e.tfinger.x, e.tfinger.y)});
      }
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is dropped here, so holding a key queues a single key-down.
      if (e.key.repeat) return;
      SDL_Keycode key = e.key.keysym.sym;
      if (key == SDLK_AC_BACK) key = kBackKey;
      queue_.push_back({e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, {}, key});
      return;
    }
    default:
      return;
  }
}

// The scripted calls take positions already in screen space and share the queue with real events,
// so they too take effect at the next BeforeFrame.
void InputSystem::QueuePointerDown(Vec2 world) { queue_.push_back({Kind::Down, world}); }
void InputSystem::QueuePointerMove(Vec2 world) { queue_.push_back({Kind::Move, world}); }
void InputSystem::QueuePointerUp(Vec2 world) { queue_.push_back({Kind::Up, world}); }
void InputSystem::QueueWheel(Vec2 world, float steps) { queue_.push_back({Kind::Wheel, world, 0, steps}); }
void InputSystem::QueueKeyDown(SDL_Keycode key) { queue_.push_back({Kind::KeyDown, {}, key}); }
void InputSystem::QueueKeyUp(SDL_Keycode key) { queue_.push_back({Kind::KeyUp, {}, key}); }

void InputSystem::BeforeFrame(Scene& scene) {
  // These sets and flags describe a single frame and are emptied before the replay; held_ and
  // pointerHeld_ carry over.
  wentDown_.clear();
  wentUp_.clear();
  pointerWentDown_ = pointerWentUp_ = false;
  // The queue is moved out first, so input queued by a handler during the replay waits for the
  // next frame and does not disturb this loop.
  auto queue = std::move(queue_);
  queue_.clear();
  for (const auto& q : queue) {
    switch (q.kind) {
      case Kind::Down: Down(scene, q.world); break;
      case Kind::Move: Move(q.world); break;
      case Kind::Up: Up(scene, q.world); break;
      case Kind::Wheel: Wheel(scene, q.world, q.steps); break;
      case Kind::KeyDown:
        // A key pressed and released between two frames ends up in both wentDown_ and wentUp_
        // though it is no longer held, so a quick tap is not lost.
        if (!held_.count(q.key)) wentDown_.insert(q.key);
        held_.insert(q.key);
        break;
      case Kind::KeyUp:
        // A release counts only if the key was held; a stray key-up changes nothing.
        if (held_.erase(q.key)) wentUp_.insert(q.key);
        break;
    }
  }
}

void InputSystem::Down(Scene& scene, Vec2 p) {
  if (pointerHeld_) Up(scene, pointer_);  // a lost release: end the old press first
  pointer_ = downAt_ = p;
  pointerHeld_ = true;
  pointerWentDown_ = true;
  SceneObject* hit = HitTest(scene.Root(), p);
  // A press on nothing still counts as held, so its release is reported, but it has no button or
  // scroll view to act on.
  if (!hit) return;
  const PointerEvent ev{p, hit, 0};
  // Pointer-down handlers: the nearest object up the chain that has any.
  for (SceneObject* o = hit; o; o = o->Parent()) {
    // Only enabled handlers count: an object whose handlers are all disabled passes the press on
    // to its parent, while one with several enabled runs them all.
    bool any = false;
    for (auto* h : o->GetComponents<PointerDownHandler>()) {
      if (!h->IsActiveAndEnabled()) continue;
      any = true;
      Scene::Guarded("pointer down", [&] { h->OnPointerDown(ev); });
    }
    if (any) break;
  }
  // The button is looked up from the hit object whether or not a handler ran above.
  if (Button* b = hit->GetComponentInParent<Button>(); b && b->IsInteractable()) {
    pressedButton_ = b;
    b->SetPressed(true);
  }
  // The nearest enabled scroll view is only remembered here; a press inside it may still become a
  // click, which Move decides by distance.
  for (SceneObject* o = hit; o; o = o->Parent())
    if (auto* v = o->GetComponent<ScrollView>(); v && v->IsActiveAndEnabled()) {
      dragCandidate_ = v;
      break;
    }
}

void InputSystem::Move(Vec2 p) {
  pointer_ = p;
  if (!pointerHeld_) return;
  // The distance must exceed the threshold. If it were 10, moving from (100, 100) to (106, 108)
  // covers exactly 10 and remains a click.
  if (!dragView_ && dragCandidate_ && (p - downAt_).Length() > dragThreshold_) {
    // The press becomes a scroll: the button under it no longer clicks.
    if (Button* b = pressedButton_.Get()) b->SetPressed(false);
    pressedButton_.Reset();
    dragView_ = dragCandidate_;
    // The drag starts from the press point, not the current one, and the same move is then passed
    // to Drag below, so the distance covered before the threshold is known to the view.
    dragView_->BeginDrag(downAt_);
  }
  if (ScrollView* v = dragView_.Get()) v->Drag(p);
}

void InputSystem::Up(Scene& scene, Vec2 p) {
  if (!pointerHeld_) return;
  pointer_ = p;
  // A release away from the press point runs a last Move, so a jump with no motion event between
  // can still become a scroll. It must come before pointerHeld_ is cleared, because Move ignores
  // drags when nothing is held.
  if (p.x != downAt_.x || p.y != downAt_.y) Move(p);
  pointerHeld_ = false;
  pointerWentUp_ = true;
  if (ScrollView* v = dragView_.Get()) v->EndDrag();
  dragView_.Reset();
  dragCandidate_.Reset();
  // The press is fully cleared before Click runs, so the click's callbacks see no press in
  // progress.
  Button* pressed = pressedButton_.Get();
  pressedButton_.Reset();
  if (!pressed) return;
  pressed->SetPressed(false);
  // The hit test is repeated at the release point: sliding off the button before letting go
  // cancels the click.
  SceneObject* hit = HitTest(scene.Root(), p);
  if (hit && hit->GetComponentInParent<Button>() == pressed)
    Scene::Guarded("click", [&] { pressed->Click(); });
}

void InputSystem::Wheel(Scene& scene, Vec2 p, float steps) {
  // What is under the pointer decides, as for a press: a popup above the list takes the wheel.
  SceneObject* hit = HitTest(scene.Root(), p);
  // The innermost enabled scroll view takes the whole step; an outer one gets nothing from this
  // event.
  for (SceneObject* o = hit; o; o = o->Parent())
    if (auto* v = o->GetComponent<ScrollView>(); v && v->IsActiveAndEnabled()) {
      v->Scroll(steps);
      return;
    }
}

}  // namespace engine

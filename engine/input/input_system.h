#pragma once
// Mouse, touch and keys, turned into pointer presses on the scene before each frame.
//
// One pointer at a time (the mouse, or the first finger). A press goes to the top-most raycast
// target under it: pointer-down handlers on it or its nearest ancestor that has some get it; the
// nearest button up the chain is pressed, and clicks when the pointer comes up over the same
// button. Moving beyond the drag threshold hands the press to the scroll view under it (the
// button then does not click). The mouse wheel, and a touchpad's two-finger scroll (which SDL
// reports as a wheel with fractional steps), scroll the scroll view under the pointer.
//
// Positions are world space (screen pixels, y up); SDL's are flipped at the edge. The back key is
// Escape; Android's back button (AC_BACK) is reported as Escape.
#include <SDL2/SDL.h>

#include <set>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"

namespace engine {

class Button;
class ScrollView;

class InputSystem : public SceneSystem {
 public:
  static constexpr SDL_Keycode kBackKey = SDLK_ESCAPE;

  // The input system of the scene (or of the current scene), if any.
  static InputSystem* Of(Scene& scene) { return scene.GetSystem<InputSystem>(); }
  static InputSystem* Current();

  // Feeds SDL events (the application routes its events here). Applied in the next BeforeFrame.
  void HandleEvent(const SDL_Event& e);
  // Synthetic input in world space, applied in the next BeforeFrame in order.
  void QueuePointerDown(Vec2 world);
  void QueuePointerMove(Vec2 world);
  void QueuePointerUp(Vec2 world);
  // Wheel steps at a point: positive away from the player (shows what is above), fractions allowed.
  void QueueWheel(Vec2 world, float steps);
  void QueueKeyDown(SDL_Keycode key);
  void QueueKeyUp(SDL_Keycode key);

  // Screen height for flipping SDL's y (the application's when unset).
  void SetScreenHeight(int h) { screenHeight_ = h; }
  // Screen pixels a press may move before it becomes a drag.
  void SetDragThreshold(float px) { dragThreshold_ = px; }

  void BeforeFrame(Scene& scene) override;

  // --- this frame
  bool KeyWentDown(SDL_Keycode key) const { return wentDown_.count(key) > 0; }
  bool KeyWentUp(SDL_Keycode key) const { return wentUp_.count(key) > 0; }
  bool KeyHeld(SDL_Keycode key) const { return held_.count(key) > 0; }
  bool BackWentDown() const { return KeyWentDown(kBackKey); }
  Vec2 PointerPosition() const { return pointer_; }
  bool PointerWentDown() const { return pointerWentDown_; }
  bool PointerWentUp() const { return pointerWentUp_; }
  bool PointerHeld() const { return pointerHeld_; }

  // What the current press is on (null when none).
  Button* PressedButton() const { return pressedButton_.Get(); }
  ScrollView* DraggedScrollView() const { return dragView_.Get(); }

 private:
  enum class Kind { Down, Move, Up, KeyDown, KeyUp, Wheel };
  struct Queued {
    Kind kind;
    Vec2 world;
    SDL_Keycode key = 0;
    float steps = 0;
  };
  Vec2 FromWindow(float x, float y) const;
  Vec2 FromTouch(float nx, float ny) const;
  int ScreenHeight() const;
  void Down(Scene& scene, Vec2 p);
  void Move(Vec2 p);
  void Up(Scene& scene, Vec2 p);
  void Wheel(Scene& scene, Vec2 p, float steps);

  std::vector<Queued> queue_;
  std::set<SDL_Keycode> wentDown_, wentUp_, held_;
  Vec2 pointer_{}, downAt_{};
  bool pointerWentDown_ = false, pointerWentUp_ = false, pointerHeld_ = false;
  SDL_FingerID finger_ = 0;
  bool fingerActive_ = false;
  Handle<Button> pressedButton_;
  Handle<ScrollView> dragCandidate_;
  Handle<ScrollView> dragView_;
  int screenHeight_ = 0;
  float dragThreshold_ = 10;
};

}  // namespace engine

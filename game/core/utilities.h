#pragma once
// Small operations shared across the game: the cubic ease curves, a value swap, the canvas lookup
// and the compact JSON text builder of the save file; and a few helpers of the same kind that
// nothing in the game calls yet (clock, screen, pointer, characters, numbers).
#include <string>
#include <utility>

#include "engine/math/vec.h"
#include "engine/storage/json.h"

namespace engine {
class Canvas;
class SceneObject;
}  // namespace engine

namespace game {

class Utilities {
 public:
  // Our canvases always draw straight onto the screen, never through a camera, so there is no
  // camera type to hand out; see GetCanvasCamera.
  class Camera;

  static float EaseIn(float t) { return t * t * t; }
  static float EaseOut(float t) {
    const float u = 1 - t;
    return 1 - u * u * u;
  }

  template <class T>
  static void SwapValue(T& value1, T& value2) {
    std::swap(value1, value2);
  }

  // Compact JSON of a tree of objects (keys in insertion order), arrays, strings, booleans and
  // numbers. With addQuoteEscapes every quote mark is written as \" so the text can sit inside a
  // JSON string. Special characters inside keys and strings are escaped, so any text round-trips.
  // A null anywhere is refused: the error is logged and the result is empty (a valid result
  // never is).
  static std::string ConvertToJsonString(const engine::JsonValue& data, bool addQuoteEscapes);

  // The canvas on the object or on the nearest of its parents; none above the root.
  static engine::Canvas* GetCanvas(const engine::SceneObject& transform);
  // The camera that draws the nearest canvas when it is not a screen overlay. Every canvas here is
  // one, so this is always none.
  static Camera* GetCanvasCamera(const engine::SceneObject& canvasChild);

  // Universal time since 1970-01-01, in milliseconds.
  static double SystemTimeInMilliseconds();
  // The world seen by the main view. World units are screen pixels and the view covers the
  // screen, so these are the screen's size (the 1080 x 1920 design size without an application).
  static float WorldWidth();
  static float WorldHeight();
  // The screen against the 1080 x 1920 design size.
  static float XScale();
  static float YScale();

  // The one pointer (mouse or first finger): where a press is while there is one, else zero;
  // whether it went down or up this frame; whether nothing is pressed. Without input all read as
  // no press.
  static engine::Vec2 MousePosition();
  static bool MouseDown();
  static bool MouseUp();
  static bool MouseNone();

  // 'A' to 'Z' become 'a' to 'z'; any other character stays as it is.
  static constexpr char CharToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
  // The largest number from min(a, b) down to 2 that divides both, else 1 (so 1 for any a or b
  // below 2).
  static constexpr int GCD(int a, int b) {
    for (int d = a < b ? a : b; d >= 2; --d)
      if (a % d == 0 && b % d == 0) return d;
    return 1;
  }
};

}  // namespace game

#pragma once
// Small operations shared across the game: the cubic ease curves, a value swap, the canvas lookup
// and the compact JSON text builder of the save file; and helpers of the same kind that nothing in
// the game calls yet (clock, screen, pointer, characters, numbers, files, lists, rectangles).
//
// The call into the Android activity is a stand-in on the desktop, which has no Android activity:
// it logs a warning naming the method and answers the default value.
#include <SDL2/SDL.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/vec.h"
#include "engine/storage/json.h"

namespace engine {
class Canvas;
class Graphic;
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

  // The text split at each line feed, then each line at the delimiter; nothing is trimmed (a
  // carriage return stays at the end of a line's last field).
  static std::vector<std::vector<std::string>> ParseCSVFile(const std::string& fileContents, char delimiter);
  // Destroys every child of the object, the last first (gone at the end of the frame).
  static void DestroyAllChildren(engine::SceneObject& parent);
  // The first file of the folder (in name order) whose name without extension is fileName
  // (exact, case-sensitive), else the same search in each subfolder in turn, depth first.
  static std::optional<std::string> FindFile(const std::string& fileName, const std::string& directory);
  // Every file matching the pattern (* and ?) in the folder and all folders below it, breadth
  // first, each folder in name order; none when the folder does not exist.
  static std::vector<std::string> GetFilesRecursively(const std::string& path, const std::string& searchPatter);
  // MD5 of the text's ASCII bytes (a character outside ASCII counts as '?'), as 32 lower-case
  // hexadecimal digits.
  static std::string CalculateMD5Hash(const std::string& input);

  // The vector turned counter-clockwise by the angle.
  static engine::Vec2 Rotate(engine::Vec2 v, float degrees);
  // A picture of the size, every pixel the colour (32-bit ARGB); null when it cannot be made.
  struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  static std::unique_ptr<SDL_Surface, SurfaceDeleter> CreateTexture(int width, int height, engine::Color color);
  // The point in the local space of `to` under the screen position of `from` (no camera: world
  // space is the screen). Each rectangle's pivot offset is added for `from`, taken off for `to`.
  static engine::Vec2 SwitchToRect(const engine::SceneObject& from, const engine::SceneObject& to);
  // Keeps the graphic's colour, with this alpha.
  static void SetAlpha(engine::Graphic& graphic, float alpha);
  // Gives the object this layer and, when asked, every object below it, depth first.
  static void SetLayer(engine::SceneObject& sceneNode, int layer, bool applyToChildren);

  // Calls the named method of the app's Android activity with these arguments; the generic form
  // answers its result. There is none on the desktop: each call logs one warning naming the
  // method, and the generic form answers T's default value.
  static void CallExternalAndroid(const std::string& methodname, const std::vector<engine::JsonValue>& args);
  template <class T>
  static T CallExternalAndroid(const std::string& methodname, const std::vector<engine::JsonValue>& args) {
    CallExternalAndroid(methodname, args);
    return T{};
  }

  template <class T>
  using FilterFunc = std::function<bool(const T&)>;
  template <class TOut, class TIn>
  using MapFunc = std::function<TOut(const TIn&)>;

  // Removes every item the predicate holds for, walking from the last item to the first.
  template <class T>
  static void Filter(std::vector<T>& list, const FilterFunc<T>& func) {
    for (std::size_t i = list.size(); i-- > 0;)
      if (func(list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
  template <class TIn, class TOut>
  static std::vector<TOut> Map(const std::vector<TIn>& list, const MapFunc<TOut, TIn>& func) {
    std::vector<TOut> out;
    out.reserve(list.size());
    for (const TIn& item : list) out.push_back(func(item));
    return out;
  }
  // Whether both lists hold the same items, repeats counted. It consumes them: from the end of the
  // first, each item and the first equal item of the second are removed. Different counts answer
  // false at once, untouched; an item without a match answers false, leaving both partly emptied.
  // Joins the items' texts with ", " and drops the result: it has no effect.
  template <class T>
  static void PrintList(const std::vector<T>& list) {
    std::ostringstream text;
    for (std::size_t i = 0; i < list.size(); ++i) text << (i ? ", " : "") << list[i];
  }
  template <class T>
  static bool CompareLists(std::vector<T>& list1, std::vector<T>& list2) {
    if (list1.size() != list2.size()) return false;
    for (std::size_t i = list1.size(); i-- > 0;) {
      auto match = std::find(list2.begin(), list2.end(), list1[i]);
      if (match == list2.end()) return false;
      list2.erase(match);
      list1.erase(list1.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return true;
  }
};

}  // namespace game

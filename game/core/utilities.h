#pragma once
// Small operations shared across the game: the cubic ease curves, a value swap and the compact
// JSON text builder of the save file.
#include <string>
#include <utility>

#include "engine/storage/json.h"

namespace game {

class Utilities {
 public:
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
};

}  // namespace game

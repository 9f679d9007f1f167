#pragma once
// One hidden word of a level and its progress.
#include <string>

#include "engine/storage/json.h"

namespace game {

struct WordData {
  std::string word;
  int hintShow = 0;  // letters revealed from the left by letter hints
  bool completed = false;

  // {"word":...,"hintShow":...,"completed":...}
  engine::JsonValue ToJsonValue() const;
  // Missing keys keep the new-word values; false (with `why`) for a non-object or a wrong type.
  static bool FromJsonValue(const engine::JsonValue& value, WordData& out, std::string& why);

  bool operator==(const WordData&) const = default;
};

}  // namespace game

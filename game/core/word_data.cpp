/*
 * Writes a word's progress as a JSON object and reads it back under the same three keys, so a key
 * renamed in one method must be renamed in the other.
 */
#include "game/core/word_data.h"

namespace game {

engine::JsonValue WordData::ToJsonValue() const {
  return engine::JsonObjectWriter().Put("word", word).Put("hintShow", hintShow).Put("completed", completed).Value();
}

bool WordData::FromJsonValue(const engine::JsonValue& value, WordData& out, std::string& why) {
  auto reader = engine::JsonObjectReader::FromValue(value);
  if (!reader.Ok()) {
    why = "a word entry is not an object";
    return false;
  }
  // Reading goes into a fresh object, so missing keys keep its defaults and a failure leaves the
  // caller's word untouched.
  WordData read;
  reader.Get("word", read.word);
  reader.Get("hintShow", read.hintShow);
  reader.Get("completed", read.completed);
  if (!reader.Errors().empty()) {
    // Only the first problem is reported, even if several fields are wrong.
    why = reader.Errors().front();
    return false;
  }
  out = std::move(read);
  return true;
}

}  // namespace game

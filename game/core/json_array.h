#pragma once
// Arrays stored as text: one compact object with the single key "private_ad" holding the array,
// {"private_ad":["A","B"]}. Elements are strings or word records.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/core/word_data.h"

namespace game {

class JsonArray {
 public:
  template <class T>
  static std::string ToJson(const std::vector<T>& array);
  // The same text as ToJson of the set's words in its own order, written straight from the set:
  // the remaining extra words are tens of thousands, stored in the frame that used some.
  static std::string ToJson(const std::unordered_set<std::string>& words);
  // Cuts every element that is this string out of such a text of strings (written by ToJson);
  // false when it holds none.
  static bool EraseString(std::string& text, const std::string& element);

  // Nothing when the text is not such an object (or an element has the wrong form); `why` then
  // says what was wrong. An object without the key reads as an empty array.
  template <class T>
  static std::optional<std::vector<T>> FromJson(std::string_view text, std::string* why = nullptr);
};

extern template std::string JsonArray::ToJson<std::string>(const std::vector<std::string>&);
extern template std::string JsonArray::ToJson<WordData>(const std::vector<WordData>&);
extern template std::optional<std::vector<std::string>> JsonArray::FromJson<std::string>(std::string_view,
                                                                                          std::string*);
extern template std::optional<std::vector<WordData>> JsonArray::FromJson<WordData>(std::string_view, std::string*);

}  // namespace game

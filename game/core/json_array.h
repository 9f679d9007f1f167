#pragma once
// Arrays stored as text: one compact object with the single key "private_ad" holding the array,
// {"private_ad":["A","B"]}. Elements are strings or word records.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/core/word_data.h"

namespace game {

class JsonArray {
 public:
  template <class T>
  static std::string ToJson(const std::vector<T>& array);

  // The text ToJson writes for these strings, with where each element sits, so that elements are
  // cut out without searching the text (tens of thousands of words, cut in a player's frame):
  // Text() writes what is left in one pass.
  class CuttableStrings {
   public:
    explicit CuttableStrings(const std::unordered_set<std::string>& words);
    explicit CuttableStrings(const std::vector<std::string>& words);
    // The index points into the text: it stays where it was made.
    CuttableStrings(const CuttableStrings&) = delete;
    CuttableStrings& operator=(const CuttableStrings&) = delete;

    // Cuts every element that is this string; false when none is left.
    bool Cut(const std::string& element);
    // The text without the elements cut, exactly as ToJson writes the strings left.
    std::string Text() const;

   private:
    template <class Strings>
    void Write(const Strings& words);

    std::string text_;
    std::vector<std::uint32_t> begins_;  // where each element's quoted text starts
    std::unordered_multimap<std::string_view, std::uint32_t> index_;  // quoted text -> element
    std::vector<std::uint32_t> cut_;
  };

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

// The remaining extra words written straight from their set: the same text the general writer
// gives for the set's words in the set's order, whatever bytes a word holds; and a used word cut
// out of such a text, leaving the text the other words make.
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "game/core/json_array.h"

namespace {

TEST(JsonArrayTest, ASetOfWordsIsWrittenAsTheGeneralWriterWritesItsWords) {
  const std::vector<std::unordered_set<std::string>> sets = {
      {},
      {"CAT"},
      {"CAT", "DOG", "AARDVARK", ""},
      {"SAY \"HI\"", "BACK\\SLASH", "LINE\nFEED", std::string("NUL\0X", 5), "\x01\x1f", "DEL\x7f"},
      {"CAF\xc3\x89", "\xe2\x82\xac", "BAD\xff", "CUT\xc3"},
  };
  for (const auto& words : sets) {
    const std::string text = game::JsonArray::ToJson(words);
    EXPECT_EQ(text, game::JsonArray::ToJson(std::vector<std::string>(words.begin(), words.end())));
    const auto back = game::JsonArray::FromJson<std::string>(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(back->size(), words.size());
  }
}

TEST(JsonArrayTest, EraseStringCutsWholeElementsOnly) {
  struct Case {
    std::vector<std::string> words;
    std::string erase;
    std::vector<std::string> left;
  } cases[] = {
      {{"CAT", "DOG", "EMU"}, "CAT", {"DOG", "EMU"}},
      {{"CAT", "DOG", "EMU"}, "DOG", {"CAT", "EMU"}},
      {{"CAT", "DOG", "EMU"}, "EMU", {"CAT", "DOG"}},
      {{"CAT"}, "CAT", {}},
      {{"CAT", "CAT", "DOG", "CAT"}, "CAT", {"DOG"}},
      {{"CATS", "SCAT", "CAT"}, "CAT", {"CATS", "SCAT"}},
      {{"A", "SAY \"A\"", "A,B"}, "A", {"SAY \"A\"", "A,B"}},
      {{"SAY \"A\"", "BACK\\SLASH", "CAF\xc3\x89"}, "SAY \"A\"", {"BACK\\SLASH", "CAF\xc3\x89"}},
      {{"CAT", "DOG"}, "COW", {"CAT", "DOG"}},
      {{}, "CAT", {}},
  };
  for (const Case& c : cases) {
    std::string text = game::JsonArray::ToJson(c.words);
    EXPECT_EQ(game::JsonArray::EraseString(text, c.erase), c.words != c.left) << c.erase;
    EXPECT_EQ(text, game::JsonArray::ToJson(c.left)) << c.erase;
  }
}

}  // namespace

// The remaining extra words written straight from their set: the same text the general writer
// gives for the set's words in the set's order, whatever bytes a word holds; and used words cut
// out of it, leaving the text the other words make.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/core/json_array.h"

namespace {

// An unordered set has no fixed order, so the expected text is built by walking the same set
// rather than written out.
TEST(JsonArrayTest, ASetOfWordsIsWrittenAsTheGeneralWriterWritesItsWords) {
  // The rows cover an empty set, an empty word, quotes, backslashes, control characters, valid
  // multi-byte letters and broken UTF-8. The explicit length 5 keeps the NUL byte and the X after
  // it inside the word.
  const std::vector<std::unordered_set<std::string>> sets = {
      {},
      {"CAT"},
      {"CAT", "DOG", "AARDVARK", ""},
      {"SAY \"HI\"", "BACK\\SLASH", "LINE\nFEED", std::string("NUL\0X", 5), "\x01\x1f", "DEL\x7f"},
      {"CAF\xc3\x89", "\xe2\x82\xac", "BAD\xff", "CUT\xc3"},
  };
  for (const auto& words : sets) {
    const std::string text = game::JsonArray::CuttableStrings(words).Text();
    EXPECT_EQ(text, game::JsonArray::ToJson(std::vector<std::string>(words.begin(), words.end())));
    // Reading the text back shows that it is still valid JSON and that no word was lost, joined or
    // split.
    const auto back = game::JsonArray::FromJson<std::string>(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(back->size(), words.size());
  }
}

// Cutting at the front, middle and end matters because a different comma has to go with the word.
// Matching is by whole word: cutting CAT leaves CATS and SCAT, and cutting A leaves the words that
// merely contain it.
TEST(JsonArrayTest, CutWordsLeaveTheTextTheOtherWordsMake) {
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> cut;  // in turn
    std::vector<std::string> left;
  } cases[] = {
      {{"CAT", "DOG", "EMU"}, {"CAT"}, {"DOG", "EMU"}},
      {{"CAT", "DOG", "EMU"}, {"DOG"}, {"CAT", "EMU"}},
      {{"CAT", "DOG", "EMU"}, {"EMU"}, {"CAT", "DOG"}},
      {{"CAT", "DOG", "EMU"}, {"EMU", "DOG"}, {"CAT"}},
      {{"CAT", "DOG", "EMU", "GNU"}, {"DOG", "CAT", "GNU"}, {"EMU"}},
      {{"CAT", "DOG", "EMU"}, {"DOG", "EMU", "CAT"}, {}},
      {{"CAT"}, {"CAT"}, {}},
      {{"CAT", "CAT", "DOG", "CAT"}, {"CAT"}, {"DOG"}},
      {{"CATS", "SCAT", "CAT"}, {"CAT"}, {"CATS", "SCAT"}},
      {{"A", "SAY \"A\"", "A,B"}, {"A"}, {"SAY \"A\"", "A,B"}},
      {{"SAY \"A\"", "BACK\\SLASH", "CAF\xc3\x89"}, {"SAY \"A\""}, {"BACK\\SLASH", "CAF\xc3\x89"}},
      {{"CAT", "DOG"}, {"COW"}, {"CAT", "DOG"}},
      {{"CAT", "DOG"}, {"CAT", "CAT"}, {"DOG"}},
      {{}, {"CAT"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words) + " less " + ::testing::PrintToString(c.cut));
    game::JsonArray::CuttableStrings text(c.words);
    EXPECT_EQ(text.Text(), game::JsonArray::ToJson(c.words));
    std::vector<std::string> cutBefore;
    for (const std::string& word : c.cut) {
      // Cut is expected to return true when the word is still in the text. One call removes every
      // copy, so for CAT cut twice the first call gives true and the second false.
      const bool there = std::find(c.words.begin(), c.words.end(), word) != c.words.end() &&
                         std::find(cutBefore.begin(), cutBefore.end(), word) == cutBefore.end();
      EXPECT_EQ(text.Cut(word), there) << word;
      cutBefore.push_back(word);
    }
    // The result must equal a freshly written list, so no stray comma may remain, even when the
    // last word goes.
    EXPECT_EQ(text.Text(), game::JsonArray::ToJson(c.left));
  }
}

}  // namespace

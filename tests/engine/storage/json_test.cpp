/*
 * Pins down the JSON layer: what text the object writer produces, how the object reader treats
 * missing, null, mistyped and out-of-range fields, and what the parser refuses. Reader tests
 * follow one pattern: parse a text, call Get for each field, then look at both the variables and
 * the collected errors. A failed Get leaves its variable alone, which is how defaults survive bad
 * input. The last test covers the replacement of malformed UTF-8.
 */
#include "engine/storage/json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::JsonObjectReader;
using engine::JsonObjectWriter;
using engine::JsonValue;

TEST(JsonObjectWriter, KeepsPutOrderAndWritesCompactText) {
  JsonObjectWriter inner;
  // Put returns the writer, so calls can be chained.
  inner.Put("ads_removed", false).Put("consent_status", 0);
  JsonObjectWriter word;
  word.Put("word", "CAT").Put("hintShow", std::vector<bool>{true, false}).Put("completed", false);

  JsonObjectWriter w;
  w.Put("gold", 120)
      .Put("lastLevel", 1)
      .Put("IsNotiOn", true)
      .Put("name", std::string("say \"hi\"\n"))
      .Put("ratio", 0.1f)
      .Put("third", 1.0f / 3.0f)
      .Put("exact", 0.1)
      .Put("big", std::int64_t{1} << 40)
      .Put("extraWordFound", std::vector<std::string>{"ARC", "TAB"})
      .Put("nums", std::vector<int>{})
      .Put("mobile_ads_manager", inner)
      .Put("words", std::vector<JsonObjectWriter>{word})
      .Put("raw", JsonValue::parse(R"({"z":1,"a":[null]})"))
      .Put("lastLevel", 2);  // a second put keeps the first position
  // Floats are written with the fewest digits that identify them as floats: 1.0f / 3.0f gives
  // 0.33333334, where widening to double first would give 0.3333333432674408. In the same way 0.1f
  // stays 0.1.
  EXPECT_EQ(w.Text(),
            R"({"gold":120,"lastLevel":2,"IsNotiOn":true,"name":"say \"hi\"\n","ratio":0.1,)"
            R"("third":0.33333334,"exact":0.1,"big":1099511627776,"extraWordFound":["ARC","TAB"],)"
            R"("nums":[],"mobile_ads_manager":{"ads_removed":false,"consent_status":0},)"
            R"("words":[{"word":"CAT","hintShow":[true,false],"completed":false}],"raw":{"z":1,"a":[null]}})");
  EXPECT_EQ(JsonObjectWriter().Text(), "{}");
}

TEST(JsonObjectWriter, FloatsReadBackBitForBit) {
  // Covers awkward floats: a repeating fraction, 2^24 + 1 (which as a float is already 16777216),
  // a value close to the smallest normal one, the largest, the smallest subnormal and zero.
  const float values[] = {0.1f, 1.0f / 3.0f, 16777217.0f, -2.5e-38f, std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(), 0.0f};
  JsonObjectWriter w;
  w.Put("all", std::vector<float>(std::begin(values), std::end(values)));
  JsonObjectReader r = JsonObjectReader::Parse(w.Text());
  std::vector<float> back;
  ASSERT_TRUE(r.Get("all", back)) << w.Text();
  ASSERT_EQ(back.size(), std::size(values));
  for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i], values[i]) << w.Text();
}

TEST(JsonObjectWriter, InvalidUtf8IsReplacedNotThrown) {
  JsonObjectWriter w;
  // The literal is split because a hex escape takes every hex digit that follows; "\xffb" would be
  // read as one escape that is too large.
  w.Put("word", std::string("a\xff" "b"));
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. The good letters around the
  // bad byte stay.
  EXPECT_EQ(w.Text(), "{\"word\":\"a\xEF\xBF\xBD" "b\"}");
}

// The fields of a small record with their defaults, read from one text.
struct Record {
  int gold = 7;
  std::string name = "def";
  bool on = true;
  float volume = 0.5f;
  std::uint8_t small = 3;
  std::vector<std::string> words = {"keep"};

  // Get's results can be ignored: a failed read leaves the field as it was and adds a message to
  // the reader, so the returned list follows the order of these calls.
  std::vector<std::string> ReadFrom(JsonObjectReader& r) {
    r.Get("gold", gold);
    r.Get("name", name);
    r.Get("on", on);
    r.Get("volume", volume);
    r.Get("small", small);
    r.Get("words", words);
    return r.Errors();
  }
};

TEST(JsonObjectReader, BadInputIsReportedAndKeepsDefaults) {
  struct Case {
    const char* name;
    std::string text;
    bool ok;
    // Only the start of each message is compared, so wording after the key and the reason may
    // vary.
    std::vector<std::string> errorsStartWith;  // one per expected error, in order
    // These defaults equal those of Record, so a row that leaves them out says that the field must
    // not change.
    int gold = 7;
    std::vector<std::string> words = {"keep"};
  } cases[] = {
      {"empty text", "", false, {"broken JSON"}},
      {"cut short", R"({"gold":12,)", false, {"broken JSON"}},
      {"not json", "gold=12", false, {"broken JSON"}},
      {"invalid utf-8", "{\"name\":\"\xff\"}", false, {"broken JSON"}},
      {"root is an array", R"([{"gold":12}])", false, {"expected an object"}},
      {"root is a string", R"("gold")", false, {"expected an object"}},
      {"missing keys", "{}", true, {}},
      {"nulls keep defaults", R"({"gold":null,"words":null})", true, {}},
      {"unknown keys ignored", R"({"gold":12,"other":{"x":[1]},"Gold":5})", true, {}, 12},
      {"wrong types",
       R"({"gold":"12","name":5,"on":1,"volume":"loud","small":true,"words":"ARC"})",
       true,
       {"gold: expected an integer", "name: expected a string", "on: expected a boolean",
        "volume: expected a number", "small: expected an integer", "words: expected an array"}},
      {"fraction for an int", R"({"gold":1.5})", true, {"gold: expected an integer"}},
      {"int out of range", R"({"gold":2147483648,"small":256})", true,
       {"gold: integer 2147483648 is out of range", "small: integer 256 is out of range"}},
      {"negative into unsigned", R"({"small":-1})", true, {"small: integer -1 is out of range"}},
      {"float out of range", R"({"volume":1e39})", true, {"volume: number"}},
      {"one bad element keeps the whole list", R"({"words":["ARC",3]})", true, {"words: element 1"}},
      {"good values next to bad", R"({"gold":-4,"words":["ARC","TAB"],"on":"no"})", true,
       {"on: expected a boolean"}, -4, {"ARC", "TAB"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JsonObjectReader r = JsonObjectReader::Parse(c.text);
    EXPECT_EQ(r.Ok(), c.ok);
    Record record;
    // The fields are read even when parsing failed. Those calls must add no errors of their own: a
    // row with broken text expects exactly one message.
    std::vector<std::string> errors = record.ReadFrom(r);
    // Checked with ASSERT because the loop below indexes errorsStartWith by the same i.
    ASSERT_EQ(errors.size(), c.errorsStartWith.size()) << ::testing::PrintToString(errors);
    for (size_t i = 0; i < errors.size(); ++i) {
      // rfind with position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(errors[i].rfind(c.errorsStartWith[i], 0), 0u) << errors[i];
    }
    EXPECT_EQ(record.gold, c.gold);
    EXPECT_EQ(record.words, c.words);
    // In the rows where gold keeps 7 no other scalar field is validly set either, so all of them
    // must still hold their defaults.
    if (c.gold == 7) {
      EXPECT_EQ(record.name, "def");
      EXPECT_TRUE(record.on);
      EXPECT_EQ(record.volume, 0.5f);
      EXPECT_EQ(record.small, 3);
    }
  }
}

TEST(JsonObjectReader, ReadsNestedObjectsListsOfRecordsAndRawValues) {
  JsonObjectReader r = JsonObjectReader::Parse(
      R"({"private_ad":[{"word":"CAT","hintShow":[true,false],"completed":true},{"word":4}],)"
      R"("mobile_ads_manager":{"ads_removed":true,"consent_status":2},"extra":{"b":1,"a":2},)"
      R"("extraWordData":"{\"private_ad\":[\"ARC\"]}","count":18446744073709551615})");
  ASSERT_TRUE(r.Ok());

  // An array of objects is read as one reader per element; each is then queried like a root
  // object.
  std::vector<JsonObjectReader> words;
  ASSERT_TRUE(r.Get("private_ad", words));
  ASSERT_EQ(words.size(), 2u);
  std::string word;
  std::vector<bool> hintShow;
  bool completed = false;
  EXPECT_TRUE(words[0].Get("word", word));
  EXPECT_TRUE(words[0].Get("hintShow", hintShow));
  EXPECT_TRUE(words[0].Get("completed", completed));
  EXPECT_EQ(word, "CAT");
  EXPECT_EQ(hintShow, (std::vector<bool>{true, false}));
  EXPECT_TRUE(completed);
  // The second element holds a number under "word", so the read fails and the variable keeps "CAT"
  // from the first element.
  EXPECT_FALSE(words[1].Get("word", word));
  EXPECT_EQ(word, "CAT");
  ASSERT_EQ(words[1].Errors().size(), 1u);
  // The message carries the whole path from the root, with the array index, although the read was
  // made on the element's own reader.
  EXPECT_EQ(words[1].Errors()[0].rfind("private_ad[1].word: expected a string", 0), 0u) << words[1].Errors()[0];

  JsonObjectReader ads;
  ASSERT_TRUE(r.Get("mobile_ads_manager", ads));
  bool removed = false;
  int consent = 0;
  EXPECT_TRUE(ads.Get("ads_removed", removed));
  EXPECT_TRUE(ads.Get("consent_status", consent));
  EXPECT_TRUE(removed);
  EXPECT_EQ(consent, 2);

  JsonValue raw;
  ASSERT_TRUE(r.Get("extra", raw));
  EXPECT_EQ(engine::JsonText(raw), R"({"b":1,"a":2})");  // order as read

  // A string holding JSON text stays a string; it is parsed only when asked.
  std::string packed;
  ASSERT_TRUE(r.Get("extraWordData", packed));
  std::vector<std::string> extra;
  // The inner text is an object of its own, so it needs its own reader; its "private_ad" has
  // nothing to do with the outer key of that name.
  JsonObjectReader inner = JsonObjectReader::Parse(packed);
  EXPECT_TRUE(inner.Get("private_ad", extra));
  EXPECT_EQ(extra, std::vector<std::string>{"ARC"});

  std::uint64_t count = 0;
  int narrow = -1;
  // 18446744073709551615 is 2^64 - 1: it fits the unsigned 64-bit variable exactly, and the same
  // key is refused for an int.
  EXPECT_TRUE(r.Get("count", count));
  EXPECT_EQ(count, std::numeric_limits<std::uint64_t>::max());
  EXPECT_FALSE(r.Get("count", narrow));
  EXPECT_EQ(narrow, -1);
}

TEST(ParseJson, ReportsErrorsWithoutThrowing) {
  engine::JsonParseResult good = engine::ParseJson(R"({"other":{}})");
  ASSERT_TRUE(good.value);
  // Exactly one of value and error is filled: a value with an empty error here, no value and a
  // message in the broken case below.
  EXPECT_TRUE(good.error.empty());
  EXPECT_TRUE((*good.value)["other"].is_object());

  engine::JsonParseResult bad = engine::ParseJson(R"({"other":})");
  EXPECT_FALSE(bad.value);
  EXPECT_FALSE(bad.error.empty());
  EXPECT_FALSE(engine::ParseJson(std::string(100000, '[')).value);
}

// Nesting past the limit is refused before parsing, balanced or not, so a value too deep to copy
// never exists; brackets inside strings are text, not nesting.
TEST(ParseJson, RefusesTextNestedPastTheLimit) {
  // Wraps a single 1 in the given number of levels: nested(2, "[", "]") gives "[[1]]".
  const auto nested = [](int depth, const std::string& open, const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += "1";
    for (int i = 0; i < depth; ++i) text += close;
    return text;
  };
  const int limit = engine::kMaxJsonDepth;
  // The limit itself is still allowed; one level more is the first depth refused.
  EXPECT_TRUE(engine::ParseJson(nested(limit, "[", "]")).value);
  EXPECT_TRUE(engine::ParseJson(nested(limit - 1, "{\"a\":", "}")).value) << "objects count like arrays";
  // The last text puts its deep array under an object key, so depth must be counted across the
  // whole text and not just from its first character.
  for (const std::string& deep : {nested(limit + 1, "[", "]"), nested(100000, "[", "]"),
                                  nested(100000, "{\"a\":", "}"), "{\"levels\":" + nested(100000, "[", "]") + "}"}) {
    const engine::JsonParseResult refused = engine::ParseJson(deep);
    EXPECT_FALSE(refused.value);
    EXPECT_NE(refused.error.find("nested deeper than"), std::string::npos) << refused.error;
  }
  const std::string brackets(1000, '[');
  // Brackets, an escaped quote, then brackets again, all in one string. A scan that took the
  // escaped quote for the end of the string would count the second thousand as nesting.
  const engine::JsonParseResult text = engine::ParseJson("{\"a\":\"" + brackets + "\\\"" + brackets + "\"}");
  ASSERT_TRUE(text.value) << text.error;
  EXPECT_EQ((*text.value)["a"], brackets + "\"" + brackets);
}

}  // namespace

namespace {

TEST(ReplaceInvalidUtf8, OnlyBytesOutsideWellFormedSequencesAreReplaced) {
  // One replacement stands for each bad byte and not for each bad sequence: the three bytes ED A0
  // 80 become three of them.
  const std::string r(engine::kReplacementCharacter);
  // {text, expected}
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "plain"},
      {"caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80"},
      {"D\xFFG", "D" + r + "G"},                     // a byte that never starts a sequence
      {"\x80x", r + "x"},                            // a lone continuation byte
      {"\xC0\x80", r + r},                           // an overlong NUL
      {"\xED\xA0\x80", r + r + r},                   // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},           // past U+10FFFF
      {"ab\xE2\x9C", "ab" + r + r},                  // cut off at the end
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& [text, expected] : cases) {
    // Starts as true so that the unchanged texts prove the function also writes false.
    bool changed = true;
    EXPECT_EQ(engine::ReplaceInvalidUtf8(text, &changed), expected);
    EXPECT_EQ(changed, text != expected);
  }
}

}  // namespace

/*
 * Checks the pure calculations of the game core: easing, JSON text, the clamped integer sum and
 * the repair of a stored index. Most tests walk a table of inputs and expected results. Where a
 * helper reports bad input through the log, a LogCapture is created before the call and its
 * entries are counted, so both a missing report and a repeated one fail.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/int_math.h"
#include "game/core/stored_index.h"
#include "game/core/utilities.h"
#include "tests/support/log_capture.h"

using engine::JsonValue;
using game::Utilities;

namespace {

TEST(UtilitiesTest, CubicEaseCurves) {
  // 0.5 cubed is 0.125, and easing out mirrors it: 1 - 0.125 = 0.875. Both curves must meet 0 and
  // 1 exactly, or an animation would not end on its target.
  EXPECT_FLOAT_EQ(Utilities::EaseIn(0.5f), 0.125f);
  EXPECT_FLOAT_EQ(Utilities::EaseOut(0.5f), 0.875f);
  for (float t : {0.0f, 1.0f}) {
    EXPECT_FLOAT_EQ(Utilities::EaseIn(t), t);
    EXPECT_FLOAT_EQ(Utilities::EaseOut(t), t);
  }
  float a = 1, b = 2;
  Utilities::SwapValue(a, b);
  EXPECT_EQ(std::make_pair(a, b), std::make_pair(2.0f, 1.0f));
}

TEST(UtilitiesTest, ConvertToJsonStringWritesCompactTextInInsertionOrder) {
  JsonValue first = JsonValue::object();
  first["b"] = 1;  // inserted before "a": order must follow insertion, not the alphabet
  first["a"] = true;
  JsonValue nested = JsonValue::object();
  nested["k"] = JsonValue::array({JsonValue::object({{"ok", false}}), "x", -7});
  nested["e"] = JsonValue::object();
  const std::vector<std::tuple<JsonValue, bool, std::string>> cases = {
      {first, false, R"({"b":1,"a":true})"},
      {JsonValue::array({"x", "y"}), false, R"(["x","y"])"},
      {nested, false, R"({"k":[{"ok":false},"x",-7],"e":{}})"},
      {first, true, R"({\"b\":1,\"a\":true})"},
      {nested, true, R"({\"k\":[{\"ok\":false},\"x\",-7],\"e\":{}})"},
  };
  for (const auto& [data, escapes, expected] : cases) {
    EXPECT_EQ(Utilities::ConvertToJsonString(data, escapes), expected) << expected;
  }
}

TEST(UtilitiesTest, ConvertToJsonStringKeepsAwkwardStringsReadable) {
  JsonValue data = JsonValue::object();
  // A quote in the key, and a backslash and a line break in the value, each need an escape of
  // their own.
  data["say \"hi\""] = "back\\slash\nline";
  const std::string plain = Utilities::ConvertToJsonString(data, false);
  EXPECT_EQ(engine::ParseJson(plain).value, data);
  // With quote escapes the text is the body of a JSON string that decodes to the plain text.
  const std::string escaped = Utilities::ConvertToJsonString(data, true);
  // The added quotes turn the escaped text into a JSON string, so parsing it removes exactly one
  // level of escapes.
  auto decoded = engine::ParseJson("\"" + escaped + "\"");
  ASSERT_TRUE(decoded.value);
  EXPECT_EQ(decoded.value->get<std::string>(), plain);
}

// One null inside a nested array is enough to drop the whole text: the result is empty, not
// partial, and one error is logged.
TEST(UtilitiesTest, ConvertToJsonStringRefusesNullAtAnyDepth) {
  qrvtest::LogCapture logs;
  JsonValue data = JsonValue::object();
  data["list"] = JsonValue::array({1, nullptr});
  EXPECT_EQ(Utilities::ConvertToJsonString(data, false), "");
  EXPECT_EQ(logs.Count(engine::LogType::Error), 1);
}

// The one saturating sum: coins, booster stocks and the score all add through it.
TEST(SaturatingAddTest, SumsStopAtTheIntRangeInsteadOfWrapping) {
  const std::vector<std::tuple<int, int, int>> cases = {
      {200, 30, 230},          {INT_MAX - 5, 30, INT_MAX}, {INT_MIN + 5, -30, INT_MIN}, {INT_MAX, INT_MIN, -1},
      {INT_MAX, 1, INT_MAX},   {0, INT_MIN, INT_MIN},      {INT_MAX, INT_MAX, INT_MAX}, {-1, INT_MIN, INT_MIN}};
  // INT_MAX + INT_MIN is -1 and passes unchanged, since only sums outside the range are cut.
  for (const auto& [value, amount, expected] : cases) EXPECT_EQ(game::SaturatingAdd(value, amount), expected);
}

// With a count of 0 no index is valid and the answer is -1, so callers must check for that before
// indexing.
TEST(StoredIndexTest, OutOfRangeFallsBackToTheNearestValidIndexAndIsLogged) {
  qrvtest::LogCapture logs;
  // {stored, count, expected, logged}
  const std::vector<std::tuple<int, int, int, bool>> cases = {
      {3, 8, 3, false}, {0, 8, 0, false}, {8, 8, 7, true}, {100, 8, 7, true}, {-2, 8, 0, true}, {0, 0, -1, true}};
  for (const auto& [stored, count, expected, logged] : cases) {
    logs.Clear();
    EXPECT_EQ(game::ClampStoredIndex(stored, count, "currentTheme"), expected) << stored;
    EXPECT_EQ(logs.Count(engine::LogType::Warning), logged ? 1 : 0) << stored;
  }
}

}  // namespace

/*
 * Turns JSON text into values and back, and supplies the non-template parts behind the reader and
 * writer templates. Text passes a nesting check before the parser sees it, and parser exceptions
 * become error strings. JsonObjectReader keeps the parsed value, and its Get goes through Find,
 * then the type-checked Read helpers, which leave the output untouched on failure and say why.
 * Going out, floats are first turned into doubles that print briefly, and JsonText writes the
 * finished value.
 */
#include "engine/storage/json.h"

#include <charconv>
#include <cmath>
#include <exception>

namespace engine {

namespace {

// Whether the brackets of `text` (those outside strings) nest deeper than `limit`.
bool NestsDeeperThan(std::string_view text, int limit) {
  // A plain scan without recursion, so deep input cannot exhaust the stack here. It does not match
  // bracket kinds; malformed text is left to the parser.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so an escaped quote does not end the string and brackets
      // after it are not counted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 100, the hundredth open bracket passes and the hundred and first stops the
      // scan.
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

JsonParseResult ParseJson(std::string_view text) {
  JsonParseResult result;
  if (NestsDeeperThan(text, kMaxJsonDepth)) {
    result.error = "arrays and objects nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return result;
  }
  try {
    result.value = JsonValue::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    result.value.reset();
    result.error = e.what();
  }
  return result;
}

std::string JsonText(const JsonValue& value) {
  // The -1 asks for no line breaks or indentation, and false leaves non-ASCII characters
  // unescaped.
  return value.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

std::string ReplaceInvalidUtf8(std::string_view text, bool* changed) {
  std::string out;
  out.reserve(text.size());
  bool replaced = false;
  // Plain char may be signed, which would break the range comparisons below.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned minimum = 0;
    // A stray continuation byte, C0, C1 or anything from F5 up matches no case, keeps length 0 and
    // is replaced.
    if (lead < 0x80) length = 1;
    else if (lead >= 0xC2 && lead <= 0xDF) length = 2, minimum = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, minimum = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, minimum = 0x10000;
    bool ok = length > 0 && i + length <= text.size();
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For C3 A9
    // the lead gives 3, and (3 << 6) | 0x29 is 0xE9.
    unsigned code = length <= 1 ? lead : lead & (0x3Fu >> (length - 1));
    for (std::size_t k = 1; ok && k < length; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) ok = false;
      else code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8 either.
    if (ok && length > 1 && (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) ok = false;
    if (ok) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      out.append(kReplacementCharacter);
      replaced = true;
      // Only one byte is skipped, so valid text after a broken sequence survives: E2 82 41 becomes
      // two replacement characters and then the letter A.
      ++i;
    }
  }
  if (changed) *changed = replaced;
  return out;
}

namespace json_detail {

// Narrowing a finite double to float is then defined: it rounds, at worst to infinity.
static_assert(std::numeric_limits<float>::is_iec559);

JsonValue FloatValue(float value) {
  // JSON has no NaN or infinity; nlohmann would write null for them too.
  if (!std::isfinite(value)) return nullptr;
  // Widening 0.1f gives 0.10000000149011612; going through the float's own shortest text gives
  // the double 0.1, which nlohmann prints as 0.1 and which reads back as exactly 0.1f.
  char buffer[32];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  // This plain widening remains if from_chars fails, since that leaves its target unchanged.
  double widened = static_cast<double>(value);
  std::from_chars(buffer, written.ptr, widened);
  return widened;
}

std::string TypeName(const JsonValue& value) {
  // Covers signed and unsigned integers alike. A number written as 3.0 is parsed as a float, so it
  // falls to the next case.
  if (value.is_number_integer()) return "an integer";
  if (value.is_number_float()) return "a number with a fraction";
  switch (value.type()) {
    case JsonValue::value_t::null: return "null";
    case JsonValue::value_t::object: return "an object";
    case JsonValue::value_t::array: return "an array";
    case JsonValue::value_t::string: return "a string";
    case JsonValue::value_t::boolean: return "a boolean";
    default: return "an unsupported value";
  }
}

bool ReadBool(const JsonValue& value, bool& out, std::string& why) {
  if (!value.is_boolean()) {
    why = "expected a boolean, found " + TypeName(value);
    return false;
  }
  out = value.get<bool>();
  return true;
}

// Integers are accepted too, so 3 reads as 3.0; those beyond 2^53 may be rounded.
bool ReadDouble(const JsonValue& value, double& out, std::string& why) {
  if (!value.is_number()) {
    why = "expected a number, found " + TypeName(value);
    return false;
  }
  out = value.get<double>();
  return true;
}

bool ReadFloat(const JsonValue& value, float& out, std::string& why) {
  double wide = 0.0;
  if (!ReadDouble(value, wide, why)) return false;
  // Values just above the largest float still round to it; only those that become infinite are
  // out of range.
  float narrow = static_cast<float>(wide);
  // For example, 1e39 becomes infinite as a float and is refused, leaving the caller's variable as
  // it was.
  if (std::isinf(narrow)) {
    why = "number " + value.dump() + " is out of range";
    return false;
  }
  out = narrow;
  return true;
}

bool ReadString(const JsonValue& value, std::string& out, std::string& why) {
  if (!value.is_string()) {
    why = "expected a string, found " + TypeName(value);
    return false;
  }
  out = value.get<std::string>();
  return true;
}

}  // namespace json_detail

JsonObjectReader JsonObjectReader::Parse(std::string_view text) {
  JsonParseResult parsed = ParseJson(text);
  if (!parsed.value) {
    JsonObjectReader reader;
    reader.errors_.push_back("broken JSON: " + parsed.error);
    return reader;
  }
  // The value is moved out of the result, so a large document is not copied.
  return FromValue(std::move(*parsed.value));
}

JsonObjectReader JsonObjectReader::FromValue(JsonValue value, std::string path) {
  JsonObjectReader reader;
  reader.path_ = std::move(path);
  reader.ok_ = value.is_object();
  if (!reader.ok_) {
    reader.errors_.push_back((reader.path_.empty() ? std::string() : reader.path_ + ": ") +
                             "expected an object, found " + json_detail::TypeName(value));
  }
  // Moved last, because the type check and the error text above still need the value.
  reader.value_ = std::move(value);
  return reader;
}

const JsonValue* JsonObjectReader::Find(std::string_view key) const {
  // A value that is not an object is still kept for Value(), but it has no fields to look up.
  if (!ok_) return nullptr;
  auto found = value_.find(key);
  // The pointer leads into value_, so it lasts only while this reader keeps that value.
  return found == value_.end() ? nullptr : &*found;
}

// A key holding null counts as present here, although Get returns false for it.
bool JsonObjectReader::Has(std::string_view key) const { return Find(key) != nullptr; }

// Key "name" under path "items[2]" gives "items[2].name". Nested readers collect errors in their
// own lists, so the path shows where in the document each one belongs.
std::string JsonObjectReader::FieldPath(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

}  // namespace engine

#pragma once
// JSON for records and data files, over nlohmann-json.
//
// JsonObjectWriter builds one object whose keys keep the order they were put in and writes it
// compactly: {"a":1,"b":"x"}. Floats are written as the shortest text that reads back as the same
// float (0.1f gives 0.1); doubles likewise.
//
// JsonObjectReader reads fields out of one object without ever throwing: a missing key (or a null)
// keeps the variable's value, a value of the wrong type keeps it too and is noted in Errors(),
// and keys nobody asks for are ignored. Broken text gives a reader that is not Ok().
//
// Supported field types: bool, integers, float, double, std::string, JsonObjectReader /
// JsonObjectWriter for nested objects, JsonValue for raw values, and std::vector of any of these.
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using JsonValue = nlohmann::ordered_json;

struct JsonParseResult {
  std::optional<JsonValue> value;  // empty when the text is not valid JSON
  std::string error;               // why, when value is empty
};

// The deepest nesting of arrays and objects any data file or record of the game may have. Deeper
// text is refused before it is parsed: a value nested that deep would overflow the stack of the
// code that copies or walks it.
inline constexpr int kMaxJsonDepth = 100;

// Parses any JSON text without throwing; text nested deeper than kMaxJsonDepth is refused.
JsonParseResult ParseJson(std::string_view text);

// Compact text of a value; invalid UTF-8 in strings is replaced rather than thrown.
std::string JsonText(const JsonValue& value);

// The replacement character U+FFFD as UTF-8.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
// The text with every byte that is not part of a well-formed UTF-8 sequence replaced by U+FFFD,
// so that one bad byte spoils only the string it sits in, not the whole document. `changed` says
// whether anything was replaced.
std::string ReplaceInvalidUtf8(std::string_view text, bool* changed = nullptr);

class JsonObjectWriter;
class JsonObjectReader;

namespace json_detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
concept Integer = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

JsonValue FloatValue(float value);

// Reading helpers: true on success; on failure `why` says what was found instead.
bool ReadBool(const JsonValue& value, bool& out, std::string& why);
bool ReadFloat(const JsonValue& value, float& out, std::string& why);
bool ReadDouble(const JsonValue& value, double& out, std::string& why);
bool ReadString(const JsonValue& value, std::string& out, std::string& why);
std::string TypeName(const JsonValue& value);

template <typename T>
JsonValue ToJson(const T& value);

template <typename T>
bool FromJson(const JsonValue& value, T& out, std::string& why, const std::string& path);

}  // namespace json_detail

class JsonObjectWriter {
 public:
  JsonObjectWriter() : object_(JsonValue::object()) {}

  // Putting a key again replaces its value but keeps its first position.
  template <typename T>
  JsonObjectWriter& Put(std::string_view key, const T& value) {
    object_[std::string(key)] = json_detail::ToJson(value);
    return *this;
  }

  const JsonValue& Value() const { return object_; }
  std::string Text() const { return JsonText(object_); }

 private:
  JsonValue object_;
};

class JsonObjectReader {
 public:
  // An empty reader: not Ok, no fields.
  JsonObjectReader() = default;

  static JsonObjectReader Parse(std::string_view text);
  // Reads an already parsed value; not Ok unless it is an object. `path` prefixes error texts.
  static JsonObjectReader FromValue(JsonValue value, std::string path = {});

  // True when the text parsed and its root is an object.
  bool Ok() const { return ok_; }
  // Everything that went wrong: the parse error, or the fields whose values had the wrong type.
  const std::vector<std::string>& Errors() const { return errors_; }
  bool Has(std::string_view key) const;
  const JsonValue& Value() const { return value_; }

  // Reads `key` into `out`. Returns true when it was read; when it is missing, null or of the
  // wrong type, `out` is left alone (a wrong type is also added to Errors()).
  template <typename T>
  bool Get(std::string_view key, T& out) {
    const JsonValue* value = Find(key);
    if (!value || value->is_null()) return false;
    std::string why;
    T read{};
    if (!json_detail::FromJson(*value, read, why, FieldPath(key))) {
      errors_.push_back(FieldPath(key) + ": " + why);
      return false;
    }
    out = std::move(read);
    return true;
  }

 private:
  const JsonValue* Find(std::string_view key) const;
  std::string FieldPath(std::string_view key) const;

  JsonValue value_;
  std::string path_;
  bool ok_ = false;
  std::vector<std::string> errors_;
};

namespace json_detail {

template <typename T>
JsonValue ToJson(const T& value) {
  if constexpr (std::same_as<T, bool>) {
    return JsonValue(value);
  } else if constexpr (std::same_as<T, float>) {
    return FloatValue(value);
  } else if constexpr (std::same_as<T, double> || Integer<T>) {
    return JsonValue(value);
  } else if constexpr (std::convertible_to<const T&, std::string_view>) {
    return JsonValue(std::string(std::string_view(value)));
  } else if constexpr (std::same_as<T, JsonValue>) {
    return value;
  } else if constexpr (std::same_as<T, JsonObjectWriter>) {
    return value.Value();
  } else if constexpr (IsVector<T>::value) {
    JsonValue array = JsonValue::array();
    for (const typename T::value_type& element : value) array.push_back(ToJson(element));
    return array;
  } else {
    static_assert(!sizeof(T), "this type has no JSON form");
  }
}

template <typename T>
bool FromJson(const JsonValue& value, T& out, std::string& why, const std::string& path) {
  if constexpr (std::same_as<T, bool>) {
    return ReadBool(value, out, why);
  } else if constexpr (Integer<T>) {
    if (!value.is_number_integer()) {
      why = "expected an integer, found " + TypeName(value);
      return false;
    }
    bool isUnsigned = value.is_number_unsigned();
    std::uint64_t asUnsigned = isUnsigned ? value.get<std::uint64_t>() : 0;
    std::int64_t asSigned = isUnsigned ? 0 : value.get<std::int64_t>();
    if (isUnsigned ? !std::in_range<T>(asUnsigned) : !std::in_range<T>(asSigned)) {
      why = "integer " + value.dump() + " is out of range";
      return false;
    }
    out = isUnsigned ? static_cast<T>(asUnsigned) : static_cast<T>(asSigned);
    return true;
  } else if constexpr (std::same_as<T, float>) {
    return ReadFloat(value, out, why);
  } else if constexpr (std::same_as<T, double>) {
    return ReadDouble(value, out, why);
  } else if constexpr (std::same_as<T, std::string>) {
    return ReadString(value, out, why);
  } else if constexpr (std::same_as<T, JsonValue>) {
    out = value;
    return true;
  } else if constexpr (std::same_as<T, JsonObjectReader>) {
    if (!value.is_object()) {
      why = "expected an object, found " + TypeName(value);
      return false;
    }
    out = JsonObjectReader::FromValue(value, path);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!value.is_array()) {
      why = "expected an array, found " + TypeName(value);
      return false;
    }
    T result;
    result.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
      typename T::value_type element{};
      std::string elementPath = path + "[" + std::to_string(i) + "]";
      if (!FromJson(value[i], element, why, elementPath)) {
        why = "element " + std::to_string(i) + ": " + why;
        return false;
      }
      result.push_back(std::move(element));
    }
    out = std::move(result);
    return true;
  } else {
    static_assert(!sizeof(T), "this type has no JSON form");
  }
}

}  // namespace json_detail

}  // namespace engine

#include "game/core/json_array.h"

namespace game {

namespace {

constexpr const char* kKey = "private_ad";

engine::JsonValue ElementValue(const std::string& s) { return engine::JsonValue(s); }
engine::JsonValue ElementValue(const WordData& w) { return w.ToJsonValue(); }

bool ReadElement(const engine::JsonValue& value, std::string& out, std::string& why) {
  if (!value.is_string()) {
    why = "expected a string element";
    return false;
  }
  out = value.get<std::string>();
  return true;
}
bool ReadElement(const engine::JsonValue& value, WordData& out, std::string& why) {
  return WordData::FromJsonValue(value, out, why);
}

}  // namespace

template <class T>
std::string JsonArray::ToJson(const std::vector<T>& array) {
  engine::JsonValue items = engine::JsonValue::array();
  for (const T& element : array) items.push_back(ElementValue(element));
  return engine::JsonObjectWriter().Put(kKey, items).Text();
}

template <class T>
std::optional<std::vector<T>> JsonArray::FromJson(std::string_view text, std::string* why) {
  std::string problem;
  auto fail = [&](std::string reason) -> std::optional<std::vector<T>> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  auto parsed = engine::ParseJson(text);
  if (!parsed.value) return fail(parsed.error);
  if (!parsed.value->is_object()) return fail("not a JSON object");
  std::vector<T> out;
  auto it = parsed.value->find(kKey);
  if (it == parsed.value->end() || it->is_null()) return out;
  if (!it->is_array()) return fail(std::string(kKey) + " is not an array");
  for (const auto& element : *it) {
    T read{};
    if (!ReadElement(element, read, problem)) return fail(problem);
    out.push_back(std::move(read));
  }
  return out;
}

template std::string JsonArray::ToJson<std::string>(const std::vector<std::string>&);
template std::string JsonArray::ToJson<WordData>(const std::vector<WordData>&);
template std::optional<std::vector<std::string>> JsonArray::FromJson<std::string>(std::string_view, std::string*);
template std::optional<std::vector<WordData>> JsonArray::FromJson<WordData>(std::string_view, std::string*);

}  // namespace game

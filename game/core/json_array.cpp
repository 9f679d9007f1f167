#include "game/core/json_array.h"

#include <algorithm>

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

namespace {

// Printable ASCII without a quote or backslash is written as it is; anything else is left to the
// JSON library, which escapes it and replaces bytes that are not UTF-8.
void AppendString(std::string& out, const std::string& s) {
  const bool plain =
      std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
  if (!plain) {
    out += engine::JsonText(engine::JsonValue(s));
    return;
  }
  out += '"';
  out += s;
  out += '"';
}

}  // namespace

bool JsonArray::EraseString(std::string& text, const std::string& element) {
  // An element is its quoted text between '[' or ',' and ',' or ']': a quote inside a string is
  // escaped, so this finds only whole elements.
  std::string quoted;
  AppendString(quoted, element);
  bool erased = false;
  for (std::size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1)) {
    const std::size_t end = at + quoted.size();
    if (at == 0 || end >= text.size()) continue;
    const char before = text[at - 1], after = text[end];
    if ((before != '[' && before != ',') || (after != ',' && after != ']')) continue;
    // Cut with one comma: the one after it, or, for the last element, the one before it.
    if (after == ',') {
      text.erase(at, quoted.size() + 1);
    } else if (before == ',') {
      text.erase(at - 1, quoted.size() + 1);
    } else {
      text.erase(at, quoted.size());
    }
    erased = true;
    at = at > 0 ? at - 1 : 0;
  }
  return erased;
}

std::string JsonArray::ToJson(const std::unordered_set<std::string>& words) {
  std::size_t size = 16;
  for (const std::string& word : words) size += word.size() + 3;
  std::string out;
  out.reserve(size);
  out += "{\"";
  out += kKey;
  out += "\":[";
  bool first = true;
  for (const std::string& word : words) {
    if (!first) out += ',';
    first = false;
    AppendString(out, word);
  }
  out += "]}";
  return out;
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

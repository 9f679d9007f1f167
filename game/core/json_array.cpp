/*
 * Writes string and word-record arrays as one-key JSON text and reads them back. CuttableStrings
 * keeps such a text with the offset of each element: the constructor writes the text and then
 * indexes it, Cut() only notes element numbers, and Text() copies the stretches that remain. Its
 * output has to match ToJson(), so the quoting in AppendString() must agree with the JSON
 * library's.
 */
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

JsonArray::CuttableStrings::CuttableStrings(const std::unordered_set<std::string>& words) { Write(words); }
JsonArray::CuttableStrings::CuttableStrings(const std::vector<std::string>& words) { Write(words); }

template <class Strings>
void JsonArray::CuttableStrings::Write(const Strings& words) {
  // For one or more plain words this is the exact length: A and B give 16 + 4 + 4 = 24, the size
  // of {"private_ad":["A","B"]}. Escapes can make the text outgrow it.
  std::size_t size = 16;
  for (const std::string& word : words) size += word.size() + 3;
  text_.reserve(size);
  text_ += "{\"";
  text_ += kKey;
  text_ += "\":[";
  begins_.reserve(words.size());
  for (const std::string& word : words) {
    if (!begins_.empty()) text_ += ',';
    begins_.push_back(static_cast<std::uint32_t>(text_.size()));
    AppendString(text_, word);
  }
  text_ += "]}";
  // Made once the text is whole: it no longer moves.
  index_.reserve(begins_.size());
  for (std::uint32_t i = 0; i < begins_.size(); ++i) {
    // An element ends at the comma before the next one, and the last ends before the closing ]}.
    // With A and B the begins are 15 and 19 and the text is 24 long, so the ends are 18 and 22.
    const std::size_t end = i + 1 < begins_.size() ? begins_[i + 1] - 1 : text_.size() - 2;
    index_.emplace(std::string_view(text_).substr(begins_[i], end - begins_[i]), i);
  }
}

bool JsonArray::CuttableStrings::Cut(const std::string& element) {
  std::string quoted;
  // Quoted the same way as in Write(), so a word with escapes still finds its entry. Duplicates
  // share one key and go together; erasing it makes a second Cut() of the same word return false.
  AppendString(quoted, element);
  const auto [from, to] = index_.equal_range(quoted);
  if (from == to) return false;
  for (auto it = from; it != to; ++it) cut_.push_back(it->second);
  index_.erase(from, to);
  return true;
}

std::string JsonArray::CuttableStrings::Text() const {
  // A sorted copy: cuts are noted in any order, the loop below needs them ascending, and cut_ must
  // stay as it is for later calls.
  std::vector<std::uint32_t> cut = cut_;
  std::sort(cut.begin(), cut.end());
  const auto count = static_cast<std::uint32_t>(begins_.size());
  cut.push_back(count);  // the end
  const std::size_t open = count == 0 ? text_.size() - 2 : begins_[0];  // just after the [
  std::string out;
  out.reserve(text_.size());
  out.append(text_, 0, open);
  // The elements between two cuts stand together in the text, commas and all.
  std::uint32_t first = 0;
  // With A, B, C and B cut, cut is {1, 3}: 1 copies element 0, then 3 copies element 2 after a
  // comma, giving ["A","C"]. Neighbouring cuts leave first equal to next and copy nothing.
  for (const std::uint32_t next : cut) {
    if (first < next) {
      if (out.size() > open) out += ',';
      const std::size_t end = next < count ? begins_[next] - 1 : text_.size() - 2;
      out.append(text_, begins_[first], end - begins_[first]);
    }
    first = next + 1;
  }
  out += "]}";
  return out;
}

// A null under the key also reads as an empty array, while one unreadable element fails the whole
// text.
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

// The template bodies live in this source, so a further element type needs its instantiations
// here, the extern declarations in the header, and its own ElementValue() and ReadElement().
template std::string JsonArray::ToJson<std::string>(const std::vector<std::string>&);
template std::string JsonArray::ToJson<WordData>(const std::vector<WordData>&);
template std::optional<std::vector<std::string>> JsonArray::FromJson<std::string>(std::string_view, std::string*);
template std::optional<std::vector<WordData>> JsonArray::FromJson<WordData>(std::string_view, std::string*);

}  // namespace game

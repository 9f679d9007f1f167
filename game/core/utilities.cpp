#include "game/core/utilities.h"

#include "engine/log/log.h"

namespace game {

namespace {

// The body of a JSON string for `text`, without its surrounding quotes.
std::string EscapedBody(const std::string& text) {
  const std::string quoted = engine::JsonText(engine::JsonValue(text));
  return quoted.substr(1, quoted.size() - 2);
}

class JsonTextBuilder {
 public:
  explicit JsonTextBuilder(bool addQuoteEscapes) : escapes_(addQuoteEscapes), quote_(escapes_ ? "\\\"" : "\"") {}

  bool Append(const engine::JsonValue& value) {
    if (value.is_object()) {
      out_ += '{';
      bool first = true;
      for (const auto& [key, item] : value.items()) {
        if (!first) out_ += ',';
        first = false;
        AppendString(key);
        out_ += ':';
        if (!Append(item)) return false;
      }
      out_ += '}';
    } else if (value.is_array()) {
      out_ += '[';
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (i) out_ += ',';
        if (!Append(value[i])) return false;
      }
      out_ += ']';
    } else if (value.is_string()) {
      AppendString(value.get<std::string>());
    } else if (value.is_boolean()) {
      out_ += value.get<bool>() ? "true" : "false";
    } else if (value.is_number()) {
      out_ += engine::JsonText(value);
    } else {
      return false;  // null, or a binary value that has no JSON text
    }
    return true;
  }

  std::string Take() { return std::move(out_); }

 private:
  void AppendString(const std::string& text) {
    std::string body = EscapedBody(text);
    // Inside an outer string the escapes themselves need escaping once more.
    if (escapes_) body = EscapedBody(body);
    out_ += quote_;
    out_ += body;
    out_ += quote_;
  }

  bool escapes_;
  std::string quote_;
  std::string out_;
};

}  // namespace

std::string Utilities::ConvertToJsonString(const engine::JsonValue& data, bool addQuoteEscapes) {
  JsonTextBuilder builder(addQuoteEscapes);
  if (!builder.Append(data)) {
    engine::Log::Error("ConvertToJsonString: a null value has no JSON text; nothing was written");
    return {};
  }
  return builder.Take();
}

}  // namespace game

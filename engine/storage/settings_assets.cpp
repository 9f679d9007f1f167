/*
 * Turns a settings type name into a path under the root, reads that file and parses it, handing
 * back only a JSON object. Load checks the name before it builds the path, while PathOf joins
 * whatever it is given. Nothing is cached, so a repeated Load reads the file again.
 */
#include "engine/storage/settings_assets.h"

#include <string>
#include <utility>

#include "engine/log/log.h"
#include "engine/storage/files.h"

namespace engine {

namespace {

// Letters, digits, '_', '-' and inner dots (namespaced names); nothing that can name a folder.
bool IsPlainName(std::string_view name) {
  // With a leading dot refused here and separators failing the loop, "a.b" passes while "../a" and
  // "a/b" do not.
  if (name.empty() || name.front() == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

SettingsAssets::SettingsAssets(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path SettingsAssets::PathOf(std::string_view typeName) const {
  return root_ / "settings" / (std::string(typeName) + ".json");
}

std::optional<JsonValue> SettingsAssets::Load(std::string_view typeName) const {
  if (!IsPlainName(typeName)) {
    Log::Error("Settings asset refused, not a type name: \"" + std::string(typeName) + "\"");
    return std::nullopt;
  }
  std::filesystem::path path = PathOf(typeName);
  std::optional<std::string> text = Files::ReadText(path);
  if (!text) return std::nullopt;
  JsonParseResult parsed = ParseJson(*text);
  if (!parsed.value) {
    Log::Error("Settings asset " + path.string() + " is broken: " + parsed.error);
    return std::nullopt;
  }
  // Text such as [1] or 3 is valid JSON and gets past the parser, so the kind needs its own check.
  if (!parsed.value->is_object()) {
    Log::Error("Settings asset " + path.string() + " is not a JSON object");
    return std::nullopt;
  }
  return std::move(parsed.value);
}

}  // namespace engine

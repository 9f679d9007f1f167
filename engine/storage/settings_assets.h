#pragma once
// Settings that ship with the game as data: one JSON object per settings type, in
// root/settings/<TypeName>.json. A type with no file gets nothing back, and the caller makes its
// empty default.
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/storage/json.h"

namespace engine {

class SettingsAssets {
 public:
  explicit SettingsAssets(std::filesystem::path root);

  // The parsed object, or nothing when there is no such asset. A file that is not a JSON object,
  // or a type name that is not a plain name, is logged and also gives nothing.
  std::optional<JsonValue> Load(std::string_view typeName) const;
  std::filesystem::path PathOf(std::string_view typeName) const;

 private:
  std::filesystem::path root_;
};

}  // namespace engine

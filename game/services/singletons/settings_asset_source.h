#pragma once
// Where the shipped settings assets are read from: the application's data folder, or a folder
// that tests choose.
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/storage/json.h"

namespace game::MyScript {

class SettingsAssetSource {
 public:
  // The parsed asset of that type name, or nothing when none is shipped.
  static std::optional<engine::JsonValue> Load(std::string_view typeName);
  // Overrides the data folder (empty: back to the application's).
  static void SetRoot(std::filesystem::path root);
};

}  // namespace game::MyScript

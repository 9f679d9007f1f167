/*
 * Picks the settings root afresh on each load, so a changed override affects only later loads.
 */
#include "game/services/singletons/settings_asset_source.h"

#include <utility>

#include "engine/app/application.h"
#include "engine/storage/settings_assets.h"

namespace game::MyScript {

namespace {
std::filesystem::path& OverrideRoot() {
  static std::filesystem::path root;
  return root;
}
}  // namespace

std::optional<engine::JsonValue> SettingsAssetSource::Load(std::string_view typeName) {
  // A copy, so the application's folder below never becomes the override.
  std::filesystem::path root = OverrideRoot();
  if (root.empty()) {
    engine::Application* app = engine::Application::Instance();
    // Looks like a missing asset to SingletonSettingsAsset, whose Instance() then keeps the
    // defaults until DestroyInstance().
    if (!app) return std::nullopt;
    root = app->DataPath();
  }
  return engine::SettingsAssets(root).Load(typeName);
}

void SettingsAssetSource::SetRoot(std::filesystem::path root) { OverrideRoot() = std::move(root); }

}  // namespace game::MyScript

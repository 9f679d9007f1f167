#pragma once
// Base of a settings type the application holds once, loaded on first use from the shipped asset
// named after the type (settings/<SimpleName>.json), or made empty with its defaults when none is
// shipped. The derived type T is default-constructible and reads its fields in
//   void ReadFields(engine::JsonObjectReader& reader);
#include <memory>
#include <string>
#include <utility>

#include "engine/log/log.h"
#include "engine/storage/json.h"
#include "game/core/type_name.h"
#include "game/services/singletons/settings_asset_source.h"

namespace game::MyScript {

template <class T>
class SingletonSettingsAsset {
 public:
  virtual ~SingletonSettingsAsset() = default;

  static T& Instance() {
    if (!instance_) GetInstance(SimpleName());
    return *instance_;
  }

  static T& GetInstance(const std::string& name) {
    auto loaded = std::make_unique<T>();
    if (std::optional<engine::JsonValue> asset = SettingsAssetSource::Load(name)) {
      engine::JsonObjectReader reader = engine::JsonObjectReader::FromValue(std::move(*asset), name);
      loaded->ReadFields(reader);
      for (const std::string& error : reader.Errors()) engine::Log::Warning("Settings asset " + name + ": " + error);
    } else {
      // Only in memory: the next launch searches again.
      engine::Log::Info("Creating settings asset " + name);
    }
    instance_ = std::move(loaded);
    return *instance_;
  }

  // Drops the held instance, as a destroyed asset; the next Instance() loads again.
  static void DestroyInstance() { instance_.reset(); }

  // The type's name without its namespaces: "MobileAdsSettings".
  static std::string SimpleName() {
    std::string full = TypeName<T>();
    const std::size_t dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
  }

 private:
  static inline std::unique_ptr<T> instance_;
};

}  // namespace game::MyScript

#include "game/services/save/save_manager.h"

#include <utility>

#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/scene/handle.h"
#include "engine/storage/files.h"
#include "game/core/utilities.h"

namespace game::MyScript {

void SaveManager::Register(ISaveable* saveable) {
  if (!saveable) return;
  Registered entry{saveable, std::nullopt, {}, std::nullopt};
  if (auto* lifetime = dynamic_cast<engine::Lifetime*>(saveable)) entry.life = lifetime->Token();
  saveables.push_back(std::move(entry));
}

std::string SaveManager::SaveFilePath() const {
  std::string folder = dataFolder;
  if (folder.empty()) {
    if (engine::Application* app = engine::Application::Instance()) folder = app->PersistentDataPath();
  }
  return folder + "/qrv.json";
}

bool SaveManager::LoadSave(std::optional<engine::JsonValue>& json) const {
  json.reset();
  const std::string path = SaveFilePath();
  if (!engine::Files::Exists(path)) return false;
  std::optional<std::string> text = engine::Files::ReadText(path);
  if (!text) return false;
  engine::JsonParseResult parsed = engine::ParseJson(*text);
  if (!parsed.value) {
    engine::Log::Warning("Save file " + path + " is unreadable: " + parsed.error);
    return false;
  }
  json = std::move(parsed.value);
  return true;
}

const engine::JsonValue* SaveManager::LoadSave(std::string_view saveId) {
  if (!loadedSave && !LoadSave(loadedSave)) return nullptr;
  if (!loadedSave->is_object()) return nullptr;
  auto it = loadedSave->find(std::string(saveId));
  return it == loadedSave->end() ? nullptr : &*it;
}

void SaveManager::Save() {
  engine::JsonValue file = engine::JsonValue::object();
  for (Registered& r : saveables) {
    if (!r.life || !r.life->expired()) {
      r.lastId = r.saveable->SaveId();
      r.lastEntry = r.saveable->Save();
    }
    if (!r.lastEntry) continue;  // destroyed before it was ever written
    if (file.contains(r.lastId)) {
      engine::Log::Error("Save file not written: the save id \"" + r.lastId + "\" is registered twice");
      return;
    }
    file[r.lastId] = *r.lastEntry;
  }
  const std::string text = Utilities::ConvertToJsonString(file, false);
  if (text.empty()) return;  // the converter has logged why
  const std::string path = SaveFilePath();
  if (!engine::Files::WriteText(path, text)) engine::Log::Error("Save file not written: " + path);
}

void SaveManager::OnFirstFrame() { engine::Log::Info("Save file path: " + SaveFilePath()); }

void SaveManager::OnAppPause(bool paused) {
  if (paused) Save();
}

void SaveManager::OnDestroyed() { Save(); }

}  // namespace game::MyScript

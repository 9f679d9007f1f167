#include "game/services/save/save_manager.h"

#include <utility>

#include "engine/app/application.h"
#include "engine/log/log.h"
#include "engine/scene/handle.h"
#include "engine/storage/files.h"
#include "game/core/utilities.h"

namespace game::MyScript {

void SaveManager::Register(ISaveable* saveable) {
  if (!saveable) return;
  // The id is taken now: a saveable destroyed before the first write is still known by it.
  Registered entry{saveable, std::nullopt, saveable->SaveId(), std::nullopt};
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

void SaveManager::TidyFolder() {
  if (tidied_) return;
  tidied_ = true;
  engine::Files::RemoveStaleTemporaries(SaveFilePath());
}

bool SaveManager::LoadSave(std::optional<engine::JsonValue>& json) {
  json.reset();
  TidyFolder();
  const std::string path = SaveFilePath();
  if (!engine::Files::Exists(path)) return false;
  std::optional<std::string> text = engine::Files::ReadText(path);
  engine::JsonParseResult parsed;
  std::string damage;
  // Something there that cannot be read (a folder in its place, say) would also refuse every
  // write; it goes aside like a damaged file, so the next write makes a new one.
  if (!text) {
    damage = "cannot be read";
  } else {
    parsed = engine::ParseJson(*text);
    if (!parsed.value) damage = "is unreadable: " + parsed.error;
    else if (!parsed.value->is_object()) damage = "holds no object";
  }
  if (!damage.empty()) {
    // The next write replaces it; what it held (adverts removed, consent) is kept beside it.
    const auto aside = engine::Files::MoveAside(path);
    if (aside) movedAside_ = aside->string();
    engine::Log::Warning("Save file " + path + " " + damage +
                         (aside ? "; it is kept as " + aside->string() : std::string()));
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
    if (!r.lastEntry) {
      // Destroyed before it was ever written: its entry stays as the file had it.
      if (const engine::JsonValue* read = LoadSave(r.lastId)) r.lastEntry = *read;
    }
    if (!r.lastEntry) continue;
    if (file.contains(r.lastId)) {
      engine::Log::Error("Save file not written: the save id \"" + r.lastId + "\" is registered twice");
      return;
    }
    file[r.lastId] = *r.lastEntry;
  }
  const std::string text = Utilities::ConvertToJsonString(file, false);
  if (text.empty()) return;  // the converter has logged why
  const std::string path = SaveFilePath();
  TidyFolder();
  if (!engine::Files::WriteText(path, text)) engine::Log::Error("Save file not written: " + path);
}

void SaveManager::OnFirstFrame() { engine::Log::Info("Save file path: " + SaveFilePath()); }

void SaveManager::OnAppPause(bool paused) {
  if (paused) Save();
}

void SaveManager::OnDestroyed() { Save(); }

}  // namespace game::MyScript

#pragma once
// The save file: one compact JSON object in the persistent data folder ("/qrv.json") with one
// member per registered saveable, keyed by its save id. Read once on first use and kept; written
// whole when the application pauses and when this manager is destroyed. It does not know what an
// entry holds: each saveable registers itself and builds its own. BuildScene (game/app) adds it
// before the advert manager and sets nothing (dataFolder: the application's; tests set it).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/json.h"
#include "game/services/save/i_saveable.h"
#include "game/services/singletons/singleton_component.h"

namespace game::MyScript {

class SaveManager : public SingletonComponent<SaveManager> {
 public:
  // No duplicate check here: a repeated save id abandons the next write instead.
  void Register(ISaveable* saveable);
  const engine::JsonValue* LoadSave(const ISaveable& saveable) { return LoadSave(saveable.SaveId()); }
  // The entry stored under the id in the file as read at first use, or none.
  const engine::JsonValue* LoadSave(std::string_view saveId);
  // Reads and parses the file now; false (and none) when it is missing or unreadable. A file
  // that cannot be read or is not a JSON object is moved aside ("qrv.json.corrupt-<time>") before anything
  // replaces it. Temporaries left by a killed write are removed first.
  bool LoadSave(std::optional<engine::JsonValue>& json);
  // Writes every registered saveable's entry, in registration order, replacing the file.
  void Save();

  std::string SaveFilePath() const;
  // Where a damaged save file was moved this run, or empty.
  const std::string& MovedAsideTo() const { return movedAside_; }

  // The persistent data folder; empty means the application's.
  std::string dataFolder;

 protected:
  void OnFirstFrame() override;
  void OnAppPause(bool paused) override;
  void OnDestroyed() override;

 private:
  struct Registered {
    ISaveable* saveable;
    // Set when the saveable is a scene component: it may be destroyed before this manager,
    // and is then written with the entry it gave last (or the one read at start).
    std::optional<std::weak_ptr<char>> life;
    std::string lastId;
    std::optional<engine::JsonValue> lastEntry;
  };
  // Removes what a killed write left in the folder, once per run.
  void TidyFolder();

  std::vector<Registered> saveables;
  std::optional<engine::JsonValue> loadedSave;
  bool tidied_ = false;
  std::string movedAside_;
};

}  // namespace game::MyScript

/*
 * Builds the level, pack and theme lists from three scene tables. Level files are read and checked
 * first, possibly on several threads, into one slot per entry; a second pass on the calling thread
 * then logs, skips and numbers them in table order. Packs and themes are read one by one on the
 * calling thread. An entry that fails is left out of its list, so those after it move up.
 */
#include "game/core/level_catalog.h"

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/storage/json.h"
#include "engine/storage/text_resources.h"

namespace game {

namespace {

// The array under `key` of a scene table, or an empty array (logged) when it is missing.
engine::JsonValue ReadTable(const engine::TextResources& data, const char* file, const char* key) {
  const auto text = data.Load(file);
  if (!text) return engine::JsonValue::array();
  auto parsed = engine::ParseJson(*text);
  if (!parsed.value || !parsed.value->is_object() || !parsed.value->contains(key) ||
      !(*parsed.value)[key].is_array()) {
    engine::Log::Error(std::string(file) + " has no \"" + key + "\" list" +
                       (parsed.value ? "" : " (" + parsed.error + ")"));
    return engine::JsonValue::array();
  }
  return (*parsed.value)[key];
}

}  // namespace

LevelCatalog LevelCatalog::Load(const engine::TextResources& data, std::shared_ptr<const LevelEnvironment> environment,
                                const PartRunner& readFiles) {
  LevelCatalog catalog;

  // The files are read side by side, each with its check; the list is then made in order.
  struct Level {
    // No path means the entry was not a string, no text means that reading failed or was not
    // tried, and a set outOfBounds holds the reason for refusal.
    std::optional<std::string> path, text, outOfBounds;
    std::string why;  // why the file could not be read
  };
  const engine::JsonValue entries = ReadTable(data, "scene/levels.json", "levels");
  std::vector<Level> levels(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].is_string()) levels[i].path = entries[i].get<std::string>();
  // Each call writes only to its own slot, and levels is not resized while the parts run, so they
  // share no writable slot. data.Read() may be called from several threads at once. Its failure
  // text goes into why instead of the log, which keeps the log order independent of thread timing.
  const auto read = [&](int i) {
    Level& level = levels[static_cast<std::size_t>(i)];
    if (!level.path) return;
    level.text = data.Read(*level.path, level.why);
    if (level.text) level.outOfBounds = LevelData::OutOfBounds(*level.text);
  };
  const int count = static_cast<int>(levels.size());
  if (readFiles) {
    readFiles(count, read);
  } else {
    for (int i = 0; i < count; ++i) read(i);
  }
  for (Level& level : levels) {
    // IDs follow the list, so a skipped entry must not leave a gap: the hub maps ID - 1 to index.
    if (!level.path) {
      engine::Log::Error("scene/levels.json: a level entry is not a path; skipped");
      continue;
    }
    const std::string& path = *level.path;
    if (!level.text) {
      if (!level.why.empty()) engine::Log::Error(level.why);
      continue;
    }
    if (const auto& why = level.outOfBounds) {
      engine::Log::Error("Level " + path + " is refused: it has " + *why + " (see assets/README.md); skipped");
      continue;
    }
    // Taken from the size before the append: if the second of three entries is skipped, the others
    // get IDs 1 and 2, at indexes 0 and 1.
    const int id = static_cast<int>(catalog.allLevel.size()) + 1;
    catalog.allLevel.emplace_back(id, std::move(*level.text), environment);
  }

  for (const auto& entry : ReadTable(data, "scene/packs.json", "packs")) {
    auto reader = engine::JsonObjectReader::FromValue(entry, "packs");
    PackData pack;
    if (reader.Ok()) {
      reader.Get("packName", pack.packName);
      reader.Get("index", pack.index);
    }
    if (!reader.Ok() || !reader.Errors().empty()) {
      engine::Log::Error("scene/packs.json: a pack entry is not readable; skipped");
      continue;
    }
    catalog.packsData.push_back(pack);
  }

  for (const auto& entry : ReadTable(data, "scene/themes.json", "themes")) {
    auto reader = engine::JsonObjectReader::FromValue(entry, "themes");
    ThemeData theme;
    std::string background;
    if (reader.Ok()) {
      reader.Get("theme", theme.theme);
      reader.Get("background", background);
      reader.Get("levelRequestUnlockTheme", theme.levelRequestUnlockTheme);
    }
    // Checked before either list grows: themeDatas and backgrounds are matched by position, so
    // both gain an entry or neither does.
    if (!reader.Ok() || !reader.Errors().empty()) {
      engine::Log::Error("scene/themes.json: a theme entry is not readable; skipped");
      continue;
    }
    catalog.themeDatas.push_back(theme);
    catalog.backgrounds.push_back(background.empty() ? theme.theme : background);
  }
  return catalog;
}

}  // namespace game

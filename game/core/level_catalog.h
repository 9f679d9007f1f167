#pragma once
// The levels, packs and themes that ship with the game, read from the data folder:
// scene/levels.json (level text paths in play order), scene/packs.json and scene/themes.json.
// Broken or missing entries, and levels out of bounds (LevelData::OutOfBounds), are logged and
// skipped, so the game always gets a usable list.
#include <memory>
#include <vector>

#include "game/core/level_data.h"
#include "game/core/pack_data.h"
#include "game/core/theme_data.h"

namespace engine {
class TextResources;
}

namespace game {

struct LevelCatalog {
  std::vector<LevelData> allLevel;  // list index = ID - 1
  std::vector<PackData> packsData;
  std::vector<ThemeData> themeDatas;
  // The full-screen background of each theme, in theme order (the hub's themesSprite); a theme
  // that names none shows its own picture.
  std::vector<std::string> backgrounds;

  // Every level shares `environment` (its store and the hub's daily mode flag).
  static LevelCatalog Load(const engine::TextResources& data, std::shared_ptr<const LevelEnvironment> environment);
};

}  // namespace game

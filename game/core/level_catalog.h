#pragma once
// The levels, packs and themes that ship with the game, read from the data folder:
// scene/levels.json (level text paths in play order), scene/packs.json and scene/themes.json.
// Broken or missing entries, and levels out of bounds (LevelData::OutOfBounds), are logged and
// skipped, so the game always gets a usable list.
#include <functional>
#include <memory>
#include <optional>
#include <string>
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

  // Runs part(i) for every i in [0, count), on other threads too, and returns when all are done.
  using PartRunner = std::function<void(int count, const std::function<void(int)>& part)>;

  // Every level shares `environment` (its store and the hub's daily mode flag). The level files
  // are read by `readFiles`' parts when given (all on the caller otherwise); what is logged and
  // kept follows the list's order either way.
  static LevelCatalog Load(const engine::TextResources& data, std::shared_ptr<const LevelEnvironment> environment,
                           const PartRunner& readFiles = {});
};

}  // namespace game

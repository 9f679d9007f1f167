#pragma once
// One level button of a pack row: the level number and an icon by state (current, completed or
// locked). A locked button shows no number and does nothing when clicked.
#include "game/core/level_data.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class LevelItem : public engine::Component {
 public:
  engine::Text* levelText = nullptr;
  engine::Image* levelIcon = nullptr;
  LevelData levelData;
  bool isLocked = false;
  bool isComplete = false;

  void SetUp(const LevelData& data);
  void OnEventClicked();
};

}  // namespace game

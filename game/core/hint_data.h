#pragma once
// One booster's scene settings: its price and the objects that show the price or the stock.
#include "game/core/booster_type.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

struct HintData {
  BoosterType boosterType = BoosterType::NONE;  // names the entry; the manager goes by position
  int cost = 0;                                 // coins for one booster
  engine::SceneObject* goldObj = nullptr;       // the coin icon beside the price
  engine::Text* boosterText = nullptr;          // the price
  engine::Text* boosterTextCount = nullptr;     // the stock, "X{n}"
};

}  // namespace game

#pragma once
// One letter tile of the hint-tile board. The tile always shows; its letter shows only once a
// letter hint or the found word reveals it.
#include <string>

#include "engine/scene/component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class WordHintTile : public engine::Component {
 public:
  engine::Text* wordText = nullptr;        // template: the letter
  engine::SceneObject* rectText = nullptr;  // template: the letter's rectangle, pulsed by a hint

  static constexpr float kHintPulse = 1.35f;

  bool Show() const;
  void SetUp(const std::string& word, bool visible);
  void VisibleWord(bool visible);
  void ShowHintWord();
};

}  // namespace game

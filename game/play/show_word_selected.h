#pragma once
// The display of the selected word above the field: it fades in while a selection is being built
// and out when the selection is empty. It keeps no selection of its own: the hub says what to
// show. BuildField (game/app) sets visibilityGroup and selectedWord.
#include <map>
#include <string>

#include "game/core/singleton_component.h"

namespace engine {
class Text;
class VisibilityGroup;
}  // namespace engine

namespace game {

class ShowWordSelected : public ScreenObjFrameWork::SingletonComponent<ShowWordSelected> {
 public:
  static constexpr float kFadeSeconds = 0.1f;

  engine::VisibilityGroup* visibilityGroup = nullptr;  // scene; on the display's own object
  engine::Text* selectedWord = nullptr;                // scene
  std::map<int, std::string> words;                    // kept empty

  void SetUp();
  void ShowWord(const std::string& word);
  void FadeOut();

  const std::string& Shown() const;
};

}  // namespace game

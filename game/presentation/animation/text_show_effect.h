#pragma once
// The praise text shown when a word is found: the index-th text, or the last one past the end.
// Hiding it again is the scene's business (for instance a DestroyByTime that hides the object).
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/core/singleton_component.h"

namespace game {

class TextShowEffect : public ScreenObjFrameWork::SingletonComponent<TextShowEffect> {
 public:
  std::vector<std::string> textEffects;
  engine::Handle<engine::Text> textImageText;
  engine::Handle<engine::SceneObject> textImage;

  void ShowTextEffect(int index);
};

}  // namespace game

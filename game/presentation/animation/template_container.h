#pragma once
// The scene's templates of letter tiles, word balls, flying words and flying coins. The scene
// builder fills them (the effect templates come from MakeGoldMoveEffectTemplate and
// MakeTextMoveEffectTemplate in effect_templates.h).
#include "game/core/singleton_component.h"
#include "game/presentation/lists/scene_template.h"

namespace game {

class TemplateContainer : public ScreenObjFrameWork::SingletonComponent<TemplateContainer> {
 public:
  SceneTemplate wordHintTileTemplate;    // object carries a WordHintTile
  SceneTemplate wordBallObjTemplate;     // object carries a WordBallObj
  SceneTemplate textMoveEffectTemplate;  // object carries a TextMoveEffect
  SceneTemplate goldMoveEffectTemplate;  // object carries a GoldMoveEffect

  void SetWordHintTileTemplate(SceneTemplate t) { wordHintTileTemplate = std::move(t); }
  void SetWordBallObjTemplate(SceneTemplate t) { wordBallObjTemplate = std::move(t); }
  void SetTextMoveEffectTemplate(SceneTemplate t) { textMoveEffectTemplate = std::move(t); }
  void SetGoldMoveEffectTemplate(SceneTemplate t) { goldMoveEffectTemplate = std::move(t); }
};

}  // namespace game

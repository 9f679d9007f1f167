#pragma once
// Pools of flying words and flying coins. An effect is free while its object is inactive; when
// none is free a new one is made from the TemplateContainer's template, under this manager's
// object, with no upper bound.
#include <vector>

#include "engine/scene/handle.h"
#include "game/core/singleton_component.h"

namespace game {

class GoldMoveEffect;
class TextMoveEffect;

class EffectManager : public ScreenObjFrameWork::SingletonComponent<EffectManager> {
 public:
  // A free effect, already active; none only when the template is missing or lacks the effect.
  TextMoveEffect* RegisterTextMove();
  GoldMoveEffect* RegisterGoldMove();

  const std::vector<engine::Handle<TextMoveEffect>>& TextMoveEffects() const { return textMoveEffects; }
  const std::vector<engine::Handle<GoldMoveEffect>>& GoldMoveEffects() const { return goldMoveEffects; }

 protected:
  std::vector<engine::Handle<TextMoveEffect>> textMoveEffects;
  std::vector<engine::Handle<GoldMoveEffect>> goldMoveEffects;
};

}  // namespace game

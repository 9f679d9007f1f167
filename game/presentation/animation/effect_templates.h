#pragma once
// The templates of the flying coin and the flying word, for the scene builder to put into the
// TemplateContainer.
#include "game/presentation/lists/scene_template.h"

namespace game {

class TemplateContainer;

// A coin picture ("coin") with a GoldMoveEffect.
SceneTemplate MakeGoldMoveEffectTemplate();
// A bold text with a TextMoveEffect that writes into it.
SceneTemplate MakeTextMoveEffectTemplate();
// Sets both effect templates of the container.
void FillEffectTemplates(TemplateContainer& templates);

}  // namespace game

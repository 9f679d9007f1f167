/*
 * Hands out flying words and coins through one function template shared by both pools. A request
 * first looks for an effect whose object is inactive, and only when there is none goes to the
 * TemplateContainer. A caller can get null, after an error is logged.
 */
#include "game/presentation/animation/effect_manager.h"

#include <string>

#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "game/presentation/animation/gold_move_effect.h"
#include "game/presentation/animation/template_container.h"
#include "game/presentation/animation/text_move_effect.h"

namespace game {
namespace {

template <class Effect>
Effect* Register(engine::SceneObject& holder, std::vector<engine::Handle<Effect>>& effects,
                 SceneTemplate TemplateContainer::*which, const char* what) {
  // Handles whose effect is gone are skipped but stay in the list.
  for (auto& h : effects) {
    if (h && !h->Object().ActiveInHierarchy()) {
      h->Object().SetActive(true);
      return h.Get();
    }
  }
  TemplateContainer* templates = TemplateContainer::Instance();
  if (!templates || !(templates->*which)) {
    engine::Log::Error(std::string("[EffectManager] No template for a ") + what + ".");
    return nullptr;
  }
  engine::SceneObject& made = (templates->*which).Make(holder.GetScene(), &holder);
  auto* effect = made.GetComponent<Effect>();
  if (!effect) {
    engine::Log::Error(std::string("[EffectManager] The template of a ") + what + " has no effect component.");
    // The object was already made under the holder, so it is removed rather than left there
    // without an effect.
    made.Destroy();
    return nullptr;
  }
  made.SetActive(true);
  // Only a complete effect joins the pool, where it can be reused once its object is inactive.
  effects.emplace_back(effect);
  return effect;
}

}  // namespace

TextMoveEffect* EffectManager::RegisterTextMove() {
  return Register(Object(), textMoveEffects, &TemplateContainer::textMoveEffectTemplate, "flying word");
}

GoldMoveEffect* EffectManager::RegisterGoldMove() {
  return Register(Object(), goldMoveEffects, &TemplateContainer::goldMoveEffectTemplate, "flying coin");
}

}  // namespace game

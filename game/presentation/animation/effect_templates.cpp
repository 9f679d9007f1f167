/*
 * Describes the flying coin and the flying word as a name plus a function that furnishes a bare
 * object. Nothing is built here: the function is for the template's Make, which EffectManager
 * calls when its pool has no free effect. The container has to be filled before that, or the
 * request fails.
 */
#include "game/presentation/animation/effect_templates.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/presentation/animation/gold_move_effect.h"
#include "game/presentation/animation/template_container.h"
#include "game/presentation/animation/text_move_effect.h"
#include "game/presentation/display/over_picture.h"

namespace game {

SceneTemplate MakeGoldMoveEffectTemplate() {
  return {"GoldMoveEffect", [](engine::SceneObject& obj) {
            obj.Rect().SetSizeDelta({90, 90});
            auto* image = obj.AddComponent<engine::Image>();
            image->SetPicture("coin");
            image->SetPreserveAspect(true);
            image->SetRaycastTarget(false);  // flying coins never catch a tap
            // Must sit on this object itself, because EffectManager looks for the effect on the
            // object it made and destroys one without it.
            obj.AddComponent<GoldMoveEffect>();
          }};
}

SceneTemplate MakeTextMoveEffectTemplate() {
  return {"TextMoveEffect", [](engine::SceneObject& obj) {
            obj.Rect().SetSizeDelta({400, 110});
            auto* text = obj.AddComponent<engine::Text>();
            text->SetFontSize(72);
            text->SetBold(true);
            text->SetColor(engine::Color::FromRgb(0xFFF4D6));
            OverPicture(text);  // it flies over the theme's picture
            auto* effect = obj.AddComponent<TextMoveEffect>();
            // The effect is given the text created above, so the text has to be added first.
            effect->wordText = text;
            // A quick glide: the piece lands on its tiles in well under a second.
            effect->speed = 0.15f;
          }};
}

void FillEffectTemplates(TemplateContainer& templates) {
  templates.SetGoldMoveEffectTemplate(MakeGoldMoveEffectTemplate());
  templates.SetTextMoveEffectTemplate(MakeTextMoveEffectTemplate());
}

}  // namespace game

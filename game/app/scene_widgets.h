#pragma once
// Small pieces the scene builders share: placed children, pictures and texts.
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game::widgets {

// Anchored at the parent's top centre, `at` from it (y down is negative).
inline engine::SceneObject& TopAnchored(engine::SceneObject& parent, const std::string& name, engine::Vec2 at,
                                        engine::Vec2 size) {
  engine::SceneObject& o = parent.CreateChild(name);
  o.Rect().SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
  o.Rect().SetAnchoredPosition(at);
  o.Rect().SetSizeDelta(size);
  return o;
}

inline engine::Image* AddImage(engine::SceneObject& o, const std::string& picture) {
  auto* image = o.AddComponent<engine::Image>();
  image->SetPicture(picture);
  return image;
}

// A text; bestFitMin > 0 shrinks it down to that size to fit its rectangle.
inline engine::Text* AddText(engine::SceneObject& o, const std::string& s, int size, engine::Color color,
                             bool bold = true, int bestFitMin = 0) {
  auto* text = o.AddComponent<engine::Text>();
  text->SetText(s);
  text->SetFontSize(size);
  text->SetColor(color);
  text->SetBold(bold);
  if (bestFitMin > 0) text->SetBestFit(true, bestFitMin);
  return text;
}

}  // namespace game::widgets

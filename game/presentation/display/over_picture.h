#pragma once
// Light text with nothing but a theme's picture under it (titles, the level's name, the praise, a
// found word flying to the board): a dark halo around its glyphs, a little wider for larger text,
// keeps it readable over the lightest part of any theme. The scene builders and the effect
// templates style such texts with it.
#include <algorithm>

#include "engine/ui/text.h"

namespace game {

inline constexpr engine::Color kHalo = engine::Color::FromRgb(0x14203A, 0.85f);

// Call after the font size is set; returns the text.
inline engine::Text* OverPicture(engine::Text* text) {
  text->SetOutline(kHalo, std::max(5.f, 0.06f * static_cast<float>(text->FontSize())));
  return text;
}

}  // namespace game

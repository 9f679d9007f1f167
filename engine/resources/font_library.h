#pragma once
// DejaVu Sans fonts (regular and bold) opened per pixel size from the font files read once, and
// text measurement. Render may be called from several threads at once (each size draws one text
// at a time); Clear only while nothing renders.
#include <SDL2/SDL_ttf.h>

#include <string>

#include "engine/math/vec.h"
#include "engine/resources/alignment.h"

namespace engine {

class FontLibrary {
 public:
  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // Null when the font cannot be opened (logged once). Owned by the library.
  static TTF_Font* Get(int pixelSize, bool bold);
  // Whether a font of the weight is open at the size already (its first text is drawn sooner).
  static bool IsOpen(int pixelSize, bool bold);
  // Pixel size of `text` at `pixelSize`, wrapped at `wrapPixels` when above 0.
  static Vec2 Measure(const std::string& text, int pixelSize, bool bold, int wrapPixels);
  // A white ARGB surface of the text (caller frees), or null for empty text.
  static SDL_Surface* Render(const std::string& text, int pixelSize, bool bold, int wrapPixels, Alignment align);
  static void Clear();
};

}  // namespace engine

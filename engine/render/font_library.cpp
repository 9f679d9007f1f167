/*
 * Opens fonts on demand by pixel size and weight, and measures and renders text with them. Every
 * public call takes one mutex, which guards the font library's start, the open fonts and the
 * cached sizes; the helpers named Locked expect it to be held already. Measuring really renders
 * the text and keeps only the surface's size, so it agrees with what Render produces.
 */
#include "engine/render/font_library.h"

#include <map>
#include <mutex>
#include <tuple>

#include "engine/log/log.h"

namespace engine {
namespace {

struct Fonts {
  std::mutex mutex;
  bool started = false;
  // Shared by start and open failures: only the first of either is logged.
  bool failedLogged = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts;
  std::map<std::tuple<std::string, int, bool, int>, Vec2> measures;
  ~Fonts() {
    // The application closes fonts before stopping the font library; whatever is left at exit
    // (tests, tools) is closed here while the library still runs.
    if (TTF_WasInit() > 0)
      for (auto& [key, font] : fonts) TTF_CloseFont(font);
  }
};

Fonts& F() {
  static Fonts f;
  return f;
}

// A failure is not remembered, so the next call tries again.
TTF_Font* OpenLocked(Fonts& f, int pixelSize, bool bold) {
  if (!f.started) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
      if (!f.failedLogged) Log::Error(std::string("cannot start the font library: ") + TTF_GetError());
      f.failedLogged = true;
      return nullptr;
    }
    f.started = true;
  }
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = f.fonts.find(key); it != f.fonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(bold ? FontLibrary::kBoldPath : FontLibrary::kRegularPath, pixelSize);
  if (!font) {
    if (!f.failedLogged) Log::Error(std::string("cannot open the font: ") + TTF_GetError());
    f.failedLogged = true;
    return nullptr;
  }
  f.fonts[key] = font;
  return font;
}

SDL_Surface* RenderLocked(TTF_Font* font, const std::string& text, int wrapPixels, Alignment align) {
  const SDL_Color white{255, 255, 255, 255};
  // Alignment is state of the shared font, so it is set before each render, under the lock.
  const float ax = AlignmentX(align);
  TTF_SetFontWrappedAlign(font, ax < 0.25f ? TTF_WRAPPED_ALIGN_LEFT
                                           : (ax > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER));
  // The wrapped renderer also breaks at line feeds; a width of 0 breaks only there.
  return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, wrapPixels > 0 ? static_cast<Uint32>(wrapPixels) : 0);
}

}  // namespace

// The font stays owned by the library and is closed by Clear, so the pointer must not be kept past
// that.
TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
  std::lock_guard lock(F().mutex);
  return OpenLocked(F(), pixelSize < 1 ? 1 : pixelSize, bold);
}

Vec2 FontLibrary::Measure(const std::string& text, int pixelSize, bool bold, int wrapPixels) {
  if (text.empty()) return {};
  Fonts& f = F();
  std::lock_guard lock(f.mutex);
  // Alignment is no part of the key, which is why a fixed one is used below.
  const auto key = std::make_tuple(text, pixelSize, bold, wrapPixels);
  if (auto it = f.measures.find(key); it != f.measures.end()) return it->second;
  TTF_Font* font = OpenLocked(f, pixelSize < 1 ? 1 : pixelSize, bold);
  // Returns before the cache is touched, so a missing font leaves no zero size behind.
  if (!font) return {};
  Vec2 size{};
  if (SDL_Surface* s = RenderLocked(font, text, wrapPixels, Alignment::UpperLeft)) {
    size = {static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_FreeSurface(s);
  }
  // Keeps texts that change all the time from growing the cache without end: once it holds 4097
  // sizes, all are dropped before the next is added.
  if (f.measures.size() > 4096) f.measures.clear();
  f.measures[key] = size;
  return size;
}

// The caller owns the returned surface and frees it.
SDL_Surface* FontLibrary::Render(const std::string& text, int pixelSize, bool bold, int wrapPixels, Alignment align) {
  if (text.empty()) return nullptr;
  std::lock_guard lock(F().mutex);
  TTF_Font* font = OpenLocked(F(), pixelSize < 1 ? 1 : pixelSize, bold);
  return font ? RenderLocked(font, text, wrapPixels, align) : nullptr;
}

void FontLibrary::Clear() {
  Fonts& f = F();
  std::lock_guard lock(f.mutex);
  for (auto& [key, font] : f.fonts) TTF_CloseFont(font);
  f.fonts.clear();
  f.measures.clear();
}

}  // namespace engine

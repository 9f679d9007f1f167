#include "engine/resources/font_library.h"

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

#include "engine/log/log.h"

namespace engine {
namespace {

// One font of one weight at one size. It draws one text at a time; the library's lock is not
// held meanwhile, so that texts of other sizes draw on other threads at the same time.
struct OpenFont {
  TTF_Font* font = nullptr;
  std::mutex use;
};

struct Fonts {
  std::mutex mutex;  // the tables below, and opening and closing fonts
  bool started = false;
  bool failedLogged = false;
  std::map<std::pair<int, bool>, std::unique_ptr<OpenFont>> fonts;
  // Best-fit texts are measured at several sizes that are never drawn: one font per weight is
  // set to each such size in turn rather than a font opened for each.
  TTF_Font* measuring[2] = {nullptr, nullptr};
  std::map<std::tuple<std::string, int, bool, int>, Vec2> measures;
  // The font files, read once; fonts open from these bytes, which live as long as the process.
  std::vector<char> files[2];
  void CloseAll() {
    for (auto& [key, open] : fonts) TTF_CloseFont(open->font);
    fonts.clear();
    for (TTF_Font*& font : measuring) {
      if (font) TTF_CloseFont(font);
      font = nullptr;
    }
  }
  ~Fonts() {
    // The application closes fonts before stopping the font library; whatever is left at exit
    // (tests, tools) is closed here while the library still runs.
    if (TTF_WasInit() > 0) CloseAll();
  }
};

Fonts& F() {
  static Fonts f;
  return f;
}

// A new font of the weight at the size, not kept anywhere yet.
TTF_Font* OpenNewLocked(Fonts& f, int pixelSize, bool bold) {
  if (!f.started) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
      if (!f.failedLogged) Log::Error(std::string("cannot start the font library: ") + TTF_GetError());
      f.failedLogged = true;
      return nullptr;
    }
    f.started = true;
  }
  std::vector<char>& file = f.files[bold ? 1 : 0];
  if (file.empty()) {
    std::ifstream in(bold ? FontLibrary::kBoldPath : FontLibrary::kRegularPath, std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  TTF_Font* font = file.empty() ? nullptr
                                : TTF_OpenFontRW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())),
                                                 /*freesrc=*/1, pixelSize);
  if (!font) {
    if (!f.failedLogged)
      Log::Error(std::string("cannot open the font ") + (bold ? FontLibrary::kBoldPath : FontLibrary::kRegularPath) +
                 (file.empty() ? "" : std::string(": ") + TTF_GetError()));
    f.failedLogged = true;
  }
  return font;
}

OpenFont* OpenLocked(Fonts& f, int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = f.fonts.find(key); it != f.fonts.end()) return it->second.get();
  TTF_Font* font = OpenNewLocked(f, pixelSize, bold);
  if (!font) return nullptr;
  auto& open = f.fonts[key] = std::make_unique<OpenFont>();
  open->font = font;
  return open.get();
}

// A font at the size for measuring: the one drawing at that size when there is one and it is
// not drawing on another thread just now (then `drawing` holds it while it measures), else the
// weight's measuring font set to it. Both measure alike.
TTF_Font* MeasuringLocked(Fonts& f, int pixelSize, bool bold, std::unique_lock<std::mutex>& drawing) {
  if (auto it = f.fonts.find(std::make_pair(pixelSize, bold)); it != f.fonts.end()) {
    drawing = std::unique_lock(it->second->use, std::try_to_lock);
    if (drawing) return it->second->font;
  }
  TTF_Font*& font = f.measuring[bold ? 1 : 0];
  if (!font) return font = OpenNewLocked(f, pixelSize, bold);
  return TTF_SetFontSize(font, pixelSize) == 0 ? font : nullptr;
}

SDL_Surface* RenderLocked(TTF_Font* font, const std::string& text, int wrapPixels, Alignment align) {
  const SDL_Color white{255, 255, 255, 255};
  const float ax = AlignmentX(align);
  TTF_SetFontWrappedAlign(font, ax < 0.25f ? TTF_WRAPPED_ALIGN_LEFT
                                           : (ax > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER));
  // The wrapped renderer also breaks at line feeds; a width of 0 breaks only there.
  return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, wrapPixels > 0 ? static_cast<Uint32>(wrapPixels) : 0);
}

}  // namespace

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
  std::lock_guard lock(F().mutex);
  OpenFont* open = OpenLocked(F(), pixelSize < 1 ? 1 : pixelSize, bold);
  return open ? open->font : nullptr;
}

bool FontLibrary::IsOpen(int pixelSize, bool bold) {
  std::lock_guard lock(F().mutex);
  return F().fonts.contains(std::make_pair(pixelSize < 1 ? 1 : pixelSize, bold));
}

Vec2 FontLibrary::Measure(const std::string& text, int pixelSize, bool bold, int wrapPixels) {
  if (text.empty()) return {};
  Fonts& f = F();
  std::lock_guard lock(f.mutex);
  const auto key = std::make_tuple(text, pixelSize, bold, wrapPixels);
  if (auto it = f.measures.find(key); it != f.measures.end()) return it->second;
  std::unique_lock<std::mutex> drawing;
  TTF_Font* font = MeasuringLocked(f, pixelSize < 1 ? 1 : pixelSize, bold, drawing);
  if (!font) return {};
  Vec2 size{};
  // One line that fits its wrap width is exactly as large as the library's own measure of it;
  // anything that breaks into lines is rendered to be measured.
  int w = 0, h = 0;
  if (text.find_first_of("\r\n") == std::string::npos && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 &&
      (wrapPixels <= 0 || w <= wrapPixels)) {
    size = {static_cast<float>(w), static_cast<float>(h)};
  } else if (SDL_Surface* s = RenderLocked(font, text, wrapPixels, Alignment::UpperLeft)) {
    size = {static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_FreeSurface(s);
  }
  if (drawing) drawing.unlock();
  if (f.measures.size() > 4096) f.measures.clear();
  f.measures[key] = size;
  return size;
}

SDL_Surface* FontLibrary::Render(const std::string& text, int pixelSize, bool bold, int wrapPixels, Alignment align) {
  if (text.empty()) return nullptr;
  OpenFont* open = nullptr;
  {
    std::lock_guard lock(F().mutex);
    open = OpenLocked(F(), pixelSize < 1 ? 1 : pixelSize, bold);
  }
  if (!open) return nullptr;
  std::lock_guard use(open->use);
  return RenderLocked(open->font, text, wrapPixels, align);
}

void FontLibrary::Clear() {
  Fonts& f = F();
  std::lock_guard lock(f.mutex);
  f.CloseAll();
  f.measures.clear();
}

}  // namespace engine

/*
 * Turns picture names and strings into textures once and hands the same texture back on later
 * calls. Both lookups try their map first and on a miss build the texture from a surface, storing
 * the result even when it failed. The cache owns what it returns: pictures last until Clear, texts
 * until Clear or until EndFrame finds them unused too long. Text stamps each entry with the frame
 * counter that EndFrame advances.
 */
#include "engine/render/texture_cache.h"

#include <cstring>

#include "engine/render/font_library.h"
#include "engine/render/picture_library.h"

namespace engine {
namespace {
// A text last asked for at frame 10 is still kept at frame 190 (180 is not over the limit) and
// dropped at 191.
constexpr std::uint64_t kTextKeepFrames = 180;

// A failed lock answers false, so the picture is blended, which draws correctly either way.
bool IsOpaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      Uint32 pixel = 0;
      std::memcpy(&pixel, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
      if ((pixel & s->format->Amask) != s->format->Amask) {
        opaque = false;
        break;
      }
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}
}

TextureCache::~TextureCache() { Clear(); }

// Must run while the SDL renderer still exists, since destroying that frees its textures too.
void TextureCache::Clear() {
  for (auto& [k, e] : pictures_) SDL_DestroyTexture(e.texture);
  for (auto& [k, e] : texts_) SDL_DestroyTexture(e.texture);
  pictures_.clear();
  texts_.clear();
}

SDL_Texture* TextureCache::Picture(const std::string& name, Vec2* size) {
  if (auto it = pictures_.find(name); it != pictures_.end()) {
    if (size) *size = it->second.size;
    return it->second.texture;
  }
  SDL_Surface* s = PictureLibrary::Get(name);
  Entry e;
  if (s) {
    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.size = {static_cast<float>(s->w), static_cast<float>(s->h)};
    // A fully opaque picture (a background) is copied rather than blended, which the software
    // renderer does several times faster; the draw switches to blending when it fades.
    if (e.texture) SDL_SetTextureBlendMode(e.texture, IsOpaque(s) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  pictures_[name] = e;  // a missing picture is remembered too, so it is not retried every frame
  if (size) *size = e.size;
  return e.texture;
}

SDL_Texture* TextureCache::Text(const std::string& text, int pixelSize, bool bold, int wrapPixels, Alignment align,
                                Vec2* size) {
  // Leaves size untouched, unlike a failed render, which sets it to zero.
  if (text.empty()) return nullptr;
  const TextKey key{text, pixelSize, bold, wrapPixels, static_cast<int>(align)};
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    if (size) *size = it->second.size;
    return it->second.texture;
  }
  Entry e;
  e.lastUsed = frame_;
  if (SDL_Surface* s = FontLibrary::Render(text, pixelSize, bold, wrapPixels, align)) {
    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.size = {static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_FreeSurface(s);
    if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  }
  // A failed render is kept as a null texture, and retried only once the entry has been dropped.
  texts_[key] = e;
  if (size) *size = e.size;
  return e.texture;
}

void TextureCache::EndFrame() {
  ++frame_;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kTextKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      // Erasing yields the next entry, so only the other branch advances.
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine

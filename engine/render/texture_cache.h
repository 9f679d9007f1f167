#pragma once
// Textures of one SDL renderer: pictures by name (loaded through the picture library) and white
// text textures per string, pixel size, weight, wrap width and alignment (tinted when drawn).
// Texts not drawn for a while are dropped so changing numbers do not pile up.
#include <SDL2/SDL.h>

#include <map>
#include <string>
#include <tuple>

#include "engine/math/vec.h"
#include "engine/ui/alignment.h"

namespace engine {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  SDL_Texture* Picture(const std::string& name, Vec2* size);
  SDL_Texture* Text(const std::string& text, int pixelSize, bool bold, int wrapPixels, Alignment align, Vec2* size);
  // Called once per frame: drops texts unused for a few seconds' worth of frames.
  void EndFrame();
  void Clear();
  std::size_t TextCount() const { return texts_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    Vec2 size;
    std::uint64_t lastUsed = 0;
  };
  using TextKey = std::tuple<std::string, int, bool, int, int>;
  SDL_Renderer* renderer_;
  std::map<std::string, Entry> pictures_;
  std::map<TextKey, Entry> texts_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine

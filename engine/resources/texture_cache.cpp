#include "engine/resources/texture_cache.h"

#include <cmath>
#include <utility>

#include "engine/resources/font_library.h"
#include "engine/resources/picture_library.h"

namespace engine {
namespace {
constexpr std::uint64_t kTextKeepFrames = 180;
// Sizes change every frame while something grows or shrinks; those copies go soon.
constexpr std::uint64_t kScaledKeepFrames = 30;
// Above this, copies not drawn in the frame just ended go at once.
constexpr std::size_t kScaledBudgetBytes = std::size_t{96} << 20;

const Bitmap* Found(const std::unique_ptr<Bitmap>& b, Vec2* size) {
  if (size) *size = b ? Vec2{static_cast<float>(b->width), static_cast<float>(b->height)} : Vec2{};
  return b.get();
}

std::unique_ptr<Bitmap> Owned(Bitmap b) { return b.Empty() ? nullptr : std::make_unique<Bitmap>(std::move(b)); }

// Texel positions compared at 1/64 texel.
long Quantised(float v) { return std::lround(v * 64.f); }
}  // namespace

void TextureCache::Clear() {
  pictures_.clear();
  texts_.clear();
  scaled_.clear();
  reduced_.clear();
  askedBefore_.clear();
  askedNow_.clear();
  scaledBytes_ = 0;
}

const Bitmap* TextureCache::Picture(const std::string& name, Vec2* size) {
  auto it = pictures_.find(name);
  if (it == pictures_.end() && gathering_ && PictureLibrary::StillLoading(name)) {
    pictureLeftOut_ = true;
    if (size) *size = {};
    return nullptr;
  }
  if (it == pictures_.end()) it = pictures_.emplace(name, PictureLibrary::Get(name)).first;
  const Bitmap* b = it->second.get();
  if (size) *size = b ? Vec2{static_cast<float>(b->width), static_cast<float>(b->height)} : Vec2{};
  return b;
}

const Bitmap* TextureCache::Text(const std::string& text, int pixelSize, bool bold, int wrapPixels, Alignment align,
                                 Vec2* size) {
  if (text.empty()) return Found(nullptr, size);
  const TextKey key{text, pixelSize, bold, wrapPixels, static_cast<int>(align)};
  auto it = texts_.find(key);
  // Once a font's first text is handed on, so are its others of the frame (the font may be open
  // by now, on the thread drawing that first one).
  if (it == texts_.end() && gathering_ &&
      (gatheredFonts_.contains({pixelSize, bold}) || !FontLibrary::IsOpen(pixelSize, bold))) {
    gatheredFonts_.insert({pixelSize, bold});
    if (auto [slot, added] = gathered_.try_emplace(key); added) {
      slot->second = std::make_shared<std::unique_ptr<Bitmap>>();
      if (post_) post_([key, into = slot->second] { *into = DrawText(key); });
    }
    return Found(nullptr, size);
  }
  if (it == texts_.end()) {
    SDL_Surface* s = FontLibrary::Render(text, pixelSize, bold, wrapPixels, align);
    it = texts_.emplace(key, Entry{Owned(Bitmap::FromSurface(s)), 0}).first;
    if (s) SDL_FreeSurface(s);
  }
  it->second.lastUsed = frame_;
  return Found(it->second.bitmap, size);
}

std::unique_ptr<Bitmap> TextureCache::DrawText(const TextKey& key) {
  const auto& [text, pixelSize, bold, wrapPixels, align] = key;
  SDL_Surface* s = FontLibrary::Render(text, pixelSize, bold, wrapPixels, static_cast<Alignment>(align));
  std::unique_ptr<Bitmap> drawn = Owned(Bitmap::FromSurface(s));
  if (s) SDL_FreeSurface(s);
  return drawn;
}

bool TextureCache::EndGathering() {
  gathering_ = false;
  if (gathered_.empty()) return std::exchange(pictureLeftOut_, false);
  pictureLeftOut_ = false;
  if (post_) {
    wait_();
  } else {
    std::vector<std::pair<const TextKey*, std::unique_ptr<Bitmap>*>> texts;
    for (auto& [key, into] : gathered_) texts.emplace_back(&key, into.get());
    const auto draw = [&](int i) {
      const auto& [key, into] = texts[static_cast<std::size_t>(i)];
      *into = DrawText(*key);
    };
    const int count = static_cast<int>(texts.size());
    if (run_) {
      run_(count, draw);
    } else {
      for (int i = 0; i < count; ++i) draw(i);
    }
  }
  for (auto& [key, into] : gathered_) texts_.emplace(key, Entry{std::move(*into), frame_});
  gathered_.clear();
  gatheredFonts_.clear();
  return true;
}

const Bitmap* TextureCache::Scaled(const Bitmap& source, float sx, float sy, float sw, float sh, int w, int h) {
  if (w <= 0 || h <= 0) return nullptr;
  if (w == source.width && h == source.height && Quantised(sx) == 0 && Quantised(sy) == 0 &&
      Quantised(sw) == Quantised(static_cast<float>(w)) && Quantised(sh) == Quantised(static_cast<float>(h)))
    return &source;
  const ScaledKey key{source.id, Quantised(sx), Quantised(sy), Quantised(sw), Quantised(sh), w, h};
  auto it = scaled_.find(key);
  if (it == scaled_.end()) {
    // A growing picture drawn straight from its texels is read bilinearly, just as its copy
    // would be made, so even an eager cache leaves its copy to the next frame that asks: the
    // first frame is not held up by resampling a full-screen background. Shrinking copies
    // average texels a direct read would skip, so eager caches make those at once.
    const bool grows = sw <= static_cast<float>(w) && sh <= static_cast<float>(h) &&
                       (sw < static_cast<float>(w) || sh < static_cast<float>(h));
    if ((!eager_ || grows) && !askedBefore_.count(key)) {
      askedNow_.insert(key);
      return nullptr;
    }
    const Bitmap& from = Reduced(source, sw / static_cast<float>(w), sh / static_cast<float>(h));
    const float kx = static_cast<float>(from.width) / static_cast<float>(source.width);
    const float ky = static_cast<float>(from.height) / static_cast<float>(source.height);
    it = scaled_.emplace(key, Entry{Owned(Bitmap::Resampled(from, sx * kx, sy * ky, sw * kx, sh * ky, w, h, run_)), 0}).first;
    if (it->second.bitmap) scaledBytes_ += it->second.bitmap->pixels.size() * sizeof(std::uint32_t);
  }
  it->second.lastUsed = frame_;
  return it->second.bitmap.get();
}

const Bitmap& TextureCache::Reduced(const Bitmap& source, float shrinkX, float shrinkY) {
  const Bitmap* level = &source;
  for (int k = 1;; ++k) {
    // The next copy is half as wide and high (odd sizes rounded up); it is used only while the
    // picture is drawn at least that much smaller on both axes.
    const int w = (level->width + 1) / 2, h = (level->height + 1) / 2;
    if (level->width < 2 || level->height < 2 || static_cast<float>(source.width) / static_cast<float>(w) > shrinkX ||
        static_cast<float>(source.height) / static_cast<float>(h) > shrinkY)
      return *level;
    auto it = reduced_.find({source.id, k});
    if (it == reduced_.end()) {
      it = reduced_.emplace(std::make_pair(source.id, k),
                            Entry{Owned(Bitmap::Resampled(*level, 0, 0, static_cast<float>(level->width),
                                                          static_cast<float>(level->height), w, h, run_)),
                                  0})
               .first;
      if (!it->second.bitmap) return *level;
      scaledBytes_ += it->second.bitmap->pixels.size() * sizeof(std::uint32_t);
    }
    it->second.lastUsed = frame_;
    level = it->second.bitmap.get();
  }
}

template <typename Map>
void TextureCache::DropUnused(Map& map, std::uint64_t keep) {
  for (auto it = map.begin(); it != map.end();) {
    if (frame_ - it->second.lastUsed > keep) {
      if constexpr (!std::is_same_v<Map, decltype(texts_)>) {
        if (it->second.bitmap) scaledBytes_ -= it->second.bitmap->pixels.size() * sizeof(std::uint32_t);
      }
      it = map.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::EndFrame() {
  DropUnused(texts_, kTextKeepFrames);
  DropUnused(scaled_, scaledBytes_ > kScaledBudgetBytes ? 0 : kScaledKeepFrames);
  DropUnused(reduced_, scaledBytes_ > kScaledBudgetBytes ? 0 : kScaledKeepFrames);
  askedBefore_.swap(askedNow_);
  askedNow_.clear();
  ++frame_;
}

}  // namespace engine

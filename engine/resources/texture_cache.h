#pragma once
// The bitmaps a renderer draws: pictures by name (from the picture library), white text bitmaps
// per string, pixel size, weight, wrap width and alignment (tinted when drawn), copies of either
// resampled to the size they are drawn at, and reduced copies (each half the one before) that a
// picture drawn much smaller than it is reads from. Texts and resampled or reduced copies not drawn
// for a while are dropped, so changing numbers and animated sizes do not pile up.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math/vec.h"
#include "engine/resources/alignment.h"
#include "engine/resources/bitmap.h"

namespace engine {

class TextureCache {
 public:
  TextureCache() = default;
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null when the picture is missing or the text empty. `size` gets the pixel size.
  const Bitmap* Picture(const std::string& name, Vec2* size);
  const Bitmap* Text(const std::string& text, int pixelSize, bool bold, int wrapPixels, Alignment align, Vec2* size);
  // The texels (sx, sy, sw, sh) of `source` at w x h pixels; `source` itself when that is all of it
  // at its own size. A copy is made only for a size asked for two frames running: something
  // growing or shrinking asks for a new size every frame, and is drawn straight from the source
  // (null here) rather than resampled each frame. Eager caches make shrinking copies at once
  // (frames drawn one at a time, like screenshots, are drawn at their best); a growing picture
  // read straight from its texels already is, so its copy waits for a second frame either way.
  // Null for an empty result. Copies much smaller than `source` are made from its reduced copy.
  const Bitmap* Scaled(const Bitmap& source, float sx, float sy, float sw, float sh, int w, int h);
  // `source` or the smallest of its reduced copies (each half the size of the one before) that is
  // still no smaller than `source` shown `shrinkX` x `shrinkY` times smaller: what a picture drawn
  // that much smaller reads, so that it averages every texel rather than skipping most of them.
  const Bitmap& Reduced(const Bitmap& source, float shrinkX, float shrinkY);
  void SetEager(bool on) { eager_ = on; }
  // While gathering, what would hold the caller up is not waited for, and gives null: a text
  // missing from the cache whose font is not open at its size yet (the slow kind: the font's
  // hinting is set up for the size at its first text), which is handed to the task runner
  // (SetTaskRunner) to be drawn while the caller goes on; and a picture still loading ahead
  // (PictureLibrary::Prefetch). EndGathering waits for those texts (or, without a task runner,
  // draws them on the part runner) and stops gathering. It says whether anything was left out:
  // then whatever asked for it asks again (a picture's load is waited for then). So a frame that
  // shows texts of new sizes or a picture still loading (the first one) is gathered twice, the
  // slow parts done on other threads meanwhile; one that only changes a number, once.
  void Gather() { gathering_ = true; }
  bool EndGathering();
  // `post` starts a task on another thread, `wait` returns once every task posted is done.
  using TaskPoster = std::function<void(std::function<void()>)>;
  void SetTaskRunner(TaskPoster post, std::function<void()> wait) {
    post_ = std::move(post);
    wait_ = std::move(wait);
  }
  // Runs the parts of large resamplings (the renderer's draw threads); none: on the caller.
  void SetPartRunner(Bitmap::PartRunner run) { run_ = std::move(run); }

  // Called once per frame, after drawing: drops what has gone unused.
  void EndFrame();
  void Clear();
  std::size_t TextCount() const { return texts_.size(); }
  std::size_t ScaledCount() const { return scaled_.size(); }
  std::size_t ReducedCount() const { return reduced_.size(); }

 private:
  struct Entry {
    std::unique_ptr<Bitmap> bitmap;  // null: nothing to draw (remembered so it is not retried)
    std::uint64_t lastUsed = 0;
  };
  using TextKey = std::tuple<std::string, int, bool, int, int>;
  using ScaledKey = std::tuple<std::uint64_t, long, long, long, long, int, int>;
  template <typename Map>
  void DropUnused(Map& map, std::uint64_t keep);
  // The text's bitmap, drawn on any thread (null when there is nothing to draw).
  static std::unique_ptr<Bitmap> DrawText(const TextKey& key);

  std::map<std::string, std::shared_ptr<const Bitmap>> pictures_;  // null: missing, not retried
  std::map<TextKey, Entry> texts_;
  std::map<ScaledKey, Entry> scaled_;
  std::map<std::pair<std::uint64_t, int>, Entry> reduced_;  // (source id, halvings)
  std::set<ScaledKey> askedBefore_, askedNow_;  // copies not made yet, asked for last frame / this frame
  bool eager_ = false;
  bool gathering_ = false, pictureLeftOut_ = false;
  // The texts handed on while gathering, each with the place its bitmap is drawn into.
  std::map<TextKey, std::shared_ptr<std::unique_ptr<Bitmap>>> gathered_;
  std::set<std::pair<int, bool>> gatheredFonts_;  // (pixel size, bold) of those
  TaskPoster post_;
  std::function<void()> wait_;
  Bitmap::PartRunner run_;
  std::size_t scaledBytes_ = 0;  // resampled and reduced copies
  std::uint64_t frame_ = 0;
};

}  // namespace engine

#pragma once
// Draws the scene at the end of each frame: the tree in order (parents before children, siblings
// in order, so popups that are later siblings come on top), every enabled graphic on an active
// object and the live particles of particle effects, scroll viewports clipping their subtrees,
// then banner strips. Extra drawers can add other kinds of components. The tree walk records draw
// commands; our own raster then draws them into a frame surface of the screen size, in tiles on a
// few threads, leaving tiles in which nothing changed as they stand. A window shows that frame
// one of two ways (PresentPath), sending only the tiles drawn since the last present; headless runs
// and tests read it directly.
//
// A frame that changed nothing drawn (Scene::FrameChanged, the frame size and the banners the same)
// is neither drawn nor presented, nor is one whose drawing left every tile as it stood: the last
// picture still stands.
//
// Frame capture: CaptureFrame reads the frame drawn so far (use it from an end-of-frame routine,
// or after Draw) and SaveFrame writes it as PNG.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/worker_pool.h"
#include "engine/resources/draw_context.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/scene.h"

namespace engine {

class BannerView;
class ParticleEffect;
class Component;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// How a window is shown its frames. The frame is already in memory, so the window surface (X11
// shared memory, no GL) costs little more than copying the changed tiles; an SDL texture costs an
// upload of those tiles and a full-window textured draw, cheap on a GPU (and it keeps vsync) but
// dear where GL is drawn in software.
enum class PresentPath { Surface, Texture };

class Renderer : public SceneSystem {
 public:
  // Shows frames in the window, along the path ChoosePresentPath picks.
  static std::unique_ptr<Renderer> ForWindow(SDL_Window* window, std::string& error);
  // QRV_PRESENT=surface or texture picks a path (to measure both); otherwise the texture when GL
  // draws on a GPU, and the window surface when the system has no GPU device, when GL draws in
  // software (llvmpipe and the like, where scripts/felt measured the texture at 15 times the
  // surface's cost at 1080x1920) or when there is no GL.
  static PresentPath ChoosePresentPath();
  // Draws frames of this size nobody sees (headless runs and tests).
  static std::unique_ptr<Renderer> Offscreen(int width, int height, std::string& error);
  ~Renderer() override;

  void Draw(Scene& scene) override;
  void Present(Scene& scene) override;

  // Draws the scene now (also used by Draw).
  void DrawScene(Scene& scene);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsOffscreen() const { return window_ == nullptr; }
  PresentPath Path() const { return path_; }
  // The window lost its picture (exposed, shown again): the next present sends the whole frame.
  void ShowWholeFrameAgain();
  // A new frame of this size (the next frame is drawn at it); windows follow their own size.
  void Resize(int width, int height);
  void SetClearColor(Color c) { ChangeCounter::Assign(clear_, c); }
  // Offscreen only: the frame phase only marks the frame stale and it is drawn when read
  // (capture, pixels, save). Headless runs use this: nobody looks at most of their frames.
  void SetDrawOnDemand(bool on) {
    onDemand_ = on;
    textures_->SetEager(on);
  }

  // The pixels drawn so far this frame, 24-bit RGB, origin top left. Null on failure.
  SurfacePtr CaptureFrame() const;
  // Reads one pixel of the drawn frame (origin top left); for checks and tests.
  Color PixelAt(int x, int y) const;
  static bool SavePng(SDL_Surface* surface, const std::string& path, std::string& error);
  // Writes the current frame now.
  bool SaveFrame(const std::string& path, std::string& error) const;

  // Banner strips: drawn while the view IsDrawn(). Remove a view before destroying it.
  void AddBanner(const BannerView* view);
  void RemoveBanner(const BannerView* view);

  // Draws components the renderer does not know itself (particle effects...): called for every
  // enabled component on an active object, in tree order; returns true when it drew it.
  using ComponentDrawer = std::function<bool(Component&, DrawContext&)>;
  void AddComponentDrawer(ComponentDrawer drawer) { drawers_.push_back(std::move(drawer)); }

  std::uint64_t FramesDrawn() const { return framesDrawn_; }
  std::uint64_t FramesPresented() const { return framesPresented_; }
  // For benchmarks: tiles drawn so far (those left as they stood are not counted), the area of
  // tile `index` of the current frame (row by row), and the threads drawing besides the caller.
  std::uint64_t TilesDrawn() const { return tilesDrawn_; }
  PixelRect TileArea(int index) const;
  int DrawThreads() const { return workers_ ? workers_->Threads() : 0; }
  // Runs part(i) for every i in [0, count) on the draw threads and this one, and returns when all
  // are done: for work between frames that can be split (never from a draw).
  void RunParts(int count, const std::function<void(int)>& part);
  TextureCache& Textures() { return *textures_; }

 private:
  Renderer() = default;
  void DrawObject(SceneObject& object, DrawContext& ctx);
  // DrawObject with the context already moved by the object's drawn offset.
  void DrawShifted(SceneObject& object, DrawContext& ctx);
  void EnsureDrawn() const;
  void DrawBanners(DrawContext& ctx);
  void DrawParticles(const ParticleEffect& effect, DrawContext& ctx);
  bool MakeFrame(int width, int height);
  void RunCommands();
  // What a tile's commands draw in it, as one number: the seed, then each command mixed in with
  // the part of the tile it draws in (CommandPrint: what it draws, wherever it lands).
  static std::uint64_t PrintSeed(std::uint32_t clear);
  static std::uint64_t CommandPrint(const DrawCommand& command);
  static std::uint64_t MixPrint(std::uint64_t print, std::uint64_t command, const PixelRect& part);
  // The row of tiles holding pixel row y.
  int RowOf(int y) const;
  PixelRect TileArea(int column, int row) const {
    return {tileX_[static_cast<std::size_t>(column)], tileY_[static_cast<std::size_t>(row)],
            tileX_[static_cast<std::size_t>(column) + 1], tileY_[static_cast<std::size_t>(row) + 1]};
  }
  // What the last drawn frame showed besides the scene's own changes: its size and banners.
  std::uint64_t OutsideStamp() const;
  // The window's size in pixels (the frame is shown scaled to it).
  void WindowPixels(int& w, int& h) const;
  // The tiles drawn since the last present, joined into few rectangles.
  std::vector<SDL_Rect> ChangedRects() const;
  void PresentToSurface();
  void PresentToTexture();

  SDL_Window* window_ = nullptr;
  PresentPath path_ = PresentPath::Surface;
  SDL_Renderer* renderer_ = nullptr;  // texture path only: shows the frame
  SDL_Texture* shown_ = nullptr;      // texture path only: the frame's copy on the renderer's side
  // Surface path: the window surface last sent to and its size (a new one holds no picture).
  SDL_Surface* surfaceShown_ = nullptr;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
  };
  std::unique_ptr<std::uint32_t[], FreeDeleter> framePixels_;  // frame_'s pixels, outliving it
  SurfacePtr frame_;
  int width_ = 0, height_ = 0;
  std::unique_ptr<TextureCache> textures_ = std::make_unique<TextureCache>();
  std::vector<DrawCommand> commands_;
  std::vector<std::uint64_t> tilePrints_;  // per tile of the frame, what it was last drawn with
  std::vector<std::uint64_t> rowPrints_;  // per row of tiles, what it was last drawn with
  std::vector<std::vector<std::uint32_t>> rowCommands_;  // per row of tiles, the commands touching it
  std::vector<std::uint64_t> commandPrints_;             // per command, its CommandPrint
  int tileRows_ = 0, tileColumns_ = 0;
  std::vector<int> tileX_, tileY_;  // the tiles' edges: columns + 1 and rows + 1 of them
  std::vector<std::uint8_t> tilesToSend_;  // per tile: drawn since the last present
  bool sendWhole_ = true;                   // the window's picture is stale as a whole
  // QRV_PRESENT_LOG names a file that gets the time of every present (scripts/felt reads it).
  std::vector<std::uint64_t> presentTimes_;
  std::string presentLog_;
  std::unique_ptr<WorkerPool> workers_;
  Color clear_ = Color::Black();
  std::vector<const BannerView*> banners_;
  std::vector<ComponentDrawer> drawers_;
  std::uint64_t framesDrawn_ = 0;
  std::uint64_t framesPresented_ = 0;
  std::uint64_t tilesDrawn_ = 0;
  std::uint64_t drawnOutside_ = 0;
  bool drawnOnce_ = false;
  bool presentDue_ = false;  // a frame was drawn since the last present
  bool onDemand_ = false;
  Scene* staleScene_ = nullptr;  // set when a frame was skipped and not yet drawn
};

}  // namespace engine

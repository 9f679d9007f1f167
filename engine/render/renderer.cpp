#include "engine/render/renderer.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/anim/particle_effect.h"
#include "engine/log/log.h"
#include "engine/platform/banner_view.h"
#include "engine/scene/scene_object.h"
#include "engine/screen/screen_service.h"
#include "engine/storage/files.h"
#include "engine/ui/clip_rect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/visibility_group.h"

namespace engine {

namespace {
// Frames are drawn in tiles this many rows tall and about this many columns wide, on a few threads;
// a tile in which nothing changed is left as it stands.
constexpr int kBandRows = 32;
constexpr int kTileColumns = 256;
constexpr int kMaxDrawThreads = 8;

// A multiply-xor mix of one more word into a hash.
void Mix(std::uint64_t& h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  h *= 0xff51afd7ed558ccdull;
}
std::uint64_t Pair(std::int32_t a, std::int32_t b) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32 | static_cast<std::uint32_t>(b);
}
}  // namespace

namespace {
// Whether the system shows no GPU device at all (Linux: no DRM node, no NVIDIA device), where GL
// can only draw in software: then there is no need to load a GL driver only to hear that (it
// costs tens of milliseconds at start and again at quit).
bool NoGpuDevice() {
#ifdef __linux__
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists("/dev/dri", ec)) return false;
  for (const auto& entry : fs::directory_iterator("/dev", ec))
    if (entry.path().filename().string().starts_with("nvidia")) return false;
  return true;
#else
  return false;
#endif
}

// The GL driver's name for who draws, from a hidden window of its own (the game's window stays
// free of GL when the surface is chosen); empty without GL.
std::string GlRendererName() {
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return {};
  std::string name;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
      if (const unsigned char* drawnBy = get(kGlRenderer)) name = reinterpret_cast<const char*>(drawnBy);
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}
}  // namespace

PresentPath Renderer::ChoosePresentPath() {
  if (const char* forced = std::getenv("QRV_PRESENT"); forced && *forced) {
    if (std::string_view(forced) == "texture") return PresentPath::Texture;
    if (std::string_view(forced) == "surface") return PresentPath::Surface;
    Log::Warning(std::string("QRV_PRESENT is \"surface\" or \"texture\", not \"") + forced + "\"");
  }
  if (NoGpuDevice()) return PresentPath::Surface;
  const std::string drawnBy = GlRendererName();
  if (drawnBy.empty()) return PresentPath::Surface;
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "software", "swiftshader", "lavapipe"})
    if (drawnBy.find(software) != std::string::npos) return PresentPath::Surface;
  return PresentPath::Texture;
}

std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window, std::string& error) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->window_ = window;
  r->path_ = ChoosePresentPath();
  if (r->path_ == PresentPath::Texture) {
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r->renderer_) r->path_ = PresentPath::Surface;
  }
  if (r->path_ == PresentPath::Surface) {
    // SDL would otherwise put its own GL texture behind the window surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(window)) {
      error = std::string("cannot show frames in the window: ") + SDL_GetError();
      return nullptr;
    }
  }
  if (const char* log = std::getenv("QRV_PRESENT_LOG"); log && *log) r->presentLog_ = log;
  int w = 1, h = 1;
  r->WindowPixels(w, h);
  if (!r->MakeFrame(w, h)) {
    error = std::string("cannot make a frame: ") + SDL_GetError();
    return nullptr;
  }
  return r;
}

void Renderer::WindowPixels(int& w, int& h) const {
  if (renderer_)
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  else if (window_)
    SDL_GetWindowSizeInPixels(window_, &w, &h);
}

std::unique_ptr<Renderer> Renderer::Offscreen(int width, int height, std::string& error) {
  std::unique_ptr<Renderer> r(new Renderer());
  if (!r->MakeFrame(width, height)) {
    error = std::string("cannot make a frame surface: ") + SDL_GetError();
    return nullptr;
  }
  return r;
}

Renderer::~Renderer() {
  if (!presentLog_.empty()) {
    // Microseconds of the performance counter, one present a line.
    if (std::FILE* f = std::fopen(presentLog_.c_str(), "w")) {
      const double perMicro = static_cast<double>(SDL_GetPerformanceFrequency()) / 1e6;
      for (std::uint64_t t : presentTimes_) std::fprintf(f, "%.0f\n", static_cast<double>(t) / perMicro);
      std::fclose(f);
    }
  }
  textures_->SetPartRunner({});  // they run on the pool going next
  textures_->SetTaskRunner({}, {});
  workers_.reset();
  if (shown_) SDL_DestroyTexture(shown_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

bool Renderer::MakeFrame(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (frame_ && width == width_ && height == height_) return true;
  // Memory of its own rather than the surface's own cleared copy, and not cleared either: the
  // first draw of a new frame writes every tile (RunCommands), so the frame's first touch falls to
  // the draw threads, in parallel, instead of a clear on this thread.
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::unique_ptr<std::uint32_t[], FreeDeleter> pixels(static_cast<std::uint32_t*>(std::malloc(count * sizeof(std::uint32_t))));
  if (!pixels) {
    SDL_OutOfMemory();
    return false;
  }
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return false;
  SDL_Texture* shown = nullptr;
  if (renderer_) {
    shown = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!shown) return false;
    if (shown_) SDL_DestroyTexture(shown_);
    shown_ = shown;
  }
  SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);  // copied out as it stands, never blended
  frame_ = std::move(s);
  framePixels_ = std::move(pixels);
  width_ = width;
  height_ = height;
  tilePrints_.clear();  // a new frame holds no picture yet
  rowPrints_.clear();
  tileRows_ = std::max(1, height_ / kBandRows);
  tileColumns_ = std::max(1, width_ / kTileColumns);
  tilesToSend_.assign(static_cast<std::size_t>(tileRows_ * tileColumns_), 0);
  // Tile edges: column tx spans [width * tx / columns, width * (tx + 1) / columns), rounded down,
  // and rows likewise.
  tileX_.resize(static_cast<std::size_t>(tileColumns_) + 1);
  tileY_.resize(static_cast<std::size_t>(tileRows_) + 1);
  for (int tx = 0; tx <= tileColumns_; ++tx) tileX_[static_cast<std::size_t>(tx)] = width_ * tx / tileColumns_;
  for (int ty = 0; ty <= tileRows_; ++ty) tileY_[static_cast<std::size_t>(ty)] = height_ * ty / tileRows_;
  sendWhole_ = true;
  // The draw threads start with the first frame of more than one tile, so that they are up and
  // waiting by the time the first picture is drawn.
  if (!workers_ && height_ / kBandRows * std::max(1, width_ / kTileColumns) > 1) {
    workers_ = std::make_unique<WorkerPool>(
        [] { return std::clamp(WorkerPool::UsableCpus() - 1, 0, kMaxDrawThreads - 1); });
    // Large pictures are resampled on the draw threads too (a full-screen background at start-up).
    textures_->SetPartRunner([pool = workers_.get()](int count, const std::function<void(int)>& part) {
      pool->Run(count, part);
    });
    textures_->SetTaskRunner([pool = workers_.get()](std::function<void()> task) { pool->Post(std::move(task)); },
                             [pool = workers_.get()] { pool->WaitPosted(); });
  }
  return true;
}

void Renderer::RunParts(int count, const std::function<void(int)>& part) {
  if (workers_) {
    workers_->Run(count, part);
  } else {
    for (int i = 0; i < count; ++i) part(i);
  }
}

void Renderer::Resize(int width, int height) {
  if (window_ || width <= 0 || height <= 0) return;
  MakeFrame(width, height);
}

std::uint64_t Renderer::OutsideStamp() const {
  int w = width_, h = height_;
  if (window_)
    WindowPixels(w, h);
  else if (const ScreenService* screen = ScreenService::Current())
    w = screen->Width(), h = screen->Height();
  std::uint64_t stamp = (static_cast<std::uint64_t>(w) << 32) ^ static_cast<std::uint64_t>(h);
  for (const BannerView* b : banners_)
    stamp = stamp * 1000003u + (b->IsDrawn() ? 1u + static_cast<std::uint64_t>(b->HeightInPixels()) : 0u);
  return stamp;
}

void Renderer::Draw(Scene& scene) {
  if (drawnOnce_ && !scene.FrameChanged() && OutsideStamp() == drawnOutside_) return;
  if (onDemand_ && !window_) {
    staleScene_ = &scene;
    return;
  }
  DrawScene(scene);
}

void Renderer::EnsureDrawn() const {
  if (staleScene_) const_cast<Renderer*>(this)->DrawScene(*staleScene_);
}

void Renderer::DrawScene(Scene& scene) {
  staleScene_ = nullptr;
  if (const ScreenService* screen = ScreenService::Current()) {
    // The frame is the screen the game lays out on; in a window smaller than that it is shown
    // scaled down to the window (Present).
    MakeFrame(screen->Width(), screen->Height());
  } else if (window_) {
    int w = width_, h = height_;
    WindowPixels(w, h);
    MakeFrame(w, h);
  }
  drawnOutside_ = OutsideStamp();
  drawnOnce_ = true;
  presentDue_ = true;
  // Texts of new sizes are drawn on the draw threads while the frame is gathered, and a picture
  // still loading is not waited for; then the frame is gathered again with them.
  textures_->Gather();
  for (bool again = true; again;) {
    commands_.clear();
    DrawContext ctx(commands_, width_, height_, *textures_);
    DrawObject(scene.Root(), ctx);
    DrawBanners(ctx);
    again = textures_->EndGathering();
  }
  RunCommands();
  textures_->EndFrame();
  ++framesDrawn_;
}

PixelRect Renderer::TileArea(int index) const {
  const int tx = index % tileColumns_, ty = index / tileColumns_;
  return TileArea(tx, ty);
}

void Renderer::RunCommands() {
  auto* pixels = static_cast<std::uint32_t*>(frame_->pixels);
  Raster raster(pixels, width_, height_, frame_->pitch / 4);
  const std::uint32_t clear = Raster::Premultiplied(
      {static_cast<std::uint8_t>(clear_.r * 255), static_cast<std::uint8_t>(clear_.g * 255),
       static_cast<std::uint8_t>(clear_.b * 255), static_cast<std::uint8_t>(clear_.a * 255)});
  const int rows = tileRows_, columns = tileColumns_;
  const int tiles = rows * columns;
  if (tilePrints_.size() != static_cast<std::size_t>(tiles)) {
    tilePrints_.assign(static_cast<std::size_t>(tiles), 0);
    rowPrints_.assign(static_cast<std::size_t>(rows), 0);
  }
  // The commands touching each row of tiles, in order, and what each draws wherever it lands;
  // per row, the same of all its commands with where they are. A row whose print is the one it
  // was last drawn with holds the same tiles (most of them while balls move in the field), so
  // its tiles need no prints of their own.
  rowCommands_.resize(static_cast<std::size_t>(rows));
  for (auto& row : rowCommands_) row.clear();
  std::vector<std::uint64_t> rowPrints(static_cast<std::size_t>(rows), PrintSeed(clear));
  commandPrints_.resize(commands_.size());
  for (std::size_t c = 0; c < commands_.size(); ++c) {
    const DrawCommand& d = commands_[c];
    const PixelRect a = d.area.Intersect({0, 0, width_, height_});
    if (a.Empty()) continue;
    commandPrints_[c] = CommandPrint(d);
    const std::uint64_t placed = MixPrint(PrintSeed(0), commandPrints_[c], a);
    for (int ty = RowOf(a.y0), last = RowOf(a.y1 - 1); ty <= last; ++ty) {
      rowCommands_[static_cast<std::size_t>(ty)].push_back(static_cast<std::uint32_t>(c));
      Mix(rowPrints[static_cast<std::size_t>(ty)], placed);
    }
  }
  // Per tile: from the last command painting all of it opaquely (a background), since what lies
  // under that is never seen and nothing needs clearing, what the commands draw in it (its
  // print) and roughly what that costs. A tile whose commands are the ones it was last drawn with
  // already holds its picture (the header and board while balls move in the field): it is left as
  // it stands, and not sent again.
  struct Tile {
    int index = 0;
    std::size_t start = 0;  // in its row's commands
    bool covered = false;
    double cost = 0;
  };
  std::vector<Tile> work;
  for (int ty = 0; ty < rows; ++ty) {
    const std::uint64_t rowPrint = rowPrints[static_cast<std::size_t>(ty)] | 1;
    if (rowPrint == rowPrints_[static_cast<std::size_t>(ty)]) continue;
    rowPrints_[static_cast<std::size_t>(ty)] = rowPrint;
    const std::vector<std::uint32_t>& row = rowCommands_[static_cast<std::size_t>(ty)];
    for (int tx = 0; tx < columns; ++tx) {
      Tile t;
      t.index = ty * columns + tx;
      const PixelRect area = TileArea(tx, ty);
      std::uint64_t print = PrintSeed(clear);
      for (std::size_t i = 0; i < row.size(); ++i) {
        const DrawCommand& d = commands_[row[i]];
        const PixelRect r = d.area.Intersect(area);
        if (r.Empty()) continue;
        if (Raster::Covers(d, area)) {
          t.start = i;
          t.covered = true;
          t.cost = 0;
          print = PrintSeed(0);
        }
        t.cost += Raster::Cost(d, r);
        print = MixPrint(print, commandPrints_[row[i]], r);
      }
      print |= 1;  // never 0: that marks a tile not drawn yet
      std::uint64_t& last = tilePrints_[static_cast<std::size_t>(t.index)];
      if (print == last) continue;
      last = print;
      tilesToSend_[static_cast<std::size_t>(t.index)] = 1;
      work.push_back(t);
    }
  }
  const int due = static_cast<int>(work.size());
  tilesDrawn_ += static_cast<std::uint64_t>(due);
  if (due == 0) return;
  // The dearest tiles (usually where the balls are) go first, so none is left for the end.
  std::sort(work.begin(), work.end(), [](const Tile& a, const Tile& b) { return a.cost > b.cost; });
  auto drawTile = [&](int k) {
    const Tile& t = work[static_cast<std::size_t>(k)];
    const PixelRect area = TileArea(t.index % columns, t.index / columns);
    if (!t.covered) raster.Clear(area, clear);
    const std::vector<std::uint32_t>& row = rowCommands_[static_cast<std::size_t>(t.index / columns)];
    for (std::size_t i = t.start; i < row.size(); ++i) raster.Run(commands_[row[i]], area);
  };
  if (due > 1 && workers_)
    workers_->Run(due, drawTile);
  else
    for (int k = 0; k < due; ++k) drawTile(k);
}

int Renderer::RowOf(int y) const {
  // Row ty holds [height * ty / rows, height * (ty + 1) / rows), rounded down.
  return std::clamp(((y + 1) * tileRows_ - 1) / height_, 0, tileRows_ - 1);
}

std::uint64_t Renderer::PrintSeed(std::uint32_t clear) { return 0x9e3779b97f4a7c15ull ^ clear; }

std::uint64_t Renderer::CommandPrint(const DrawCommand& d) {
  // Everything but where it is clipped; bitmaps count by their unique id.
  auto floats = [](float a, float b) { return Pair(std::bit_cast<std::int32_t>(a), std::bit_cast<std::int32_t>(b)); };
  std::uint64_t h = 0;
  Mix(h, Pair(d.x, d.y));
  Mix(h, d.bitmap ? d.bitmap->id : 0);
  Mix(h, static_cast<std::uint64_t>(d.kind) << 32 | static_cast<std::uint64_t>(d.tint.r) << 24 |
             static_cast<std::uint64_t>(d.tint.g) << 16 | static_cast<std::uint64_t>(d.tint.b) << 8 | d.tint.a);
  if (d.kind == DrawCommand::Kind::Mapped) {
    Mix(h, floats(d.m[0], d.m[1]));
    Mix(h, floats(d.m[2], d.m[3]));
    Mix(h, floats(d.m[4], d.m[5]));
    Mix(h, floats(d.uMin, d.vMin));
    Mix(h, floats(d.uMax, d.vMax));
  }
  return h;
}

std::uint64_t Renderer::MixPrint(std::uint64_t print, std::uint64_t command, const PixelRect& part) {
  Mix(print, command);
  Mix(print, Pair(part.x0, part.y0));
  Mix(print, Pair(part.x1, part.y1));
  return print;
}

void Renderer::DrawObject(SceneObject& object, DrawContext& ctx) {
  if (!object.ActiveSelf() || object.IsBeingDestroyed()) return;
  const Vec2 offset = object.DrawnOffset();
  if (offset != Vec2{}) {
    const Vec2 outer = ctx.Offset();
    ctx.SetOffset(outer + offset);
    DrawShifted(object, ctx);
    ctx.SetOffset(outer);
  } else {
    DrawShifted(object, ctx);
  }
}

void Renderer::DrawShifted(SceneObject& object, DrawContext& ctx) {
  for (auto& c : object.Components()) {
    if (!c->Enabled()) continue;
    if (c->Kinds() & Component::kDrawnKind) {
      auto* g = static_cast<Graphic*>(c.get());
      Scene::Guarded("draw", [&] { g->Draw(ctx); });
      continue;
    }
    if (c->Kinds() & Component::kParticlesKind) {
      DrawParticles(static_cast<ParticleEffect&>(*c), ctx);
      continue;
    }
    for (auto& drawer : drawers_)
      if (drawer(*c, ctx)) break;
  }
  if (object.ChildCount() == 0) return;
  bool clips = false;
  if (object.HoldsKinds(Component::kClipKind))
    for (const auto& c : object.Components()) clips = clips || ((c->Kinds() & Component::kClipKind) && c->Enabled());
  if (clips) ctx.PushClip(object.Rect().WorldBounds());
  // Index-based: a drawer must not change the tree, but stay safe if one does.
  for (std::size_t i = 0; i < object.ChildCount(); ++i) DrawObject(*object.Child(i), ctx);
  if (clips) ctx.PopClip();
}

void Renderer::DrawParticles(const ParticleEffect& effect, DrawContext& ctx) {
  if (effect.Particles().empty()) return;
  Vec2 tex;
  const Bitmap* texture = effect.Picture().empty() ? nullptr : ctx.Picture(effect.Picture(), &tex);
  if (!effect.Picture().empty() && !texture) return;
  // Particles live in world space; their size follows the effect's scale (the canvas's among it).
  const float scale = std::fabs(effect.Object().Rect().LossyScale().x);
  const float alpha = VisibilityGroup::AlphaAt(effect.Object());
  for (const Particle& p : effect.Particles()) {
    const float h = p.size * scale / 2;
    const Affine m = Affine::TRS(p.position, p.rotation, {h, h});
    Color c = p.color;
    c.a *= alpha;
    const Vec2 corners[4] = {m.Apply({-1, -1}), m.Apply({-1, 1}), m.Apply({1, 1}), m.Apply({1, -1})};
    ctx.DrawQuad(texture, corners, {0, 0, 1, 1}, c);
  }
}

void Renderer::DrawBanners(DrawContext& ctx) {
  for (const BannerView* b : banners_) {
    if (!b->IsDrawn()) continue;
    const float h = b->HeightInPixels(), w = std::min(b->WidthInPixels(), static_cast<float>(width_));
    const float W = static_cast<float>(width_), H = static_cast<float>(height_);
    float x = (W - w) / 2, y = 0;
    switch (b->Position()) {
      case AdPosition::Top: y = H - h; break;
      case AdPosition::TopLeft: x = 0; y = H - h; break;
      case AdPosition::TopRight: x = W - w; y = H - h; break;
      case AdPosition::Bottom: break;
      case AdPosition::BottomLeft: x = 0; break;
      case AdPosition::BottomRight: x = W - w; break;
    }
    ctx.FillRect({x, y, w, h}, Color(0.93f, 0.93f, 0.93f, 1));
    ctx.FillRect({x, y, w, 2}, Color(0.6f, 0.6f, 0.6f, 1));
    ctx.FillRect({x, y + h - 2, w, 2}, Color(0.6f, 0.6f, 0.6f, 1));
    Vec2 size;
    const int px = std::max(8, static_cast<int>(h * 0.4f));
    if (const Bitmap* t = ctx.TextTexture("Advertisement", px, true, 0, Alignment::MiddleCenter, &size)) {
      const float tx = x + (w - size.x) / 2, ty = y + (h - size.y) / 2;
      const Vec2 c[4] = {{tx, ty}, {tx, ty + size.y}, {tx + size.x, ty + size.y}, {tx + size.x, ty}};
      ctx.DrawQuad(t, c, {0, 0, 1, 1}, Color(0.35f, 0.35f, 0.35f, 1));
    }
  }
}

void Renderer::ShowWholeFrameAgain() {
  sendWhole_ = true;
  presentDue_ = drawnOnce_;
}

std::vector<SDL_Rect> Renderer::ChangedRects() const {
  std::vector<SDL_Rect> rects;
  if (sendWhole_) {
    rects.push_back({0, 0, width_, height_});
    return rects;
  }
  // Runs of changed tiles along each band; a run under one of the band above with the same
  // columns grows that one downwards: moving balls make a few tall rectangles, not many tiles.
  std::vector<std::size_t> above, below;  // rectangles ending at the top / bottom of this band
  for (int ty = 0; ty < tileRows_; ++ty) {
    const int y0 = height_ * ty / tileRows_, y1 = height_ * (ty + 1) / tileRows_;
    below.clear();
    for (int tx = 0; tx < tileColumns_;) {
      if (!tilesToSend_[static_cast<std::size_t>(ty * tileColumns_ + tx)]) {
        ++tx;
        continue;
      }
      int end = tx;
      while (end < tileColumns_ && tilesToSend_[static_cast<std::size_t>(ty * tileColumns_ + end)]) ++end;
      const int x0 = width_ * tx / tileColumns_, x1 = width_ * end / tileColumns_;
      const auto same = std::find_if(above.begin(), above.end(),
                                     [&](std::size_t i) { return rects[i].x == x0 && rects[i].w == x1 - x0; });
      if (same != above.end()) {
        rects[*same].h = y1 - rects[*same].y;
        below.push_back(*same);
      } else {
        below.push_back(rects.size());
        rects.push_back({x0, y0, x1 - x0, y1 - y0});
      }
      tx = end;
    }
    std::swap(above, below);
  }
  return rects;
}

void Renderer::Present(Scene&) {
  if (!window_ || !presentDue_) return;
  presentDue_ = false;
  if (!sendWhole_ && std::find(tilesToSend_.begin(), tilesToSend_.end(), 1) == tilesToSend_.end()) return;
  if (path_ == PresentPath::Surface)
    PresentToSurface();
  else
    PresentToTexture();
  sendWhole_ = false;
  std::fill(tilesToSend_.begin(), tilesToSend_.end(), 0);
  ++framesPresented_;
  if (!presentLog_.empty()) presentTimes_.push_back(SDL_GetPerformanceCounter());
}

void Renderer::PresentToSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  if (surface != surfaceShown_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_) {
    surfaceShown_ = surface;  // a new surface (the window was resized) holds no picture yet
    surfaceWidth_ = surface->w;
    surfaceHeight_ = surface->h;
    sendWhole_ = true;
  }
  if (surface->w != width_ || surface->h != height_) {
    // A window forced below the smallest screen shows the frame scaled down, whole.
    SDL_Rect to{0, 0, surface->w, surface->h};
    SDL_BlitScaled(frame_.get(), nullptr, surface, &to);
    SDL_UpdateWindowSurface(window_);
    return;
  }
  const std::vector<SDL_Rect> rects = ChangedRects();
  // The frame is 0xAARRGGBB words; a window surface of the same layout (alpha ignored) takes its
  // rows as they are.
  const SDL_PixelFormat* f = surface->format;
  const bool sameLayout = f->BytesPerPixel == 4 && f->Rmask == 0x00ff0000u && f->Gmask == 0x0000ff00u &&
                          f->Bmask == 0x000000ffu;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  for (SDL_Rect r : rects) {
    if (sameLayout) {
      const auto* from = static_cast<const std::uint8_t*>(frame_->pixels);
      auto* to = static_cast<std::uint8_t*>(surface->pixels);
      for (int y = r.y; y < r.y + r.h; ++y)
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * surface->pitch + r.x * 4,
                    from + static_cast<std::ptrdiff_t>(y) * frame_->pitch + r.x * 4, static_cast<std::size_t>(r.w) * 4);
    } else {
      SDL_Rect to = r;
      SDL_LowerBlit(frame_.get(), &r, surface, &to);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

void Renderer::PresentToTexture() {
  int w = 0, h = 0;
  SDL_QueryTexture(shown_, nullptr, nullptr, &w, &h);
  if (w != width_ || h != height_) sendWhole_ = true;
  for (const SDL_Rect& r : ChangedRects()) {
    const auto* at = static_cast<const std::uint8_t*>(frame_->pixels) + static_cast<std::ptrdiff_t>(r.y) * frame_->pitch + r.x * 4;
    SDL_UpdateTexture(shown_, &r, at, frame_->pitch);
  }
  SDL_RenderCopy(renderer_, shown_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

SurfacePtr Renderer::CaptureFrame() const {
  EnsureDrawn();
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24));
  if (!out) return nullptr;
  // A straight conversion (the frame's blend mode is none): its alpha is no blend with the copy.
  if (SDL_BlitSurface(frame_.get(), nullptr, out.get(), nullptr) != 0) return nullptr;
  return out;
}

Color Renderer::PixelAt(int x, int y) const {
  EnsureDrawn();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(frame_->pixels) +
                                                           static_cast<std::ptrdiff_t>(y) * frame_->pitch);
  const std::uint32_t px = row[x];
  return {((px >> 16) & 0xff) / 255.f, ((px >> 8) & 0xff) / 255.f, (px & 0xff) / 255.f, ((px >> 24) & 0xff) / 255.f};
}

namespace {
std::vector<std::uint8_t>& PngBytes(SDL_RWops* rw) {
  return *static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
}
}  // namespace

bool Renderer::SavePng(SDL_Surface* surface, const std::string& path, std::string& error) {
  if (!surface) {
    error = "no frame to save";
    return false;
  }
  if (path.find('\0') != std::string::npos) {
    error = "cannot write a file whose name holds a NUL character";
    return false;
  }
  // Encoded in memory, then written with every write checked: the library's own file output
  // reports neither a short write nor a failed close, so a full disk would pass for a saved file.
  std::vector<std::uint8_t> png;
  SDL_RWops* out = SDL_AllocRW();
  if (!out) {
    error = std::string("cannot encode the picture: ") + SDL_GetError();
    return false;
  }
  out->type = SDL_RWOPS_UNKNOWN;
  out->hidden.unknown.data1 = &png;
  out->size = [](SDL_RWops* rw) -> Sint64 { return static_cast<Sint64>(PngBytes(rw).size()); };
  out->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
    // Only "where am I" is answered: the output is written front to back.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return static_cast<Sint64>(PngBytes(rw).size());
    return SDL_SetError("the picture is written front to back");
  };
  out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  out->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
    const auto* from = static_cast<const std::uint8_t*>(data);
    PngBytes(rw).insert(PngBytes(rw).end(), from, from + size * count);
    return count;
  };
  out->close = [](SDL_RWops* rw) -> int {
    SDL_FreeRW(rw);
    return 0;
  };
  if (IMG_SavePNG_RW(surface, out, /*freedst=*/1) != 0 || png.empty()) {
    error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  std::string why;
  if (!Files::WriteBytesInPlace(path, png, why)) {
    error = "cannot write " + path + ": " + why;
    return false;
  }
  return true;
}

bool Renderer::SaveFrame(const std::string& path, std::string& error) const {
  SurfacePtr frame = CaptureFrame();
  if (!frame) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  return SavePng(frame.get(), path, error);
}

void Renderer::AddBanner(const BannerView* view) {
  if (view && std::find(banners_.begin(), banners_.end(), view) == banners_.end()) banners_.push_back(view);
}

void Renderer::RemoveBanner(const BannerView* view) {
  banners_.erase(std::remove(banners_.begin(), banners_.end(), view), banners_.end());
}

}  // namespace engine

#include "engine/render/renderer.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/anim/particle_effect.h"
#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/platform/banner_view.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/files.h"
#include "engine/ui/clip_rect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/visibility_group.h"

namespace engine {

namespace {
// Frames at least this tall are drawn in bands on several threads; below it one band is faster.
constexpr int kBandRows = 32;
constexpr int kMaxDrawThreads = 8;
}  // namespace

std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window, std::string& error) {
  std::unique_ptr<Renderer> r(new Renderer());
  r->window_ = window;
  r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r->renderer_) {
    error = std::string("cannot make a renderer: ") + SDL_GetError();
    return nullptr;
  }
  int w = 1, h = 1;
  SDL_GetRendererOutputSize(r->renderer_, &w, &h);
  if (!r->MakeFrame(w, h)) {
    error = std::string("cannot make a frame: ") + SDL_GetError();
    return nullptr;
  }
  return r;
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
  workers_.reset();
  if (shown_) SDL_DestroyTexture(shown_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

bool Renderer::MakeFrame(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (frame_ && width == width_ && height == height_) return true;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return false;
  SDL_Texture* shown = nullptr;
  if (renderer_) {
    shown = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!shown) return false;
    if (shown_) SDL_DestroyTexture(shown_);
    shown_ = shown;
  }
  frame_ = std::move(s);
  width_ = width;
  height_ = height;
  return true;
}

void Renderer::Resize(int width, int height) {
  if (window_ || width <= 0 || height <= 0) return;
  MakeFrame(width, height);
}

void Renderer::Draw(Scene& scene) {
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
  if (window_) {
    int w = width_, h = height_;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    MakeFrame(w, h);
  } else if (auto* app = Application::Instance()) {
    Resize(app->ScreenWidth(), app->ScreenHeight());
  }
  commands_.clear();
  DrawContext ctx(commands_, width_, height_, *textures_);
  DrawObject(scene.Root(), ctx);
  DrawBanners(ctx);
  RunCommands();
  textures_->EndFrame();
  ++framesDrawn_;
}

void Renderer::RunCommands() {
  auto* pixels = static_cast<std::uint32_t*>(frame_->pixels);
  Raster raster(pixels, width_, height_, frame_->pitch / 4);
  const std::uint32_t clear = Raster::Premultiplied(
      {static_cast<std::uint8_t>(clear_.r * 255), static_cast<std::uint8_t>(clear_.g * 255),
       static_cast<std::uint8_t>(clear_.b * 255), static_cast<std::uint8_t>(clear_.a * 255)});
  const int bands = std::max(1, height_ / kBandRows);
  if (bands > 1 && !workers_)
    workers_ = std::make_unique<WorkerPool>(
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, kMaxDrawThreads - 1));
  // Per band, the last command painting all of it opaquely (a background), or none: what lies
  // under it is never seen, so drawing starts there and nothing needs clearing.
  struct Band {
    PixelRect rows;
    std::size_t start = 0;
    bool covered = false;
    double cost = 0;
  };
  std::vector<Band> work(static_cast<std::size_t>(bands));
  for (int i = 0; i < bands; ++i) {
    Band& b = work[static_cast<std::size_t>(i)];
    b.rows = {0, height_ * i / bands, width_, height_ * (i + 1) / bands};
    for (std::size_t c = commands_.size(); c > 0 && !b.covered; --c)
      if (Raster::Covers(commands_[c - 1], b.rows)) b.start = c - 1, b.covered = true;
    for (std::size_t c = b.start; c < commands_.size(); ++c) b.cost += Raster::Cost(commands_[c], b.rows);
  }
  // The dearest bands (usually where the balls are) go first, so none is left for the end.
  std::sort(work.begin(), work.end(), [](const Band& a, const Band& b) { return a.cost > b.cost; });
  auto drawBand = [&](int k) {
    const Band& b = work[static_cast<std::size_t>(k)];
    if (!b.covered) raster.Clear(b.rows, clear);
    for (std::size_t c = b.start; c < commands_.size(); ++c) raster.Run(commands_[c], b.rows);
  };
  if (bands > 1)
    workers_->Run(bands, drawBand);
  else
    drawBand(0);
}

void Renderer::DrawObject(SceneObject& object, DrawContext& ctx) {
  if (!object.ActiveSelf() || object.IsBeingDestroyed()) return;
  for (auto& c : object.Components()) {
    if (!c->Enabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get())) {
      Scene::Guarded("draw", [&] { g->Draw(ctx); });
      continue;
    }
    if (auto* p = dynamic_cast<ParticleEffect*>(c.get())) {
      DrawParticles(*p, ctx);
      continue;
    }
    for (auto& drawer : drawers_)
      if (drawer(*c, ctx)) break;
  }
  if (object.ChildCount() == 0) return;
  auto* clip = object.GetComponent<ClipRect>();
  const bool clips = clip && clip->Enabled();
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

void Renderer::Present(Scene&) {
  if (!window_) return;
  SDL_UpdateTexture(shown_, nullptr, frame_->pixels, frame_->pitch);
  SDL_RenderCopy(renderer_, shown_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

SurfacePtr Renderer::CaptureFrame() const {
  EnsureDrawn();
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24));
  if (!out) return nullptr;
  // A straight conversion: the frame's alpha is not a blend with what the copy holds.
  SDL_SetSurfaceBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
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

/*
 * Keeps a banner's load and visibility flags in a heap state shared with any load in progress, so
 * the state can outlive the view. Show, Hide and Destroy change the flags under the state's mutex,
 * and IsDrawn combines them. Destroy is final: no method here resets its flag. The pixel size
 * depends on the banner size and the screen alone.
 */
#include "engine/platform/banner_view.h"

#include <cmath>
#include <mutex>

#include "engine/platform/ad_simulator.h"

namespace engine {

struct BannerView::State {
  std::mutex mutex;
  bool loaded = false;
  bool visible = true;
  bool destroyed = false;
  AdSignal<> loadedEvent;
  AdSignal<std::string> failedEvent;

  // Takes the mutex itself, so a caller must not already hold it: std::mutex is not recursive.
  bool Destroyed() {
    std::lock_guard lock(mutex);
    return destroyed;
  }
};

BannerView::BannerView(std::shared_ptr<AdSimulator> network, std::string unitId, AdSize size,
                       AdPosition position)
    : network_(std::move(network)),
      unitId_(std::move(unitId)),
      size_(size),
      position_(position),
      state_(std::make_shared<State>()) {}

BannerView::~BannerView() { Destroy(); }

void BannerView::Load(const AdRequest& request) {
  if (state_->Destroyed()) return;
  network_->SimulateLoad(AdFormat::Banner, unitId_, request, state_, &State::destroyed);
}

void BannerView::Show() {
  std::lock_guard lock(state_->mutex);
  if (!state_->destroyed) state_->visible = true;
}

void BannerView::Hide() {
  std::lock_guard lock(state_->mutex);
  state_->visible = false;
}

void BannerView::Destroy() {
  {
    std::lock_guard lock(state_->mutex);
    if (state_->destroyed) return;
    state_->destroyed = true;
    state_->visible = false;
    state_->loaded = false;
  }
  // Cleared after the mutex is released: clearing can wait for a running handler, and a handler
  // that calls IsLoaded or Show needs that mutex, so holding it here could deadlock.
  state_->loadedEvent.Clear();
  state_->failedEvent.Clear();
}

bool BannerView::IsLoaded() const {
  std::lock_guard lock(state_->mutex);
  return state_->loaded;
}

bool BannerView::IsVisible() const {
  std::lock_guard lock(state_->mutex);
  return state_->visible;
}

bool BannerView::IsDestroyed() const { return state_->Destroyed(); }

bool BannerView::IsDrawn() const {
  std::lock_guard lock(state_->mutex);
  return state_->loaded && state_->visible && !state_->destroyed;
}

float BannerView::HeightInPixels() const { return HeightInPixels(size_, network_->Screen()); }
float BannerView::WidthInPixels() const { return WidthInPixels(size_, network_->Screen()); }

namespace {

// At 240 dpi, 50 units become 50 * 240 / 160 = 75 pixels; at 100 dpi, 31.25 rounds to 31.
float DipsToPixels(float dips, const AdScreenInfo& screen) {
  return std::round(dips * screen.dpi / 160.0f);
}

}  // namespace

float BannerView::HeightInPixels(AdSize size, const AdScreenInfo& screen) {
  switch (size) {
    case AdSize::Banner: return DipsToPixels(50, screen);
    case AdSize::MediumRectangle: return DipsToPixels(250, screen);
    case AdSize::IabBanner: return DipsToPixels(60, screen);
    case AdSize::Leaderboard: return DipsToPixels(90, screen);
    case AdSize::SmartBanner: {
      // The smart banner's height follows the screen's height in density-independent units.
      const float screenDips = screen.dpi > 0 ? screen.heightPixels * 160.0f / screen.dpi : 0.0f;
      // A 1920-pixel-high screen at 480 dpi is 640 units high, so the banner gets 50 units, or 150
      // pixels. The bounds belong to the lower step: 400 gives 32 and 720 gives 50.
      const float dips = screenDips <= 400 ? 32.0f : screenDips <= 720 ? 50.0f : 90.0f;
      return DipsToPixels(dips, screen);
    }
  }
  // Reached only for a value outside the enumerators, which is sized as a plain banner.
  return DipsToPixels(50, screen);
}

float BannerView::WidthInPixels(AdSize size, const AdScreenInfo& screen) {
  switch (size) {
    case AdSize::Banner: return DipsToPixels(320, screen);
    case AdSize::MediumRectangle: return DipsToPixels(300, screen);
    case AdSize::IabBanner: return DipsToPixels(468, screen);
    case AdSize::Leaderboard: return DipsToPixels(728, screen);
    case AdSize::SmartBanner: return static_cast<float>(screen.widthPixels);
  }
  return DipsToPixels(320, screen);
}

AdSignal<>& BannerView::Loaded() { return state_->loadedEvent; }
AdSignal<std::string>& BannerView::FailedToLoad() { return state_->failedEvent; }

}  // namespace engine

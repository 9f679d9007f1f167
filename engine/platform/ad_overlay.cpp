/*
 * Carries show requests from any thread to the scene's frame and puts them on screen one at a
 * time. Presenters push into a mutex-guarded queue that they co-own with the overlay, so a
 * presenter may outlive it. BeforeFrame takes a request when no advert is up, builds its objects
 * and then refreshes the countdown each frame; Close removes them and reports the result through
 * the request's callback.
 */
#include "engine/platform/ad_overlay.h"

#include <cmath>
#include <deque>
#include <mutex>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

struct AdOverlay::Shared {
  struct Request {
    AdFormat format;
    std::string unitId;
    std::function<void(bool)> finished;
  };
  std::mutex mutex;
  std::deque<Request> queue;
  // Guarded by mutex. The overlay's destructor clears it under the same lock that empties the
  // queue, so a request is either collected there or refused by PresentAd, and its callback is not
  // lost between the two.
  bool alive = true;
};

namespace {

class QueuePresenter : public AdOverlayPresenter {
 public:
  explicit QueuePresenter(std::shared_ptr<AdOverlay::Shared> shared) : shared_(std::move(shared)) {}
  void PresentAd(AdFormat format, const std::string& unitId, std::function<void(bool)> finished) override {
    {
      std::lock_guard lock(shared_->mutex);
      if (shared_->alive) {
        shared_->queue.push_back({format, unitId, std::move(finished)});
        return;
      }
    }
    // Nobody left to show it: it ends unwatched at once.
    if (finished) finished(false);
  }

 private:
  std::shared_ptr<AdOverlay::Shared> shared_;
};

}  // namespace

AdOverlay::AdOverlay(double videoSeconds) : shared_(std::make_shared<Shared>()), videoSeconds_(videoSeconds) {}

AdOverlay::~AdOverlay() {
  // Callbacks run after the lock is released: one that asks for another show would otherwise
  // deadlock on the mutex. With alive already false, such a show ends unwatched at once.
  std::deque<Shared::Request> left;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->alive = false;
    left.swap(shared_->queue);
  }
  if (finished_) finished_(false);
  for (auto& r : left)
    if (r.finished) r.finished(false);
}

std::shared_ptr<AdOverlayPresenter> AdOverlay::Presenter() const { return std::make_shared<QueuePresenter>(shared_); }

std::string AdOverlay::CountdownText(double now) const {
  if (format_ != AdFormat::RewardedVideo) return "Close the advert to go on";
  // Rounded up, so the count reaches 1 and then turns into the reward text without showing 0: for
  // a 5 s video, 0.2 s in leaves 4.8 and shows 5, 4.5 s in leaves 0.5 and shows 1.
  const double left = videoSeconds_ - (now - shownAt_);
  if (left <= 0) return "Reward earned";
  return "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
}

// Reads format_ and shownAt_ for the title and first countdown text, so BeforeFrame must set both
// before calling it.
void AdOverlay::Build(Scene& scene) {
  scene_ = &scene;
  SceneObject& root = scene.CreateObject("AdOverlay");
  root_ = &root;
  root.AddComponent<Canvas>();
  SceneObject& shade = root.CreateChild("Shade");
  shade.Rect().Stretch();
  // Opaque, and a hit target: the game below neither shows through nor takes presses.
  Color background = style_.background;
  background.a = 1;
  shade.AddComponent<Image>()->SetColor(background);

  SceneObject& title = root.CreateChild("Title");
  title.Rect().SetAnchors({0, 0.6f}, {1, 0.7f});
  title.Rect().SetSizeDelta({0, 0});
  auto* t = title.AddComponent<Text>();
  t->SetText(format_ == AdFormat::RewardedVideo ? "Video advert" : "Advertisement");
  t->SetFontSize(80);
  t->SetBold(true);
  t->SetColor(style_.text);

  SceneObject& count = root.CreateChild("Countdown");
  count.Rect().SetAnchors({0, 0.5f}, {1, 0.58f});
  count.Rect().SetSizeDelta({0, 0});
  auto* c = count.AddComponent<Text>();
  c->SetFontSize(56);
  c->SetColor(style_.text);
  c->SetText(CountdownText(scene.GetClock().UnscaledTime()));
  countdown_ = c;

  SceneObject& close = root.CreateChild("Close");
  close.Rect().SetAnchors({0.5f, 0.3f}, {0.5f, 0.3f});
  close.Rect().SetSizeDelta({460, 150});
  auto* face = close.AddComponent<Image>();
  if (!style_.buttonPicture.empty()) {
    face->SetPicture(style_.buttonPicture);
    if (style_.buttonBorder > 0)
      face->SetSlicedBorders({style_.buttonBorder, style_.buttonBorder, style_.buttonBorder, style_.buttonBorder});
  }
  face->SetColor(style_.buttonColor);
  auto* button = close.AddComponent<Button>();
  button->SetPressTint(Color::FromRgb(0xDDDDDD));
  button->onClick.Add([this] { Close(); });
  SceneObject& label = close.CreateChild("Label");
  label.Rect().Stretch();
  auto* l = label.AddComponent<Text>();
  l->SetText(style_.buttonLabel);
  l->SetFontSize(64);
  l->SetBold(true);
  l->SetColor(style_.buttonLabelColor);
}

void AdOverlay::Close() {
  SceneObject* root = root_.Get();
  if (!root) return;
  const double now = scene_ ? scene_->GetClock().UnscaledTime() : shownAt_;
  // An interstitial always reports true. For a video, the tiny tolerance keeps floating-point
  // rounding from forfeiting the reward when it is closed right at its duration.
  const bool watched = format_ != AdFormat::RewardedVideo || now - shownAt_ >= videoSeconds_ - 1e-9;
  root->Destroy();
  root_.Reset();
  countdown_.Reset();
  // Moved out and cleared before the call, so a callback that calls Close again finds no root and
  // returns, and the destructor cannot report this advert a second time. The explicit nullptr is
  // needed because a moved-from std::function has an unspecified value.
  auto finished = std::move(finished_);
  finished_ = nullptr;
  if (finished) finished(watched);
}

void AdOverlay::BeforeFrame(Scene& scene) {
  const double now = scene.GetClock().UnscaledTime();
  // A root already marked for destruction counts as gone, so the next request can go up in this
  // same frame.
  if (!root_ || root_->IsBeingDestroyed()) {
    if (root_) root_.Reset();
    Shared::Request next;
    {
      // Held only while one request is popped; building the scene objects happens unlocked, so
      // other threads can go on queueing.
      std::lock_guard lock(shared_->mutex);
      if (shared_->queue.empty()) return;
      next = std::move(shared_->queue.front());
      shared_->queue.pop_front();
    }
    format_ = next.format;
    finished_ = std::move(next.finished);
    shownAt_ = now;
    Build(scene);
  }
  // Stays above every screen and popup made since.
  root_->SetAsLastSibling();
  if (Text* c = countdown_.Get()) c->SetText(CountdownText(now));
}

}  // namespace engine

#pragma once
// The full-window advert of the advertising stand-in: interstitials and rewarded videos shown as
// an overlay above everything, which the player closes with its button. A video counts as watched
// to the end once it has been on screen for its duration (game clock, unscaled); closing it
// earlier forfeits the reward. Shows asked while one is up wait their turn.
//
// Give Presenter() to AdNetwork::SetPresenter. Shows may be asked from any thread; the overlay is
// built and closed on the main thread, in the input phase of the frame.
#include <memory>
#include <string>

#include "engine/platform/ad_types.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"

namespace engine {

class SceneObject;
class Text;

class AdOverlay : public SceneSystem {
 public:
  explicit AdOverlay(double videoSeconds = 5.0);
  ~AdOverlay() override;
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  std::shared_ptr<AdOverlayPresenter> Presenter() const;

  bool Showing() const { return static_cast<bool>(root_); }
  AdFormat ShowingFormat() const { return format_; }
  double VideoSeconds() const { return videoSeconds_; }
  void SetVideoSeconds(double s) { videoSeconds_ = s; }
  // Closes the overlay now, as its close button does.
  void Close();

  void BeforeFrame(Scene& scene) override;

  struct Shared;

 private:
  void Build(Scene& scene);
  std::string CountdownText(double now) const;

  std::shared_ptr<Shared> shared_;
  double videoSeconds_;
  Handle<SceneObject> root_;
  Handle<Text> countdown_;
  AdFormat format_ = AdFormat::Interstitial;
  std::function<void(bool)> finished_;
  double shownAt_ = 0;
  Scene* scene_ = nullptr;
};

}  // namespace engine

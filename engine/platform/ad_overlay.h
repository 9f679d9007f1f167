#pragma once
// The full-window advert of the advertising stand-in: interstitials and rewarded videos shown as
// an overlay above everything, which the player closes with its button. A video counts as watched
// to the end once it has been on screen for its duration (game clock, unscaled); closing it
// earlier forfeits the reward. Shows asked while one is up wait their turn.
//
// The overlay is opaque: nothing of the game shows through an advert. Its builder may give it a
// Style (colours and a 9-slice picture for the close button) so it matches the game's look.
//
// Give Presenter() to AdNetwork::SetPresenter. Shows may be asked from any thread; the overlay is
// built and closed on the main thread, in the input phase of the frame.
#include <memory>
#include <string>

#include "engine/math/vec.h"
#include "engine/platform/ad_types.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"

namespace engine {

class SceneObject;
class Text;

class AdOverlay : public SceneSystem {
 public:
  struct Style {
    Color background{0.07f, 0.08f, 0.11f, 1};  // always drawn opaque
    Color text = Color::White();
    std::string buttonPicture;                  // 9-slice picture of the close button; none: a box
    float buttonBorder = 0;                     // its slice borders, in picture pixels
    Color buttonColor{0.9f, 0.9f, 0.92f, 1};    // tints the picture, or fills the box
    Color buttonLabelColor{0.1f, 0.1f, 0.1f, 1};
    std::string buttonLabel = "Close";
  };

  explicit AdOverlay(double videoSeconds = 5.0);
  ~AdOverlay() override;
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  std::shared_ptr<AdOverlayPresenter> Presenter() const;

  bool Showing() const { return static_cast<bool>(root_); }
  AdFormat ShowingFormat() const { return format_; }
  double VideoSeconds() const { return videoSeconds_; }
  void SetVideoSeconds(double s) { videoSeconds_ = s; }
  // Taken by the next advert shown.
  void SetStyle(Style style) { style_ = std::move(style); }
  const Style& GetStyle() const { return style_; }
  // Closes the overlay now, as its close button does.
  void Close();

  void BeforeFrame(Scene& scene) override;

  struct Shared;

 private:
  void Build(Scene& scene);
  std::string CountdownText(double now) const;

  std::shared_ptr<Shared> shared_;
  double videoSeconds_;
  Style style_;
  Handle<SceneObject> root_;
  Handle<Text> countdown_;
  AdFormat format_ = AdFormat::Interstitial;
  std::function<void(bool)> finished_;
  double shownAt_ = 0;
  Scene* scene_ = nullptr;
};

}  // namespace engine

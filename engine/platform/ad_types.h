#pragma once
// Plain types of the advertising stand-in: formats, banner sizes and positions, the screen the
// banner is measured on, the simulated network's timing, scripted outcomes, and the overlay
// presenter that the UI implements to show full-window adverts.
#include <functional>
#include <optional>
#include <string>

namespace engine {

enum class AdFormat { Banner, Interstitial, RewardedVideo };

enum class AdSize { Banner, MediumRectangle, IabBanner, Leaderboard, SmartBanner };

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

struct AdScreenInfo {
  int widthPixels = 1080;
  int heightPixels = 1920;
  float dpi = 160.0f;
};

struct AdSimulationSettings {
  double timeScale = 1.0;          // multiplies every simulated delay; tests make it tiny
  double fillDelaySeconds = 0.5;   // a request is answered after this long
  double showSeconds = 3.0;        // an unpresented show closes by itself after this long
  std::string rewardType = "coins";
  double rewardAmount = 1.0;
};

// How the next load of a format ends. Unscripted loads fill after the default delay.
struct AdLoadOutcome {
  bool fill = true;
  std::string errorMessage;             // reported with a failure
  std::optional<double> delaySeconds;   // unset: the settings' fill delay

  static AdLoadOutcome Fill(std::optional<double> delay = {}) { return {true, {}, delay}; }
  static AdLoadOutcome Fail(std::string message, std::optional<double> delay = {}) {
    return {false, std::move(message), delay};
  }
};

// How the next show of a format ends when no presenter is set.
struct AdShowOutcome {
  bool watchedToEnd = true;
  std::optional<double> durationSeconds;  // unset: the settings' show time
};

// Shows an interstitial or a video as a full-window overlay that the player closes. Called on
// the network's thread; `finished` may be called from any thread, once (later calls are
// ignored): true when a video was watched to the end, false when it was closed early.
class AdOverlayPresenter {
 public:
  virtual ~AdOverlayPresenter() = default;
  virtual void PresentAd(AdFormat format, const std::string& unitId,
                         std::function<void(bool watchedToEnd)> finished) = 0;
};

}  // namespace engine

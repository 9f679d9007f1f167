#pragma once
// Action cooldowns kept across launches as wall-clock timestamps in the preference store (key:
// the action's name followed by "_time", value: the seconds as shortest round-trip text), and the
// request to rate the game.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/random.h"

namespace engine {
class PreferenceStore;
class AppRating;
}  // namespace engine

namespace game {

class CUtils {
 public:
  // What CUtils reaches outside itself. Empty members fall back to the running application's
  // store, the local wall clock, no in-app rating and engine::OpenUrl (no shell involved).
  struct Services {
    engine::PreferenceStore* prefs = nullptr;
    std::function<double()> now;  // seconds, local reading
    engine::AppRating* rating = nullptr;
    std::function<bool(std::string_view url)> openUrl;
    std::function<std::string()> androidPackageID;  // the game sets the hub's androidPackageID
  };
  static void SetServices(Services services);
  static Services& GetServices();

  static constexpr const char* kTimeSuffix = "_time";
  static constexpr const char* kRateGameKey = "rate_game";
  static constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";

  // Whether `time` whole seconds have passed since the action last happened. With no stored
  // time: availableFirstTime answers true (storing nothing) or false (and the cooldown starts).
  static bool IsActionAvailable(std::string_view action, int time, bool availableFirstTime);
  static void SetActionTime(std::string_view action);
  static void SetActionTime(std::string_view action, double time);
  static double GetActionTime(std::string_view action);
  // Seconds since the action last happened; 0 when it never did (no stored time, or exactly 0).
  static double GetActionDeltaTime(std::string_view action);
  // Now by the local clock, as seconds, days or milliseconds since 1970-01-01.
  static double GetCurrentTime();
  static double GetCurrentTimeInDays();
  static double GetCurrentTimeInMills();

  static void SetDouble(std::string_view key, double value);
  // The default when the key is missing. Text that is not a number is logged, kept under the key
  // followed by ".corrupt", and reads as the default.
  static double GetDouble(std::string_view key, double defaultValue = 0);
  static std::string DoubleToString(double value);
  // 0 for empty or unreadable text.
  static double StringToDouble(std::string_view text);

  // The in-app rating when the device offers one, else the store page; then "rate_game" = 1.
  static void MyRateGame();
  static void RateGame() { MyRateGame(); }
  static bool IsRateGame();
  static void SetIsRateGame(bool value);

  // One of the items, each as likely as the others, from the game's random source; a default T
  // for no items.
  template <class T>
  static T GetRandom(const std::vector<T>& items) {
    if (items.empty()) return T{};
    return items[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
  }

 private:
  static engine::PreferenceStore* Prefs();
  static bool ParseDouble(std::string_view text, double& out);
};

}  // namespace game

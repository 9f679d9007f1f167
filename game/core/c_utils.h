#pragma once
// Action cooldowns kept across launches as wall-clock timestamps in the preference store (key:
// the action's name followed by "_time", value: the seconds as shortest round-trip text), and the
// request to rate the game.
#include <functional>
#include <string>
#include <string_view>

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
    std::function<std::string()> androidPackageID;  // the hub's androidPackageID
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
  static double GetCurrentTime();

  static void SetDouble(std::string_view key, double value);
  // The default when the key is missing. Text that is not a number is logged, kept under the key
  // followed by ".corrupt", and reads as the default.
  static double GetDouble(std::string_view key, double defaultValue = 0);
  static std::string DoubleToString(double value);
  // 0 for empty or unreadable text.
  static double StringToDouble(std::string_view text);

  // The in-app rating when the device offers one, else the store page; then "rate_game" = 1.
  static void MyRateGame();
  static bool IsRateGame();
  static void SetIsRateGame(bool value);

 private:
  static engine::PreferenceStore* Prefs();
  static bool ParseDouble(std::string_view text, double& out);
};

}  // namespace game

#pragma once
// The daily-puzzle button: its caption reads "Daily Puzzle" while the puzzle can be played and a
// countdown to the next opening otherwise. A press at an open time asks for a reward video, which
// closes the puzzle for a day from that moment; the granted reward starts the puzzle. The puzzle is
// offered from the last unlocked level 5 on. It does not build or play the puzzle (the hub does)
// nor show the video (the advert service). AttachDailyChallenge (game/app) sets prefs and
// txtRemainTime and wires the button's press; tests also set now.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace engine {
class PreferenceStore;
class Text;
}  // namespace engine

namespace game {

class DailyChallenge : public engine::Component {
 public:
  static constexpr const char* kFirstLoginAppKey = "FirstLoginApp";
  static constexpr const char* kTimeGetRewardKey = "TimeGetReward";
  static constexpr const char* kTimeNextDayKey = "TimeNextDay";
  static constexpr const char* kOpenCaption = "Daily Puzzle";
  static constexpr const char* kLockedToast = "Daily Challenge unlock at level 5";
  static constexpr float kToastSeconds = 1.5f;

  // --- what the scene gives (null or empty: the running application's store, the local clock)
  engine::PreferenceStore* prefs = nullptr;
  std::function<double()> now;  // seconds since 1970 as a local reading
  engine::Text* txtRemainTime = nullptr;

  static constexpr int levelUnlockDailyBonus = 5;
  static constexpr int TimeNextDay = 1;  // days between two openings

  double tomorrow = 0;  // the next opening as last read, local seconds
  int firstOpenApp = 0;
  bool canPlay = false;

  void OnDailyGameButtonClicked();
  void OnRewardAdGranted(const std::string& rewardId, double amount);
  void OnRewardAdClosed();
  // Now minus the stored next opening: negative while the opening lies ahead.
  std::chrono::duration<double> GetRemainTime();

  // The puzzle is not offered yet (no hub counts as not offered).
  static bool IsLocked();
  // "hh:mm:ss " of the time left (whole days dropped); `left` is positive.
  static std::string FormatRemainTime(std::chrono::duration<double> left);
  // Date text: local date and time of day to the second, "MM/dd/yyyy HH:mm:ss".
  static std::string FormatDateText(double localSeconds);
  static std::optional<double> ParseDateText(std::string_view text);

 protected:
  void OnFirstFrame() override;
  void OnPhysicsStep() override;

 private:
  engine::PreferenceStore* Prefs();
  double Now() const;
  void WriteDate(const char* key, double localSeconds);

  std::optional<std::string> reportedBadText_;  // logged once, not at every step
};

}  // namespace game

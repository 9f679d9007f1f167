/*
 * Compares the clock with a next-opening date kept as text in the preference store. Each physics
 * step turns the difference into the caption and canPlay; a press relies on canPlay, asks for the
 * video and moves the date on; the granted reward then has the hub start the puzzle. Times are
 * seconds of local time, so FormatDateText and ParseDateText must stay exact inverses to the
 * second.
 */
#include "game/play/daily_challenge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/scene/handle.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/text.h"
#include "game/play/game_manager.h"
#include "game/core/local_clock.h"
#include "game/presentation/popups/reward_video_request.h"
#include "game/presentation/popups/toast.h"
#include "game/services/ads/mobile_ads_manager.h"

namespace game {

namespace {

constexpr long long kSecondsPerDay = 24 * 60 * 60;

std::string TwoDigits(long long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

// A store set from outside wins over the application's. Callers must handle null.
engine::PreferenceStore* DailyChallenge::Prefs() {
  if (prefs) return prefs;
  if (auto* app = engine::Application::Instance()) return &app->Prefs();
  engine::Log::Error("DailyChallenge: no preference store");
  return nullptr;
}

double DailyChallenge::Now() const { return now ? now() : LocalNowSeconds(); }

void DailyChallenge::WriteDate(const char* key, double localSeconds) {
  if (engine::PreferenceStore* store = Prefs()) store->SetString(key, FormatDateText(localSeconds));
}

// The level is reached, not won: lastLevel 4 is locked, 5 is open.
bool DailyChallenge::IsLocked() {
  return !GameManager::instance || GameManager::instance->GetDataInGame().lastLevel < levelUnlockDailyBonus;
}

void DailyChallenge::OnFirstFrame() {
  engine::PreferenceStore* store = Prefs();
  if (!store) return;
  // The flag makes the opening dates be written on one launch only; later launches keep the stored
  // ones, or a restart would reopen a closed puzzle.
  firstOpenApp = store->GetInt(kFirstLoginAppKey, 0);
  if (firstOpenApp != 0) return;
  store->SetInt(kFirstLoginAppKey, 1);
  // Open from the first launch on.
  const double launch = Now();
  WriteDate(kTimeGetRewardKey, launch);
  WriteDate(kTimeNextDayKey, launch);
}

void DailyChallenge::OnPhysicsStep() {
  // canPlay keeps its old value while locked, which is harmless to a press because that tests
  // IsLocked first.
  if (IsLocked()) {
    if (txtRemainTime) txtRemainTime->SetText(kOpenCaption);
    return;
  }
  const std::chrono::duration<double> span = GetRemainTime();
  // A difference of exactly zero already counts as open. One of -3600 shows "01:00:00 ".
  if (span.count() < 0) {
    if (txtRemainTime) txtRemainTime->SetText(FormatRemainTime(-span));
    canPlay = false;
  } else {
    canPlay = true;
    if (txtRemainTime) txtRemainTime->SetText(kOpenCaption);
  }
}

std::chrono::duration<double> DailyChallenge::GetRemainTime() {
  const double current = Now();
  engine::PreferenceStore* store = Prefs();
  // Runs at every physics step, so the text is read and parsed again only when the store or its
  // Writes() value differs from the last read.
  if (!store || store != readFrom_ || store->Writes() != readAtWrite_) {
    const std::string text = store ? store->GetString(kTimeNextDayKey) : std::string();
    storedNextDay_ = ParseDateText(text);
    readFrom_ = store;
    readAtWrite_ = store ? store->Writes() : 0;
    // reportedBadText_ starts without a value, which differs even from an empty text, so a missing
    // date is logged once too.
    if (!storedNextDay_ && reportedBadText_ != text) {
      engine::Log::Warning(std::string("DailyChallenge: ") + kTimeNextDayKey + " cannot be read: \"" + text + "\"");
      reportedBadText_ = text;
    }
  }
  if (storedNextDay_) {
    tomorrow = *storedNextDay_;
  } else {
    // Unreadable or missing: the puzzle opens rather than staying shut for good; the next press
    // writes a readable date again.
    tomorrow = current;
  }
  return std::chrono::duration<double>(current - tomorrow);
}

void DailyChallenge::OnDailyGameButtonClicked() {
  if (IsLocked()) {
    if (Toast::instance) Toast::instance->ShowMessage(kLockedToast, kToastSeconds);
    return;
  }
  if (!canPlay) return;
  // A request that is turned down returns before the date is written, so it does not cost the
  // player the day.
  if (!RequestRewardVideo(this)) return;
  // Asking for the video uses the day, whether or not the reward comes; the puzzle it opens, and
  // every one after, draws a new level. Both are stored in one commit.
  GameManager* hub = GameManager::instance;
  std::optional<engine::PreferenceStore::Transaction> commit;
  if (hub) commit.emplace(hub->OneCommit());
  // Counts a full day from the press, not to midnight: a press at 15:30 opens the puzzle again at
  // 15:30 the next day.
  WriteDate(kTimeNextDayKey, Now() + TimeNextDay * kSecondsPerDay);
  if (hub) {
    hub->GetDataInGame().newLevelDailyChallenge = true;
    hub->SaveData(false);
  }
}

void DailyChallenge::OnRewardAdGranted(const std::string& /*rewardId*/, double /*amount*/) {
  if (GameManager::instance) GameManager::instance->PlayDailyChallenge();
}

// Nothing to undo or settle here, as the date was already moved when the video was asked for.
void DailyChallenge::OnRewardAdClosed() {}

// Fractions are cut off and negative values count as 0. For 90061.7 seconds, 25 hours become 1
// after the % 24, giving "01:01:01 ".
std::string DailyChallenge::FormatRemainTime(std::chrono::duration<double> left) {
  const long long total = static_cast<long long>(std::trunc(std::max(0.0, left.count())));
  const long long hours = total / 3600 % 24;
  const long long minutes = total / 60 % 60;
  const long long seconds = total % 60;
  return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds) + " ";
}

// The value is already local, so the system-clock types serve as a plain calendar with no zone
// conversion. 90061 is one day plus 3661 seconds and gives "01/02/1970 01:01:01".
std::string DailyChallenge::FormatDateText(double localSeconds) {
  using namespace std::chrono;
  // Rounds down rather than toward zero, so a time before 1970 also lands on the second it lies
  // in.
  const auto whole = static_cast<long long>(std::floor(localSeconds));
  const sys_seconds at{seconds{whole}};
  const sys_days day = floor<days>(at);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{at - day};
  char out[40];
  std::snprintf(out, sizeof out, "%02u/%02u/%04d %02lld:%02lld:%02lld", static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(date.year()),
                static_cast<long long>(time.hours().count()), static_cast<long long>(time.minutes().count()),
                static_cast<long long>(time.seconds().count()));
  return out;
}

std::optional<double> DailyChallenge::ParseDateText(std::string_view text) {
  using namespace std::chrono;
  // sscanf needs a terminated string, which a string_view does not promise.
  const std::string s(text);
  unsigned mo = 0, d = 0;
  int y = 0, h = 0, mi = 0, sec = 0, used = 0;
  // %n stores how many characters were read and does not count among the six results; comparing it
  // with the size refuses any text after the seconds.
  if (std::sscanf(s.c_str(), "%2u/%2u/%4d %2d:%2d:%2d%n", &mo, &d, &y, &h, &mi, &sec, &used) != 6) return std::nullopt;
  if (used != static_cast<int>(s.size())) return std::nullopt;
  const year_month_day date{year{y}, month{mo}, day{d}};
  // The calendar check refuses dates such as 02/30, and the lower bounds matter because %2d
  // accepts a minus sign.
  if (!date.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || sec < 0 || sec > 59) return std::nullopt;
  const auto at = sys_days{date} + hours{h} + minutes{mi} + seconds{sec};
  return static_cast<double>(at.time_since_epoch().count());
}

}  // namespace game

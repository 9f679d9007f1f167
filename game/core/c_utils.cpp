/*
 * Stores numbers and action times as text in the preference store, answers whether enough time has
 * passed since an action, and sends the player to rate the game. Its store, clock, rating dialog
 * and link opener come from one shared set of services, with the engine's or the local clock
 * standing in for a missing store, clock or opener. Times are in seconds. With no store at all,
 * writes are dropped and reads give their defaults.
 */
#include "game/core/c_utils.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/app/application.h"
#include "engine/log/log.h"
#include "engine/platform/app_rating.h"
#include "engine/platform/open_url.h"
#include "engine/storage/preference_store.h"
#include "game/core/local_clock.h"

namespace game {

namespace {

std::string TimeKey(std::string_view action) { return std::string(action) + CUtils::kTimeSuffix; }

// The package id goes into a query string: anything but unreserved characters is percent-encoded.
std::string QueryEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Read as unsigned so that a byte above 127 cannot give a negative index into the digits.
  for (unsigned char c : text) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '_' ||
        c == '-' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High half first, then low: a space, 0x20, becomes "%20".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

// One set for the whole program, created on first use; SetServices replaces all of it, not single
// members.
CUtils::Services& CUtils::GetServices() {
  static Services services;
  return services;
}

void CUtils::SetServices(Services services) { GetServices() = std::move(services); }

engine::PreferenceStore* CUtils::Prefs() {
  if (GetServices().prefs) return GetServices().prefs;
  if (auto* app = engine::Application::Instance()) return &app->Prefs();
  engine::Log::Error("CUtils: no preference store");
  return nullptr;
}

// With a stored time, compares whole elapsed seconds: for a wait of 60, 59.9 gives 59 and is
// refused, 60.0 passes. With none, it either allows the action at once or starts the wait now and
// refuses. A true answer records nothing, so the caller must call SetActionTime when the action is
// done.
bool CUtils::IsActionAvailable(std::string_view action, int time, bool availableFirstTime) {
  engine::PreferenceStore* prefs = Prefs();
  const std::string key = TimeKey(action);
  if (prefs && prefs->HasKey(key)) {
    const double elapsed = GetCurrentTime() - GetDouble(key);
    // Truncated toward zero, kept inside int so a wild stored value cannot overflow the cast.
    const double whole = std::trunc(std::clamp(elapsed, static_cast<double>(std::numeric_limits<int>::min()),
                                               static_cast<double>(std::numeric_limits<int>::max())));
    return static_cast<int>(whole) >= time;
  }
  if (availableFirstTime) return true;
  SetActionTime(action);
  return false;
}

void CUtils::SetActionTime(std::string_view action) { SetActionTime(action, GetCurrentTime()); }

void CUtils::SetActionTime(std::string_view action, double time) { SetDouble(TimeKey(action), time); }

double CUtils::GetActionTime(std::string_view action) { return GetDouble(TimeKey(action)); }

double CUtils::GetActionDeltaTime(std::string_view action) {
  const double last = GetActionTime(action);
  // A time of 0 means never recorded; without this test the result would be the entire clock
  // value.
  return last == 0 ? 0 : GetCurrentTime() - last;
}

double CUtils::GetCurrentTime() {
  const auto& now = GetServices().now;
  return now ? now() : LocalNowSeconds();
}

double CUtils::GetCurrentTimeInDays() { return GetCurrentTime() / 86400.0; }

double CUtils::GetCurrentTimeInMills() { return GetCurrentTime() * 1000.0; }

void CUtils::SetDouble(std::string_view key, double value) {
  if (auto* prefs = Prefs()) prefs->SetString(key, DoubleToString(value));
}

// A missing key gives the default, but an empty text gives 0. Unreadable text is copied to a
// second key before the default is returned, so a later SetDouble on the main key does not lose
// it.
double CUtils::GetDouble(std::string_view key, double defaultValue) {
  engine::PreferenceStore* prefs = Prefs();
  if (!prefs || !prefs->HasKey(key)) return defaultValue;
  const std::string text = prefs->GetString(key);
  double value = 0;
  if (text.empty()) return 0;
  if (!ParseDouble(text, value)) {
    const std::string backupKey = std::string(key) + ".corrupt";
    engine::Log::Error("Stored number \"" + std::string(key) + "\" cannot be read; kept under \"" + backupKey + "\"");
    prefs->SetString(backupKey, text);
    return defaultValue;
  }
  return value;
}

// Writes the shortest text that reads back as exactly the same double, whatever the locale; 64
// characters are more than it can need.
std::string CUtils::DoubleToString(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool CUtils::ParseDouble(std::string_view text, double& out) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The entire text must be one finite number: "12abc", " 5" and "inf" all fail, and `out` is then
  // left untouched.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// Unreadable text also gives 0; use ParseDouble where the two must be told apart.
double CUtils::StringToDouble(std::string_view text) {
  double value = 0;
  return ParseDouble(text, value) ? value : 0;
}

// Prefers the rating dialog and falls back to the store page when there is none or it cannot show.
void CUtils::MyRateGame() {
  const Services& s = GetServices();
  if (s.rating && s.rating->CanShow()) {
    s.rating->Show();
  } else {
    const std::string url = std::string(kStorePage) + QueryEncoded(s.androidPackageID ? s.androidPackageID() : "");
    const bool opened = s.openUrl ? s.openUrl(url) : engine::OpenUrl(url);
    if (!opened) engine::Log::Warning("The store page could not be opened: " + url);
  }
  // Marks that the player was sent to rate; neither path tells whether a rating was given.
  SetIsRateGame(true);
}

bool CUtils::IsRateGame() {
  engine::PreferenceStore* prefs = Prefs();
  // Only a stored 1 counts as rated; a missing store or key reads as not rated.
  return prefs && prefs->GetInt(kRateGameKey, 0) == 1;
}

void CUtils::SetIsRateGame(bool value) {
  if (auto* prefs = Prefs()) prefs->SetInt(kRateGameKey, value ? 1 : 0);
}

}  // namespace game

/*
 * Turns the wall time from engine::TimeSource into local calendar readings; LocalToday() and
 * LocalNowSeconds() both break it down through LocalTm().
 */
#include "game/core/local_clock.h"

#include <chrono>
#include <ctime>

#include "engine/time/time_source.h"

namespace game {

namespace {

std::tm LocalTm(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

}  // namespace

std::chrono::year_month_day LocalToday() {
  const std::tm tm = LocalTm(std::chrono::system_clock::to_time_t(engine::TimeSource::WallNow()));
  // std::tm counts years from 1900 and months from 0: tm_year 100 with tm_mon 0 is January 2000.
  return std::chrono::year_month_day{std::chrono::year{tm.tm_year + 1900},
                                     std::chrono::month{static_cast<unsigned>(tm.tm_mon + 1)},
                                     std::chrono::day{static_cast<unsigned>(tm.tm_mday)}};
}

double LocalNowSeconds() {
  using namespace std::chrono;
  const auto now = engine::TimeSource::WallNow();
  const std::time_t whole = system_clock::to_time_t(now);
  std::tm tm = LocalTm(whole);
  // std::tm holds whole seconds only, so the part below a second is taken here and added back.
  const double fraction = duration<double>(now - system_clock::from_time_t(whole)).count();
  // timegm reads the local fields as if they were universal time: the local reading in seconds.
  return static_cast<double>(timegm(&tm)) + fraction;
}

}  // namespace game

#pragma once
// The device's local wall clock, read as plain local readings (no conversion to universal time).
#include <chrono>

namespace game {

// Today's date by the local clock.
std::chrono::year_month_day LocalToday();
// Seconds from 1970-01-01 00:00:00 to now, both taken as local readings, with a fraction.
double LocalNowSeconds();

}  // namespace game

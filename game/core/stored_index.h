#pragma once
// Stored values used as list indices (last level, daily level, theme) can be stale or edited; the
// place that uses one clamps it to the list and logs when it had to.
#include <string_view>

namespace game {

// The nearest valid index of a list of `count` items (-1 for an empty list). An out-of-range
// value is logged with `what` naming it.
int ClampStoredIndex(int index, int count, std::string_view what);

}  // namespace game

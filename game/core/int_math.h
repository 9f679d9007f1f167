#pragma once
// Integer helpers for the economy: coin and score sums saturate at the int range instead of
// wrapping into a negative balance.
#include <climits>

namespace game {

inline int SaturatingAdd(int value, int amount) {
  long long sum = static_cast<long long>(value) + amount;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}

}  // namespace game

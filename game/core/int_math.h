#pragma once
// Integer helpers for the economy. Coins, booster stocks and the score all add through
// SaturatingAdd: a stored value near the int range stops at its end instead of wrapping into a
// negative balance (which would also be undefined behaviour).
#include <climits>

namespace game {

inline int SaturatingAdd(int value, int amount) {
  long long sum = static_cast<long long>(value) + amount;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}

}  // namespace game

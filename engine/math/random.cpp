#include "engine/math/random.h"

namespace engine {
namespace {
std::uint64_t g_draws = 0;
}

std::mt19937_64& Random::Engine() {
  static std::mt19937_64 engine{0x51a7e5eedULL};
  return engine;
}

void Random::Seed(std::uint64_t seed) {
  Engine().seed(seed);
  g_draws = 0;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  ++g_draws;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection-free enough for game ranges; use the distribution for uniformity.
  std::uniform_int_distribution<std::uint64_t> dist(0, span - 1);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(dist(Engine())));
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  ++g_draws;
  // Draw on a 2^24 grid over [0, 1] so both ends can come up.
  constexpr std::uint64_t kSteps = 1u << 24;
  std::uniform_int_distribution<std::uint64_t> dist(0, kSteps);
  const double u = static_cast<double>(dist(Engine())) / static_cast<double>(kSteps);
  float v = static_cast<float>(min + (static_cast<double>(max) - min) * u);
  return v > max ? max : v;
}

float Random::Value() { return Range(0.f, 1.f); }

std::uint64_t Random::DrawCount() { return g_draws; }

}  // namespace engine

#pragma once
// The game's one seeded random source. Integer ranges exclude the maximum; float ranges include
// both ends. Every draw in the game goes through here so a seed replays a run exactly.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  // [min, max); returns min when max <= min.
  static int Range(int min, int max);
  // [min, max], both ends included; returns min when max <= min.
  static float Range(float min, float max);
  // [0, 1] inclusive.
  static float Value();
  // Number of draws since the last Seed (tests check how many draws a step makes).
  static std::uint64_t DrawCount();

 private:
  static std::mt19937_64& Engine();
};

}  // namespace engine

// The seedable random number generator and its distributions.
#pragma once

#include <cstdint>

namespace dc {

/// PCG32 (XSH-RR, 64-bit state): a small generator whose output is fixed by its seed and
/// stream on every platform and compiler.
class Pcg32 {
 public:
  /// Seeds the generator the way the reference pcg32_srandom does.
  Pcg32(std::uint64_t seed, std::uint64_t stream);
  /// Next 32 random bits.
  std::uint32_t Next();
  /// Uniform integer in [0, bound), without modulo bias; 0 when bound is 0.
  std::uint32_t Below(std::uint32_t bound);

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};

/// The game's random numbers: one shared generator with hand-written distributions, so a seed
/// gives the same sequence everywhere. Before any Seed it starts from a fixed seed (0), which
/// keeps headless runs reproducible; the app seeds it from the clock for play. Main thread only.
class Random {
 public:
  /// Restarts the sequence from seed.
  static void Seed(std::uint32_t seed);
  /// Uniform integer in [minInclusive, maxExclusive); minInclusive when maxExclusive <=
  /// minInclusive.
  static int Range(int minInclusive, int maxExclusive);
  /// Uniform float in [minInclusive, maxInclusive] (either order); a non-finite bound logs and
  /// gives minInclusive when that is finite, else 0.
  static float Range(float minInclusive, float maxInclusive);
  /// Uniform float in [0, 1], both ends included (a multiple of 1/(2^24 - 1)).
  static float Value();
};

}  // namespace dc

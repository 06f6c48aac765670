// The seedable random number generator and its distributions.
#include "engine/services/Random.h"

#include <algorithm>
#include <cmath>

#include "engine/services/Log.h"

namespace dc {
namespace {

// Fixed stream so Seed(n) means the same sequence in every build.
constexpr std::uint64_t kStream = 0xDC0C0DE5ull;

Pcg32& Generator() {
  static Pcg32 generator(0, kStream);
  return generator;
}

}  // namespace

Pcg32::Pcg32(std::uint64_t seed, std::uint64_t stream) : increment_((stream << 1u) | 1u) {
  Next();
  state_ += seed;
  Next();
}

std::uint32_t Pcg32::Next() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ull + increment_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t Pcg32::Below(std::uint32_t bound) {
  if (bound == 0) return 0;
  // Lemire's multiply-and-reject: unbiased, and only integer arithmetic, so portable.
  std::uint64_t product = static_cast<std::uint64_t>(Next()) * bound;
  auto low = static_cast<std::uint32_t>(product);
  if (low < bound) {
    const std::uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(Next()) * bound;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32u);
}

void Random::Seed(std::uint32_t seed) { Generator() = Pcg32(seed, kStream); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span =
      static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Generator().Below(span));
}

float Random::Value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
  return static_cast<float>(Generator().Next() >> 8u) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (!std::isfinite(minInclusive) || !std::isfinite(maxInclusive)) {
    LogWarning("Random::Range called with a non-finite bound");
    return std::isfinite(minInclusive) ? minInclusive : 0.0f;
  }
  const float t = Value();
  if (t == 0.0f) return minInclusive;
  if (t == 1.0f) return maxInclusive;
  // Double keeps max - min finite for any float bounds. Separate statements keep compilers
  // from fusing the multiply and add, which would change results between platforms.
  const double span = static_cast<double>(maxInclusive) - static_cast<double>(minInclusive);
  const double offset = span * static_cast<double>(t);
  const double sum = static_cast<double>(minInclusive) + offset;
  const float result = static_cast<float>(sum);
  return std::clamp(result, std::min(minInclusive, maxInclusive),
                    std::max(minInclusive, maxInclusive));
}

}  // namespace dc

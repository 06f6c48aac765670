/*
 * Pins the exact output of the random generator and checks the rules of its ranges. Random::Seed
 * resets state that all later Random calls share, so tests that compare drawn values seed first,
 * and their results depend on the number and order of draws. The argument types choose the Range
 * overload: ints exclude the upper bound, floats may reach both.
 */
#include "engine/services/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "support/TestSupport.h"

namespace dc {
namespace {

TEST(Random, GeneratorMatchesThePcg32ReferenceOutput) {
  // First outputs of the reference implementation seeded with (42, 54).
  Pcg32 rng(42, 54);
  const std::array<std::uint32_t, 6> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (std::uint32_t e : expected) EXPECT_EQ(rng.Next(), e);
}

// Reseeds, then mixes int ranges, float ranges and Value, so a change in what one kind of draw
// consumes also shifts those after it. The ints 0 to 99 convert to float exactly.
std::vector<float> Draws(std::uint32_t seed) {
  Random::Seed(seed);
  std::vector<float> out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<float>(Random::Range(0, 100)));
  for (int i = 0; i < 3; ++i) out.push_back(Random::Range(-1.0f, 1.0f));
  out.push_back(Random::Value());
  return out;
}

TEST(Random, OneSeedGivesOneSequence) {
  const std::vector<float> first = Draws(2024);
  EXPECT_EQ(Draws(2024), first);
  EXPECT_NE(Draws(2025), first);
  // Pinned values: a change here breaks every recorded headless run and replay.
  Random::Seed(7);
  // A braced list is evaluated left to right, which fixes the order of the draws; function
  // arguments would give no such promise.
  const int ints[] = {Random::Range(0, 10), Random::Range(0, 10), Random::Range(-5, 5),
                      Random::Range(0, 1000000)};
  const float floats[] = {Random::Value(), Random::Range(2.0f, 3.0f)};
  EXPECT_EQ(ints[0], 8);
  EXPECT_EQ(ints[1], 0);
  EXPECT_EQ(ints[2], 3);
  EXPECT_EQ(ints[3], 666936);
  EXPECT_EQ(floats[0], 0.5797472f);
  EXPECT_EQ(floats[1], 2.37943769f);
}

TEST(Random, IntRangeIsHalfOpenAndEvenlySpread) {
  Random::Seed(1);
  // Seven possible values over 70000 draws give 10000 each on average. The 500 allowed is more
  // than five standard deviations (about 93), and the fixed seed makes the outcome repeatable.
  std::array<int, 7> counts{};
  for (int i = 0; i < 70000; ++i) {
    int v = Random::Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    // Maps -3..3 to 0..6. The two ASSERTs before it keep the index inside the array.
    ++counts[static_cast<std::size_t>(v + 3)];
  }
  for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

TEST(Random, IntRangeEdges) {
  Random::Seed(3);
  // An empty or reversed int range returns its first argument, and 9 to 10 leaves only 9.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(9, 10), 9);
  constexpr int lo = std::numeric_limits<int>::min();
  constexpr int hi = std::numeric_limits<int>::max();
  bool sawNegative = false;
  bool sawPositive = false;
  for (int i = 0; i < 64; ++i) {
    int v = Random::Range(lo, hi);  // the widest span must not overflow
    EXPECT_LT(v, hi);
    sawNegative |= v < 0;
    sawPositive |= v > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(Random, FloatRangeIsClosedInEitherOrder) {
  Random::Seed(11);
  for (int i = 0; i < 10000; ++i) {
    float v = Random::Range(0.5f, 1.5f);
    ASSERT_GE(v, 0.5f);
    ASSERT_LE(v, 1.5f);
    // Unlike the int overload, reversed float bounds are still drawn between.
    float r = Random::Range(10.0f, -10.0f);
    ASSERT_GE(r, -10.0f);
    ASSERT_LE(r, 10.0f);
    float u = Random::Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
  const float big = std::numeric_limits<float>::max();
  float wide = Random::Range(-big, big);  // the span overflows float
  // Written as two comparisons, so a NaN fails as well as an infinity.
  EXPECT_TRUE(wide >= -big && wide <= big);
}

TEST(Random, NonFiniteFloatBoundsLogAndGiveASafeValue) {
  test::LogCapture log;
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(Random::Range(1.0f, inf), 1.0f);
  EXPECT_EQ(Random::Range(std::numeric_limits<float>::quiet_NaN(), 1.0f), 0.0f);
  // One warning for each bad call: the infinite upper bound gave the lower bound 1, the NaN lower
  // bound gave 0.
  EXPECT_EQ(log.Warnings().size(), 2u);
}

}  // namespace
}  // namespace dc

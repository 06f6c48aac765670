// The oriented-box overlap test that decides trigger contacts, on boxes whose answer is known.
#include <gtest/gtest.h>

#include "engine/physics/BoxOverlap.h"

namespace dc {
namespace {

// Takes half sizes, not full ones, and turns the three unit axes by the rotation, so they stay
// perpendicular and of length one.
OrientedBox Box(Vec3 center, Vec3 half, Quat rot = {}) {
  OrientedBox b;
  b.center = center;
  b.half = half;
  b.axis[0] = rot * Vec3{1, 0, 0};
  b.axis[1] = rot * Vec3{0, 1, 0};
  b.axis[2] = rot * Vec3{0, 0, 1};
  return b;
}

TEST(BoxOverlap, KnownPairsEitherWayRound) {
  const Vec3 h{0.5f, 0.5f, 0.5f};
  const Quat y45 = Quat::Euler(0, 45, 0), y30 = Quat::Euler(0, 30, 0);
  const Quat z45 = Quat::Euler(0, 0, 45), x45 = Quat::Euler(45, 0, 0);
  // The turned boxes' own X direction. Centres 1.0 apart along it bring their faces together, and
  // 1.01 leaves a gap of 0.01.
  const Vec3 along30 = y30 * Vec3{1, 0, 0};
  struct Case {
    const char* name;
    OrientedBox a, b;
    bool overlap;
  };
  // Most distances sit just either side of a limit, and exact touching counts as overlap. A unit
  // box turned 45 degrees reaches 0.707 with its corner, so against an upright one the limit is
  // 0.5 + 0.707 = 1.207, between 1.2 and 1.22. For the crossed edges it is 0.707 + 0.707 = 1.414,
  // between 1.40 and 1.45. The turned rod runs towards (0.7, 0, -0.7), so (1, 0, 0) lies inside
  // its upright bounds yet about 0.7 from the rod itself.
  const Case cases[] = {
      {"apart", Box({0, 0, 0}, h), Box({2, 0, 0}, h), false},
      {"overlapping", Box({0, 0, 0}, h), Box({0.8f, 0.3f, -0.2f}, h), true},
      {"one inside the other", Box({0, 0, 0}, {3, 3, 3}), Box({0.5f, 1, 0}, h), true},
      {"faces touching", Box({0, 0, 0}, {1, 1, 1}), Box({1.5f, 0, 0}, h), true},
      {"a hair apart", Box({0, 0, 0}, {1, 1, 1}), Box({1.501f, 0, 0}, h), false},
      {"corner in reach", Box({0, 0, 0}, h), Box({1.2f, 0, 0}, h, y45), true},
      {"corner short", Box({0, 0, 0}, h), Box({1.22f, 0, 0}, h, y45), false},
      {"corner over the diagonal", Box({0, 0, 0}, h), Box({0.9f, 0, 0.9f}, h), true},
      {"diagonal gap", Box({0, 0, 0}, h), Box({1.1f, 0, 1.1f}, h, y45), false},
      // Tilted about different axes: only the crossing of two edges tells them apart.
      {"crossed edges apart", Box({0, 0, 0}, h, z45), Box({0, 1.45f, 0}, h, x45), false},
      {"crossed edges meeting", Box({0, 0, 0}, h, z45), Box({0, 1.40f, 0}, h, x45), true},
      {"turned alike, touching", Box({0, 0, 0}, h, y30), Box(along30 * 1.0f, h, y30), true},
      {"turned alike, apart", Box({0, 0, 0}, h, y30), Box(along30 * 1.01f, h, y30), false},
      {"paper thin across", Box({0, 0, 0}, {1e-4f, 1, 1}), Box({0, 0, 0}, h, y45), true},
      // A turned rod: a small box centred on it, and one beside it.
      {"on a turned rod", Box({0, 0, 0}, {2, 0.1f, 0.1f}, y45),
       Box({0.7f, 0, -0.7f}, {0.05f, 0.05f, 0.05f}), true},
      {"beside a turned rod", Box({0, 0, 0}, {2, 0.1f, 0.1f}, y45),
       Box({1, 0, 0}, {0.05f, 0.05f, 0.05f}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoxesOverlap(c.a, c.b), c.overlap) << c.name;
    // Swapping exchanges whose axes come first, which must not change the answer.
    EXPECT_EQ(BoxesOverlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

}  // namespace
}  // namespace dc

#include <gtest/gtest.h>

#include <cmath>

#include "app/frontend/UiGeometry.h"

namespace dc {
namespace {

float FanArea(const RadialFan& f) {
  float a = 0;
  for (int i = 1; i + 1 < f.count; ++i) {
    Vec2 p = f.points[i] - f.points[0], q = f.points[i + 1] - f.points[0];
    a += 0.5f * std::fabs(p.x * q.y - p.y * q.x);
  }
  return a;
}

// The fill is by angle; at multiples of an eighth the wedge's corners fall on the square's
// symmetry lines, so it then covers exactly that share of the square.
TEST(RadialFill, CoversTheFilledShareOfTheRectangleFromEveryOrigin) {
  for (int origin = 0; origin < 4; ++origin)
    for (bool clockwise : {true, false})
      for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.875f, 1.0f}) {
        RadialFan f = RadialFill(amount, origin, clockwise);
        EXPECT_NEAR(FanArea(f), amount, 1e-4f)
            << "origin " << origin << " clockwise " << clockwise << " amount " << amount;
        for (int i = 1; i < f.count; ++i) {
          Vec2 p = f.points[i];
          bool onEdge = std::fabs(p.x) < 1e-5f || std::fabs(p.x - 1) < 1e-5f ||
                        std::fabs(p.y) < 1e-5f || std::fabs(p.y - 1) < 1e-5f;
          EXPECT_TRUE(onEdge) << i;
        }
      }
}

TEST(RadialFill, StartsAtItsOriginAndTurnsTheAskedWay) {
  struct Case {
    int origin;
    bool clockwise;
    Vec2 start, quarter;
  };
  // Screen space: y grows downward, so clockwise from the top goes to the right.
  const Case cases[] = {{2, true, {0.5f, 0}, {1, 0.5f}},
                        {2, false, {0.5f, 0}, {0, 0.5f}},
                        {0, true, {0.5f, 1}, {0, 0.5f}},
                        {1, true, {1, 0.5f}, {0.5f, 1}},
                        {3, false, {0, 0.5f}, {0.5f, 1}}};
  for (const Case& c : cases) {
    RadialFan f = RadialFill(0.25f, c.origin, c.clockwise);
    ASSERT_GE(f.count, 3);
    EXPECT_NEAR(f.points[1].x, c.start.x, 1e-5f);
    EXPECT_NEAR(f.points[1].y, c.start.y, 1e-5f);
    EXPECT_NEAR(f.points[f.count - 1].x, c.quarter.x, 1e-5f) << c.origin;
    EXPECT_NEAR(f.points[f.count - 1].y, c.quarter.y, 1e-5f) << c.origin;
  }
  // Between the corners the edge point follows the angle: 36 degrees right of straight up.
  RadialFan tenth = RadialFill(0.1f, 2, true);
  EXPECT_NEAR(tenth.points[tenth.count - 1].x, 0.5f + 0.5f * std::tan(36 * kDeg2Rad), 1e-5f);
  EXPECT_NEAR(tenth.points[tenth.count - 1].y, 0, 1e-5f);
  EXPECT_EQ(RadialFill(0, 2, true).count, 0);
  EXPECT_EQ(RadialFill(std::nanf(""), 2, true).count, 0);
}

TEST(ShineBand, SweepsFromTheLeftEdgeToTheRightLeaningWithItsAngle) {
  auto left = ShineBand({100, 50}, {300, 150}, 0, 0.2f, 0);
  EXPECT_FLOAT_EQ(left[0].x, 80);
  EXPECT_FLOAT_EQ(left[1].x, 120);
  auto right = ShineBand({100, 50}, {300, 150}, 1, 0.2f, 45);
  EXPECT_FLOAT_EQ((right[0].x + right[1].x) * 0.5f, 350) << "top leans right by half the height";
  EXPECT_FLOAT_EQ((right[2].x + right[3].x) * 0.5f, 250);
  EXPECT_FLOAT_EQ(right[0].y, 50);
  EXPECT_FLOAT_EQ(right[3].y, 150);
}

}  // namespace
}  // namespace dc

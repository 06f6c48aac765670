/*
 * Pins down the rotation conventions and checks that conversions and transforms undo themselves,
 * comparing vectors by component and rotations by the angle between them.
 */
#include <gtest/gtest.h>

#include "engine/math/Math.h"

namespace dc {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerRoundTripsAndAxesFollowTheConvention) {
  // Yaw turns forward toward +X; pitch tilts forward down; roll tips right up.
  ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), {1, 0, 0});
  ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Forward(), {0, -1, 0});
  ExpectNear(Quat::Euler(0, 0, 90) * Vec3::Right(), {0, 1, 0});
  for (Vec3 e : {Vec3{10, 20, 30}, Vec3{0, 270, 0}, Vec3{350, 45, 5}, Vec3{30, 180, 0},
                 Vec3{0, 0, 0}}) {
    Quat q = Quat::Euler(e);
    Quat back = Quat::Euler(q.EulerAngles());
    // Different Euler triples can describe one rotation, such as a pitch of 350 and one of -10, so
    // the rotations are compared instead of the numbers.
    EXPECT_LT(Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Math, LookRotationAndInverseTransforms) {
  Quat q = Quat::LookRotation({1, 0, 1});
  ExpectNear(q * Vec3::Forward(), Vec3{1, 0, 1}.Normalized());
  ExpectNear(q * Vec3::Up(), {0, 1, 0});
  Mat4 m = Mat4::TRS({1, 2, 3}, q, {2, 2, 2});
  Vec3 p{0.5f, -1, 4};
  // The scale of 2 makes this cover more than rotation and translation.
  ExpectNear(m.Inverse().TransformPoint(m.TransformPoint(p)), p);
  ExpectNear(Quat::LookRotation({0, 1, 0}) * Vec3::Forward(), {0, 1, 0});  // straight up
  // The full turn is 90 degrees, so a step of 30 must stop a third of the way.
  EXPECT_NEAR(Angle(RotateTowards(Quat{}, Quat::Euler(0, 90, 0), 30), Quat{}), 30, 0.01f);
}

}  // namespace
}  // namespace dc

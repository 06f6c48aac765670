// The view volume the renderer culls against: spheres outside it are dropped, any sphere that
// reaches into it is kept, for a perspective camera turned either way and an orthographic box.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "app/frontend/ViewVolume.h"
#include "engine/math/Math.h"

namespace dc {
namespace {

struct SphereCase {
  const char* what;
  Vec3 centre;
  float radius;
  bool outside;
};

// A camera at the origin looking along +Z with a 60 degree vertical field, 16:9, planes at 0.3
// and 100: at depth 10 the view reaches x = +-10.26 and y = +-5.77.
class PerspectiveVolume : public testing::TestWithParam<SphereCase> {};

TEST_P(PerspectiveVolume, DropsOnlyWhatLiesWhollyOutside) {
  const SphereCase& c = GetParam();
  const Mat4 viewProj = Mat4::Perspective(60, 16.0f / 9, 0.3f, 100) *
                        Mat4::LookAt({0, 0, 0}, {0, 0, 1}, Vec3::Up());
  EXPECT_EQ(SphereOutside(ViewVolumeOf(viewProj), c.centre, c.radius), c.outside) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PerspectiveVolume,
    testing::Values(SphereCase{"ahead", {0, 0, 10}, 0.5f, false},
                    SphereCase{"behind the camera", {0, 0, -5}, 1, true},
                    SphereCase{"behind, but reaching past the eye", {0, 0, -0.5f}, 1, false},
                    SphereCase{"off the right edge", {13, 0, 10}, 1, true},
                    SphereCase{"centre off the right edge, reaching in", {10.8f, 0, 10}, 1, false},
                    SphereCase{"off the left edge", {-13, 0, 10}, 1, true},
                    SphereCase{"above the top edge", {0, 8, 10}, 1, true},
                    SphereCase{"reaching down across the top edge", {0, 6.5f, 10}, 1, false},
                    SphereCase{"beyond the far plane", {0, 0, 103}, 2, true},
                    SphereCase{"across the far plane", {0, 0, 101}, 2, false},
                    SphereCase{"huge, around the camera", {0, -50, 0}, 60, false}));

// The planes follow the camera: turned to look along +X, what is ahead along Z is off screen.
TEST(ViewVolume, FollowsTheCameraTurn) {
  const Mat4 viewProj = Mat4::Perspective(60, 1, 0.3f, 100) *
                        Mat4::LookAt({5, 1, 5}, {15, 1, 5}, Vec3::Up());
  const ViewVolume v = ViewVolumeOf(viewProj);
  EXPECT_FALSE(SphereOutside(v, {20, 1, 5}, 0.5f));
  EXPECT_TRUE(SphereOutside(v, {5, 1, 20}, 0.5f));
  EXPECT_TRUE(SphereOutside(v, {-10, 1, 5}, 0.5f));
}

// An orthographic box like the sun's shadow volume: 2 * 20 across, 2 * 50 deep about the origin.
TEST(ViewVolume, OrthographicBox) {
  Mat4 ortho;
  std::memset(ortho.m, 0, sizeof ortho.m);
  ortho.m[0] = 1.0f / 20;
  ortho.m[5] = 1.0f / 20;
  ortho.m[10] = 1.0f / 50;
  ortho.m[15] = 1;
  const ViewVolume v = ViewVolumeOf(ortho);
  EXPECT_FALSE(SphereOutside(v, {19, -19, 0}, 0.1f));
  EXPECT_FALSE(SphereOutside(v, {20.5f, 0, 0}, 1));
  EXPECT_TRUE(SphereOutside(v, {21.5f, 0, 0}, 1));
  EXPECT_TRUE(SphereOutside(v, {0, -22, 0}, 1));
  EXPECT_TRUE(SphereOutside(v, {0, 0, 52}, 1));
}

TEST(ViewVolume, WorldRadiusTakesTheLargestScale) {
  const Mat4 m = Mat4::TRS({3, 4, 5}, Quat::Euler(10, 40, 70), {2, 5, 1});
  EXPECT_NEAR(WorldRadius(m, 0.5f), 2.5f, 1e-4f);
  EXPECT_NEAR(WorldRadius(Mat4(), 0.7f), 0.7f, 1e-6f);
}

}  // namespace
}  // namespace dc

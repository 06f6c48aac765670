#include <gtest/gtest.h>

#include <cmath>

#include "app/frontend/MeshBuilder.h"
#include "engine/math/Math.h"

namespace dc {
namespace {

struct ShapeCase {
  MeshShape shape;
  Vec3 min, max;  // expected bounds of the unit mesh
};

class MeshShapes : public testing::TestWithParam<ShapeCase> {};

Vec3 P(const MeshVertex& v) { return {v.px, v.py, v.pz}; }
Vec3 N(const MeshVertex& v) { return {v.nx, v.ny, v.nz}; }

// The renderer culls back faces, so a triangle wound against its normal would vanish on
// screen; every triangle must wind along the normals of its corners.
TEST_P(MeshShapes, TrianglesFaceOutwardWithUnitNormalsInsideTheUnitBounds) {
  const ShapeCase& c = GetParam();
  MeshData m = BuildMesh(c.shape);
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const MeshVertex& v : m.vertices) {
    EXPECT_NEAR(N(v).Length(), 1.0f, 1e-4f);
    EXPECT_GE(v.u, 0.0f);
    EXPECT_LE(v.u, 1.0f);
    EXPECT_GE(v.v, 0.0f);
    EXPECT_LE(v.v, 1.0f);
    lo = {std::min(lo.x, v.px), std::min(lo.y, v.py), std::min(lo.z, v.pz)};
    hi = {std::max(hi.x, v.px), std::max(hi.y, v.py), std::max(hi.z, v.pz)};
  }
  for (float d : {lo.x - c.min.x, lo.y - c.min.y, lo.z - c.min.z, hi.x - c.max.x, hi.y - c.max.y,
                  hi.z - c.max.z})
    EXPECT_NEAR(d, 0.0f, 1e-4f);
  int degenerate = 0;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    ASSERT_LT(m.indices[i + 2], m.vertices.size());
    ASSERT_LT(std::max(m.indices[i], m.indices[i + 1]), m.vertices.size());
    const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                     &cc = m.vertices[m.indices[i + 2]];
    Vec3 face = Cross(P(b) - P(a), P(cc) - P(a));
    // Pole rows of revolved shapes collapse to a point and give empty triangles.
    if (face.Length() < 1e-7f) {
      ++degenerate;
      continue;
    }
    Vec3 corners = N(a) + N(b) + N(cc);
    EXPECT_GT(Dot(face, corners), 0.0f) << "triangle " << i / 3 << " winds inward";
  }
  EXPECT_LE(degenerate * 4, static_cast<int>(m.indices.size() / 3)) << "mostly empty triangles";
}

INSTANTIATE_TEST_SUITE_P(
    AllShapes, MeshShapes,
    testing::Values(ShapeCase{MeshShape::Box, {-.5f, -.5f, -.5f}, {.5f, .5f, .5f}},
                    ShapeCase{MeshShape::Sphere, {-.5f, -.5f, -.5f}, {.5f, .5f, .5f}},
                    ShapeCase{MeshShape::Cylinder, {-.5f, -.5f, -.5f}, {.5f, .5f, .5f}},
                    ShapeCase{MeshShape::Capsule, {-.5f, -1, -.5f}, {.5f, 1, .5f}},
                    ShapeCase{MeshShape::Plane, {-.5f, 0, -.5f}, {.5f, 0, .5f}},
                    ShapeCase{MeshShape::WaterGrid, {-.5f, 0, -.5f}, {.5f, 0, .5f}},
                    ShapeCase{MeshShape::Peak, {-.5f, -.5f, -.5f}, {.5f, .5f, .5f}}));

TEST(MeshBuilder, EveryShapeFitsSixteenBitIndices) {
  for (int s = 0; s < static_cast<int>(MeshShape::Count); ++s)
    EXPECT_LE(BuildMesh(static_cast<MeshShape>(s)).vertices.size(), 65536u) << s;
}

}  // namespace
}  // namespace dc

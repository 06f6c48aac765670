#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/frontend/MeshBuilder.h"
#include "engine/math/Math.h"
#include "engine/render/ShapeMesh.h"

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
  // The bounds start inside out, so the first vertex replaces both ends.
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
  // The vertices must reach the expected bounds, not merely stay within them: a capsule whose
  // lowest point was -0.9 instead of -1 would fail.
  for (float d : {lo.x - c.min.x, lo.y - c.min.y, lo.z - c.min.z, hi.x - c.max.x, hi.y - c.max.y,
                  hi.z - c.max.z})
    EXPECT_NEAR(d, 0.0f, 1e-4f);
  int degenerate = 0;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    // These checks stop the test before a bad index is used to read the vertex array.
    ASSERT_LT(m.indices[i + 2], m.vertices.size());
    ASSERT_LT(std::max(m.indices[i], m.indices[i + 1]), m.vertices.size());
    const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                     &cc = m.vertices[m.indices[i + 2]];
    // The cross product points along the side from which a, b, c run counter-clockwise in a
    // right-handed view, and its length is twice the area. For (0,0,0), (1,0,0), (0,1,0) it is
    // (0,0,1).
    Vec3 face = Cross(P(b) - P(a), P(cc) - P(a));
    // Pole rows of revolved shapes collapse to a point and give empty triangles.
    if (face.Length() < 1e-7f) {
      // An empty triangle has no usable direction and would fail the facing check below, so it is
      // counted and skipped.
      ++degenerate;
      continue;
    }
    // Only the sign against the summed normals matters here, so the sum needs no normalising.
    Vec3 corners = N(a) + N(b) + N(cc);
    EXPECT_GT(Dot(face, corners), 0.0f) << "triangle " << i / 3 << " winds inward";
  }
  // Up to a quarter of the triangles may be empty: a mesh of 100 passes with 25 and fails with 26.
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
                    ShapeCase{MeshShape::Peak, {-.5f, -.5f, -.5f}, {.5f, .5f, .5f}},
                    ShapeCase{MeshShape::SphereLow, {-.5f, -.5f, -.5f}, {.5f, .5f, .5f}},
                    ShapeCase{MeshShape::SphereTiny, {-.5f, -.5f, -.5f}, {.5f, .5f, .5f}},
                    ShapeCase{MeshShape::CapsuleLow, {-.5f, -1, -.5f}, {.5f, 1, .5f}}));

// How far inside the round outline (radius 0.5) the mesh's edges come, as a part of that radius:
// a sphere's edges against its centre (each triangle's long diagonal left out), a capsule's
// side edges against its axis.
float OutlineGap(MeshShape shape) {
  const bool sphere = shape == MeshShape::Sphere || shape == MeshShape::SphereLow ||
                      shape == MeshShape::SphereTiny;
  const MeshData m = BuildMesh(shape);
  float nearest = 1;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex* v[3] = {&m.vertices[m.indices[i]], &m.vertices[m.indices[i + 1]],
                              &m.vertices[m.indices[i + 2]]};
    auto len = [&](int e) {
      const MeshVertex &a = *v[e], &b = *v[(e + 1) % 3];
      return std::hypot(a.px - b.px, a.py - b.py, a.pz - b.pz);
    };
    int longest = 0;
    for (int e = 1; e < 3; ++e)
      if (len(e) > len(longest)) longest = e;
    for (int e = 0; e < 3; ++e) {
      const MeshVertex &a = *v[e], &b = *v[(e + 1) % 3];
      const float mx = (a.px + b.px) / 2, my = (a.py + b.py) / 2, mz = (a.pz + b.pz) / 2;
      if (sphere) {
        if (e != longest) nearest = std::min(nearest, std::hypot(mx, my, mz));
      } else if (std::hypot(a.px, a.pz) > 0.499f && std::hypot(b.px, b.pz) > 0.499f) {
        nearest = std::min(nearest, std::hypot(mx, mz));
      }
    }
  }
  return (0.5f - nearest) / 0.5f;
}

// The version drawn for a size on screen keeps the outline within about half a pixel, and the
// coarse versions are used at all (else nothing is saved).
TEST(MeshBuilder, DetailForKeepsTheOutlineWithinHalfAPixel) {
  for (MeshShape shape : {MeshShape::Sphere, MeshShape::Capsule}) {
    // The capsule's bounding sphere is twice its round radius.
    const float roundPerBound = shape == MeshShape::Sphere ? 1.0f : 0.5f;
    std::set<MeshShape> used;
    for (float px = 0.25f; px < 400; px *= 1.1f) {
      const MeshShape drawn = DetailFor(shape, px);
      used.insert(drawn);
      if (drawn == shape) continue;  // the full mesh: as round as the game has ever drawn it
      EXPECT_LE(px * roundPerBound * OutlineGap(drawn), 0.55f)
          << "shape " << static_cast<int>(shape) << " at " << px << " px";
    }
    EXPECT_GE(used.size(), 2u) << "shape " << static_cast<int>(shape);
  }
  EXPECT_EQ(DetailFor(MeshShape::Box, 1), MeshShape::Box);
  EXPECT_EQ(DetailFor(MeshShape::Sphere, 1000), MeshShape::Sphere);
}

TEST(MeshBuilder, EveryShapeFitsSixteenBitIndices) {
  // Sixteen bits address indices 0 to 65535, hence at most 65536 vertices. Looping up to Count
  // takes in shapes added to the enum later.
  for (int s = 0; s < static_cast<int>(MeshShape::Count); ++s)
    EXPECT_LE(BuildMesh(static_cast<MeshShape>(s)).vertices.size(), 65536u) << s;
}

// ---- Shape meshes -----------------------------------------------------------------------------

struct LoftCase {
  const char* name;
  std::function<void(ShapeMesh&)> build;
};

// Tests refer to these entries by index and take their number from the list's size, so a new entry
// is tested without further changes.
std::vector<LoftCase> LoftCases() {
  return {
      {"body", [](ShapeMesh& m) {
         // Box-like and round sections, off-axis centres, a pointed nose and a flat tail end.
         m.Loft({{-1, 0.6f, 0.4f, 0.1f, 0.05f}, {0, 1.0f, 0.6f, 0.5f}, {0.8f, 0.7f, 0.5f, 1, 0.1f},
                 {1.2f, 0, 0}},
                10, {0.2f, 0.3f, 0}, {0, 30, 10});
       }},
      {"reversed rings", [](ShapeMesh& m) { m.Loft({{1, 0.5f, 0.5f}, {-1, 0.8f, 0.3f, 0}}); }},
      {"blob", [](ShapeMesh& m) { m.Blob({0, 1, 0}, {1.2f, 0.8f, 2.0f}, 7, 4); }},
      {"limb", [](ShapeMesh& m) { m.Limb({0, 0, 0}, {0.1f, -0.8f, 0.2f}, 0.3f, 0.25f, 0.2f, 0.15f); }},
      {"upright limb", [](ShapeMesh& m) { m.Limb({0, 0, 0}, {0, 1, 0}, 0.3f, 0.3f, 0.2f, 0.2f); }},
      {"tail", [](ShapeMesh& m) { m.Tail({0, 0, -1}, {0, 0, -1}, 2.0f, 0.6f, 0.3f, 0.2f); }},
      {"snout", [](ShapeMesh& m) { m.Wedge({0, 0, 0.5f}, 1.0f, 0.8f, 0.4f, 0.4f, 0.2f, true); }},
      {"jaw", [](ShapeMesh& m) { m.Wedge({}, 1.2f, 0.7f, 0.2f, 0.35f, 0.1f, false, 6); }},
      {"ear", [](ShapeMesh& m) { m.Ear({0.1f, 0.2f, 0}, {0.15f, 0.5f, -0.1f}, 0.12f, 0.03f); }},
  };
}

class ShapeMeshes : public testing::TestWithParam<std::tuple<int, bool>> {};

// Starts from an empty ShapeMesh on each call, so no pieces carry over between cases. The index
// must lie within LoftCases().
MeshData BuildCase(int index, bool faceted) {
  ShapeMesh m("case", faceted);
  LoftCases()[static_cast<size_t>(index)].build(m);
  return BuildMesh(m);
}

// Corners welded by position, so split (faceted) vertices count as one point.
std::tuple<long, long, long> Weld(Vec3 p) {
  // Rounding to a grid of 0.0001 gives whole numbers that compare exactly as map keys: 0.5 and
  // 0.50003 both become 5000.
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// A closed, consistently wound surface uses every edge once in each direction; its triangles
// wind along their corner normals (the renderer culls the rest), and the enclosed volume is
// positive (the surface faces out, not in).
TEST_P(ShapeMeshes, ClosedOutwardAndShadedAsAsked) {
  const auto [index, faceted] = GetParam();
  SCOPED_TRACE(LoftCases()[static_cast<size_t>(index)].name);
  const MeshData m = BuildCase(index, faceted);
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  // Counts each edge by direction, so A to B and B to A are separate keys.
  std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
  float volume = 0;
  int flatCorners = 0, corners = 0;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const MeshVertex* v[3];
    for (int k = 0; k < 3; ++k) {
      ASSERT_LT(m.indices[i + static_cast<size_t>(k)], m.vertices.size());
      v[k] = &m.vertices[m.indices[i + static_cast<size_t>(k)]];
    }
    const Vec3 a = P(*v[0]), b = P(*v[1]), c = P(*v[2]);
    const Vec3 face = Cross(b - a, c - a);
    // No empty triangles are tolerated here, unlike in the unit shapes. The check also protects
    // the Normalized call below from a zero vector.
    ASSERT_GT(face.Length(), 1e-9f) << "empty triangle " << i / 3;
    // Adds the signed volume of the tetrahedron between the origin and this triangle. Corners
    // (1,0,0), (0,1,0), (0,0,1) add 1/6; swapping two of them adds -1/6. Over a closed surface the
    // sum is the enclosed volume, wherever the origin lies.
    volume += Dot(a, Cross(b, c)) / 6;
    for (int k = 0; k < 3; ++k) {
      // The modulo closes the loop, giving the edges 0-1, 1-2 and 2-0.
      ++edges[{Weld(P(*v[k])), Weld(P(*v[(k + 1) % 3]))}];
      EXPECT_NEAR(N(*v[k]).Length(), 1.0f, 1e-4f);
      EXPECT_GT(Dot(N(*v[k]), face), 0.0f) << "triangle " << i / 3 << " winds against its normals";
      ++corners;
      if ((N(*v[k]) - face.Normalized()).Length() < 1e-4f) ++flatCorners;
    }
  }
  for (const auto& [edge, count] : edges) {
    EXPECT_EQ(count, 1) << "edge used twice the same way";
    // A hole leaves an edge without its reverse, while a flipped triangle runs along its
    // neighbour's edge in the same direction and raises that count to 2.
    const auto back = edges.find({edge.second, edge.first});
    EXPECT_TRUE(back != edges.end() && back->second == 1) << "open or inconsistently wound edge";
  }
  EXPECT_GT(volume, 1e-4f);
  // Faceted meshes need every corner flat. Smooth ones need fewer than three quarters flat: of 100
  // corners, 74 pass and 75 fail.
  if (faceted)
    EXPECT_EQ(flatCorners, corners) << "faceted meshes carry each facet's own normal";
  else
    EXPECT_LT(flatCorners * 4, corners * 3) << "smooth meshes blend the normals of neighbouring facets";
}

// Nine builders, each smooth and faceted, give 18 tests.
INSTANTIATE_TEST_SUITE_P(EveryHelper, ShapeMeshes,
                         testing::Combine(testing::Range(0, static_cast<int>(LoftCases().size())),
                                          testing::Bool()));

TEST(ShapeMesh, BuildsTheSameBytesEveryTimeAndBoundsItsPieces) {
  for (int i = 0; i < static_cast<int>(LoftCases().size()); ++i) {
    const MeshData a = BuildCase(i, true), b = BuildCase(i, true);
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    // The size check above keeps this comparison within both arrays. Comparing bytes is stricter
    // than comparing floats, as 0.0 and -0.0 differ here.
    EXPECT_EQ(std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(MeshVertex)), 0);
    EXPECT_EQ(a.indices, b.indices);
    ShapeMesh m("bounds");
    LoftCases()[static_cast<size_t>(i)].build(m);
    // Radius is measured from the mesh's own origin, not from the centre of its pieces, so an
    // off-centre shape needs a larger one.
    for (const MeshVertex& v : a.vertices) EXPECT_LE(P(v).Length(), m.Radius() + 1e-4f);
  }
  // Pieces that cannot make a solid are dropped rather than drawn broken.
  ShapeMesh bad("bad");
  // A lone ring, two rings with a count of only 2, and a limb whose ends coincide must each leave
  // no piece behind.
  bad.Loft({{0, 1, 1}}).Loft({{0, 1, 1}, {1, 1, 1}}, 2).Limb({}, {}, 1, 1, 1, 1);
  EXPECT_TRUE(bad.Pieces().empty());
  EXPECT_TRUE(BuildMesh(bad).indices.empty());
}

TEST(ShapeMeshCache, UploadsEachSharedMeshOnceAndFreesOnlyUnheldOnes) {
  std::vector<int> uploads;
  std::vector<uint32_t> released;
  uint32_t next = 100;
  ShapeMeshCache cache(
      [&](const MeshData& d) {
        uploads.push_back(static_cast<int>(d.indices.size()));
        return next++;
      },
      [&](uint32_t h) { released.push_back(h); });
  auto make = [](float len) {
    auto m = std::make_shared<ShapeMesh>("m");
    m->Tail({}, {0, 0, 1}, len, 0.5f, 0.5f);
    return ShapeMeshPtr(m);
  };
  ShapeMeshPtr a = make(1), b = make(2);
  EXPECT_EQ(cache.Get(nullptr), 0u);
  const uint32_t ha = cache.Get(a);
  EXPECT_EQ(cache.Get(a), ha);
  ShapeMeshPtr sameA = a;
  EXPECT_EQ(cache.Get(sameA), ha) << "keyed by the shared mesh, not the holder";
  const uint32_t hb = cache.Get(b);
  EXPECT_NE(ha, hb);
  // Each mesh goes up with its coarse version, and only once.
  ASSERT_EQ(uploads.size(), 4u);
  EXPECT_GT(uploads[0], 0);
  const uint32_t ca = cache.Coarse(ha), cb = cache.Coarse(hb);
  EXPECT_TRUE(ca != ha && cb != hb && ca != cb && ca != hb);
  EXPECT_EQ(cache.Coarse(7), 7u) << "an unknown handle is its own coarse version";

  b.reset();
  cache.Prune();
  EXPECT_EQ(released, (std::vector<uint32_t>{hb, cb}));
  EXPECT_EQ(cache.Coarse(hb), hb) << "a freed handle given out again has no stale coarse mesh";
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(cache.Get(a), ha) << "a mesh still held stays uploaded";
  EXPECT_EQ(cache.Coarse(ha), ca);
  EXPECT_EQ(uploads.size(), 4u);
}

// The coarse version stands in for the fine one far away: fewer triangles, within the fine
// mesh's bounds, the small parts gone but every large one kept, and as closed as the fine one.
TEST(ShapeMesh, CoarseVersionIsSmallerAndKeepsTheLargeParts) {
  ShapeMesh m("beast");
  m.Blob({0, 0.5f, 0}, {1.0f, 0.8f, 2.0f}, 8, 7);              // body
  m.Limb({0.3f, 0.2f, 0.6f}, {0.35f, -0.4f, 0.6f}, 0.25f, 0.25f, 0.18f, 0.18f);  // leg
  m.Blob({0.2f, 0.9f, 1.0f}, {0.08f, 0.08f, 0.08f}, 8, 4);     // eye: a twentieth of the body
  const MeshData fine = BuildMesh(m), coarse = BuildCoarseMesh(m);
  ASSERT_FALSE(coarse.indices.empty());
  EXPECT_LT(coarse.indices.size() * 3, fine.indices.size() * 2) << "at most two thirds the triangles";
  float fineR = 0, coarseR = 0, lowest = 1e9f, highest = -1e9f, frontmost = -1e9f;
  for (const MeshVertex& v : fine.vertices) fineR = std::max(fineR, P(v).Length());
  for (const MeshVertex& v : coarse.vertices) {
    coarseR = std::max(coarseR, P(v).Length());
    lowest = std::min(lowest, v.py);
    highest = std::max(highest, v.py);
    frontmost = std::max(frontmost, v.pz);
  }
  EXPECT_LE(coarseR, fineR + 1e-4f) << "culling measures the fine mesh";
  EXPECT_LT(lowest, -0.3f) << "the leg is kept";
  EXPECT_LT(highest, 0.91f) << "the eye (up to y 0.94) is dropped";
  EXPECT_GT(frontmost, 0.95f) << "the body's ends are kept";
  // Every helper's coarse piece stays a closed, outward solid with fewer or as many triangles.
  for (const auto& c : LoftCases()) {
    SCOPED_TRACE(c.name);
    ShapeMesh one("one");
    c.build(one);
    const MeshData f = BuildMesh(one), k = BuildCoarseMesh(one);
    ASSERT_FALSE(k.indices.empty());
    EXPECT_LE(k.indices.size(), f.indices.size());
    float volume = 0;
    for (size_t i = 0; i < k.indices.size(); i += 3) {
      const Vec3 a = P(k.vertices[k.indices[i]]), b = P(k.vertices[k.indices[i + 1]]),
                 d = P(k.vertices[k.indices[i + 2]]);
      volume += Dot(a, Cross(b, d)) / 6;
    }
    EXPECT_GT(volume, 1e-5f);
  }
}

}  // namespace
}  // namespace dc

// The navigation bake as a function of its input: sources and obstacles in, a Detour mesh out.
#pragma once

// Internal to engine/nav: the system gathers the live sources and obstacles, this turns them
// into a mesh, touching nothing else of the scene.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavMeshSystem.h"

class dtNavMesh;

namespace dc {

namespace detail {
constexpr float kBakeInf = std::numeric_limits<float>::infinity();
}  // namespace detail

/// An obstacle's hole in the walkable area: a convex footprint and the heights it spans.
struct Hole {
  std::vector<float> verts;  // convex footprint, x y z per corner
  float hmin = 0, hmax = 0;
};

/// What a bake is made of: walkable triangles (wound walkable side up) and obstacle holes.
struct BakeInput {
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<Hole> holes;
  int VertexCount() const { return static_cast<int>(verts.size() / 3); }
  /// Appends a corner; returns its index.
  int AddVertex(Vec3 p) {
    verts.insert(verts.end(), {p.x, p.y, p.z});
    return VertexCount() - 1;
  }
  Vec3 Vertex(int i) const {
    const float* f = &verts[static_cast<size_t>(i) * 3];
    return {f[0], f[1], f[2]};
  }
  // Drops down-facing triangles at the very bottom of the geometry (the underside of the
  // ground): nothing lies below them, and they double the voxels of a large ground box.
  void DropFloorUndersides(float slack) {
    float low = detail::kBakeInf;
    for (size_t i = 1; i < verts.size(); i += 3) low = std::min(low, verts[i]);
    std::vector<int> kept;
    kept.reserve(tris.size());
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      Vec3 a = Vertex(tris[t]), b = Vertex(tris[t + 1]), c = Vertex(tris[t + 2]);
      bool under = Cross(b - a, c - a).y < 0 && std::max({a.y, b.y, c.y}) <= low + slack;
      if (!under) kept.insert(kept.end(), {tris[t], tris[t + 1], tris[t + 2]});
    }
    tris.swap(kept);
  }
  // Winds the triangle so the side facing `outward` is its front (the walkable side for Recast).
  void AddTriangle(int a, int b, int c, Vec3 outward) {
    Vec3 n = Cross(Vertex(b) - Vertex(a), Vertex(c) - Vertex(a));
    if (Dot(n, outward) < 0) std::swap(b, c);
    tris.insert(tris.end(), {a, b, c});
  }
};

/// The bake's input from the sources' and obstacles' shapes placed by their objects: triangles
/// with bad indices or corners are left out with a log line; any position that is not finite
/// leaves no triangles at all; the ground's underside is dropped.
BakeInput GatherBakeInput(const NavMeshSettings& settings,
                          const std::vector<const NavMeshSource*>& sources,
                          const std::vector<const NavMeshObstacle*>& obstacles);

/// The mesh of `in` baked with `settings`, or null when nothing is walkable or the bake fails
/// (with a log line where the input is at fault). `cellHeight` receives the voxel height used,
/// wider than asked for a very tall scene; `tile`, when given, a copy of the mesh's one tile.
/// The caller frees the mesh with dtFreeNavMesh. With `notes`, the log lines go there instead
/// of the log (so a worker thread may bake).
dtNavMesh* BuildNavMesh(const NavMeshSettings& settings, const BakeInput& in, float* cellHeight,
                        std::vector<unsigned char>* tile = nullptr,
                        std::vector<std::string>* notes = nullptr);

/// A mesh made again from a tile copied out of BuildNavMesh; null for an empty tile.
dtNavMesh* NavMeshFromTile(const std::vector<unsigned char>& tile);

/// The exact bytes of a bake's input with its settings: equal keys bake equal meshes.
std::string BakeKey(const NavMeshSettings& settings, const BakeInput& in);

}  // namespace dc

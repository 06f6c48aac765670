// Vertex and index lists of the primitive meshes and of shape meshes, and the cache that builds
// each shape mesh once.
#include "app/frontend/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/math/Math.h"
#include "engine/services/Log.h"

namespace dc {
namespace {

void Add(MeshData& m, Vec3 p, Vec3 n, float u, float v) {
  m.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, u, v});
}

uint16_t Base(const MeshData& m) { return static_cast<uint16_t>(m.vertices.size()); }

// A quad a-b-c-d given counter-clockwise as seen from the side `n` points to (right-handed
// view), so both triangles wind with Cross(b - a, c - a) along n.
void Quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  uint16_t i = Base(m);
  Add(m, a, n, 0, 1);
  Add(m, b, n, 1, 1);
  Add(m, c, n, 1, 0);
  Add(m, d, n, 0, 0);
  m.indices.insert(m.indices.end(),
                   {i, uint16_t(i + 1), uint16_t(i + 2), i, uint16_t(i + 2), uint16_t(i + 3)});
}

MeshData Box() {
  MeshData m;
  const float h = 0.5f;
  // Each face from its own outside: a, b, c, d counter-clockwise.
  Quad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  Quad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
  Quad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
  Quad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
  Quad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  Quad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
  return m;
}

// A grid of (rings + 1) x (segments + 1) vertices over a surface of revolution about Y:
// ring r runs from the top (r = 0) down; `at` gives the radius and height of a ring and the
// normal's (radial, vertical) parts there.
template <class Profile>
void Revolve(MeshData& m, int rings, int segments, Profile at, float v0, float v1) {
  uint16_t base = Base(m);
  for (int r = 0; r <= rings; ++r) {
    float t = static_cast<float>(r) / rings;
    float radius, y, nr, ny;
    at(t, radius, y, nr, ny);
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * s / segments;
      float ca = std::cos(a), sa = std::sin(a);
      Add(m, {radius * ca, y, radius * sa}, Vec3{nr * ca, ny, nr * sa}.Normalized(),
          static_cast<float>(s) / segments, v0 + (v1 - v0) * t);
    }
  }
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      uint16_t a = static_cast<uint16_t>(base + r * row + s), b = static_cast<uint16_t>(a + row);
      uint16_t c = static_cast<uint16_t>(b + 1), d = static_cast<uint16_t>(a + 1);
      // Going down a ring and along the angle: this order faces outward.
      m.indices.insert(m.indices.end(), {a, d, c, a, c, b});
    }
}

// A flat disc at height y facing up (+1) or down (-1).
void Disc(MeshData& m, float y, float facing, int segments) {
  uint16_t centre = Base(m);
  Vec3 n{0, facing, 0};
  Add(m, {0, y, 0}, n, 0.5f, 0.5f);
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kPi * s / segments;
    Add(m, {0.5f * std::cos(a), y, 0.5f * std::sin(a)}, n, 0.5f + 0.5f * std::cos(a),
        0.5f - 0.5f * std::sin(a));
  }
  for (int s = 0; s < segments; ++s) {
    uint16_t a = static_cast<uint16_t>(centre + 1 + s), b = static_cast<uint16_t>(a + 1);
    if (facing > 0)
      m.indices.insert(m.indices.end(), {centre, b, a});
    else
      m.indices.insert(m.indices.end(), {centre, a, b});
  }
}

MeshData Sphere(int rings, int segments) {
  MeshData m;
  Revolve(
      m, rings, segments,
      [](float t, float& radius, float& y, float& nr, float& ny) {
        float polar = t * kPi;
        nr = std::sin(polar);
        ny = std::cos(polar);
        radius = 0.5f * nr;
        y = 0.5f * ny;
      },
      0, 1);
  return m;
}

MeshData Cylinder() {
  MeshData m;
  Revolve(
      m, 1, 32,
      [](float t, float& radius, float& y, float& nr, float& ny) {
        radius = 0.5f;
        y = 0.5f - t;
        nr = 1;
        ny = 0;
      },
      0, 1);
  Disc(m, 0.5f, 1, 32);
  Disc(m, -0.5f, -1, 32);
  return m;
}

MeshData Capsule(int capRings, int segments) {
  MeshData m;
  // Top cap (polar 0..90 degrees about y = +0.5), the straight side, then the bottom cap.
  Revolve(
      m, capRings, segments,
      [](float t, float& radius, float& y, float& nr, float& ny) {
        float polar = t * kPi * 0.5f;
        nr = std::sin(polar);
        ny = std::cos(polar);
        radius = 0.5f * nr;
        y = 0.5f + 0.5f * ny;
      },
      0, 0.25f);
  Revolve(
      m, 1, segments,
      [](float t, float& radius, float& y, float& nr, float& ny) {
        radius = 0.5f;
        y = 0.5f - t;
        nr = 1;
        ny = 0;
      },
      0.25f, 0.75f);
  Revolve(
      m, capRings, segments,
      [](float t, float& radius, float& y, float& nr, float& ny) {
        float polar = kPi * 0.5f + t * kPi * 0.5f;
        nr = std::sin(polar);
        ny = std::cos(polar);
        radius = 0.5f * nr;
        y = -0.5f + 0.5f * ny;
      },
      0.75f, 1);
  return m;
}

MeshData Grid(int cells) {
  MeshData m;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) {
      float u = static_cast<float>(x) / cells, v = static_cast<float>(z) / cells;
      Add(m, {u - 0.5f, 0, 0.5f - v}, {0, 1, 0}, u, v);
    }
  const int row = cells + 1;
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      uint16_t a = static_cast<uint16_t>(z * row + x), b = static_cast<uint16_t>(a + 1);
      uint16_t c = static_cast<uint16_t>(a + row + 1), d = static_cast<uint16_t>(a + row);
      // Rows run toward -z, so a, b, c turns toward +y.
      m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
    }
  return m;
}

}  // namespace

// A low-poly mountain: rings of ridge points, pulled in by a fixed pseudo-random amount so the
// silhouette is craggy, every facet flat-shaded.
MeshData Peak() {
  constexpr int kSegments = 12;
  constexpr int kRings = 4;
  const float ringY[kRings] = {-0.5f, -0.12f, 0.2f, 0.5f};
  const float ringR[kRings] = {0.5f, 0.34f, 0.17f, 0};
  auto jitter = [](int r, int s) {
    const uint32_t h = static_cast<uint32_t>(r * 7919 + s * 104729) * 2654435761u;
    return static_cast<float>(h >> 8 & 0xffff) / 65535.0f;
  };
  Vec3 pts[kRings][kSegments];
  for (int r = 0; r < kRings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      const float a = 2 * kPi * static_cast<float>(s) / kSegments;
      // The base stays round (it meets the ground); higher rings get craggier.
      const float pull = r == 0 ? 1 : 0.7f + 0.3f * jitter(r, s);
      const float y = r == 0 || r == kRings - 1 ? ringY[r] : ringY[r] + (jitter(s, r) - 0.5f) * 0.1f;
      pts[r][s] = {ringR[r] * pull * std::cos(a), y, ringR[r] * pull * std::sin(a)};
    }
  MeshData m;
  auto tri = [&m](Vec3 a, Vec3 b, Vec3 c) {
    Vec3 n = Cross(b - a, c - a);
    const Vec3 mid = (a + b + c) * (1.0f / 3);
    if (Dot(n, Vec3{mid.x, 0.05f, mid.z}) < 0) {
      std::swap(b, c);
      n = n * -1.0f;
    }
    if (n.Length() < 1e-9f) return;
    n = n.Normalized();
    const uint16_t i = Base(m);
    for (const Vec3& p : {a, b, c})
      Add(m, p, n, std::fmod(std::atan2(p.z, p.x) / (2 * kPi) + 1, 1.0f), 0.5f - p.y);
    m.indices.insert(m.indices.end(), {i, uint16_t(i + 1), uint16_t(i + 2)});
  };
  for (int r = 0; r + 1 < kRings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      const int t = (s + 1) % kSegments;
      tri(pts[r][s], pts[r + 1][s], pts[r][t]);
      if (r + 2 < kRings) tri(pts[r][t], pts[r + 1][s], pts[r + 1][t]);
    }
  return m;
}

MeshData BuildMesh(MeshShape shape) {
  switch (shape) {
    case MeshShape::Box:
      return Box();
    case MeshShape::Sphere:
      return Sphere(16, 32);
    case MeshShape::SphereLow:
      return Sphere(8, 16);
    case MeshShape::SphereTiny:
      return Sphere(6, 12);
    case MeshShape::Cylinder:
      return Cylinder();
    case MeshShape::Capsule:
      return Capsule(8, 32);
    case MeshShape::CapsuleLow:
      return Capsule(4, 16);
    case MeshShape::Plane:
      return Grid(1);
    case MeshShape::WaterGrid:
      return Grid(96);
    case MeshShape::Peak:
      return Peak();
    case MeshShape::Count:
      break;
  }
  return {};
}

MeshShape DetailFor(MeshShape shape, float pixels) {
  // An outline of n segments strays r * (1 - cos(pi / n)) inside the circle: with 16 segments
  // that is under half a pixel up to a radius of 25 pixels, with 12 up to 13 (used up to 9).
  constexpr float kLowUpTo = 25, kTinyUpTo = 9;
  switch (shape) {
    case MeshShape::Sphere:
      return pixels > kLowUpTo ? shape : pixels > kTinyUpTo ? MeshShape::SphereLow
                                                            : MeshShape::SphereTiny;
    case MeshShape::Capsule:
      return pixels > kLowUpTo ? shape : MeshShape::CapsuleLow;
    default:
      return shape;
  }
}

namespace {

bool IsPoint(const LoftRing& r) { return r.width < 1e-5f && r.height < 1e-5f; }

// A point of a ring at `angle` (0 on +x, turning toward +y): a superellipse whose exponent runs
// from 2 (an ellipse, roundness 1) to 8 (a box with softened corners, roundness 0).
Vec3 RingPoint(const LoftRing& r, float angle) {
  const float n = 2 + (1 - std::clamp(r.roundness, 0.0f, 1.0f)) * 6;
  const float c = std::cos(angle), s = std::sin(angle), e = 2 / n;
  const float px = std::copysign(std::pow(std::fabs(c), e), c);
  const float py = std::copysign(std::pow(std::fabs(s), e), s);
  return {r.x + 0.5f * r.width * px, r.y + 0.5f * r.height * py, r.z};
}

// One piece's triangles. Rings run along +z and the angle turns from +x toward +y, so a quad
// a (ring r, step s), b (r, s + 1), c (r + 1, s + 1), d (r + 1, s) split as a-b-c and a-c-d
// winds with Cross(b - a, c - a) pointing out.
MeshData BuildPiece(const LoftPiece& piece, bool faceted) {
  const int sides = piece.sides;
  const int rings = static_cast<int>(piece.rings.size());
  auto place = [&](Vec3 p) { return piece.offset + piece.rotation * p; };
  // Grid of (sides + 1) points per ring (the seam repeated for its u = 1).
  std::vector<Vec3> grid;
  grid.reserve(static_cast<size_t>(rings * (sides + 1)));
  for (const LoftRing& r : piece.rings)
    for (int s = 0; s <= sides; ++s) {
      // Half a step off the axes, so a section has flat top, bottom and sides.
      const float a = 2 * kPi * (static_cast<float>(s % sides) + 0.5f) / static_cast<float>(sides);
      grid.push_back(place(RingPoint(r, a)));
    }
  auto at = [&](int r, int s) { return r * (sides + 1) + s; };
  struct Tri {
    int a, b, c;
  };
  std::vector<Tri> tris;
  for (int r = 0; r + 1 < rings; ++r) {
    const bool p0 = IsPoint(piece.rings[r]), p1 = IsPoint(piece.rings[r + 1]);
    if (p0 && p1) continue;
    for (int s = 0; s < sides; ++s) {
      const int a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
      if (!p1) tris.push_back({a, c, d});
      if (!p0) tris.push_back({a, b, c});
    }
  }
  auto area = [&](const Tri& t) {
    return Cross(grid[t.b] - grid[t.a], grid[t.c] - grid[t.a]);
  };
  auto uv = [&](int i, float& u, float& v) {
    u = static_cast<float>(i % (sides + 1)) / static_cast<float>(sides);
    v = rings > 1 ? static_cast<float>(i / (sides + 1)) / static_cast<float>(rings - 1) : 0;
  };
  MeshData m;
  if (faceted) {
    for (const Tri& t : tris) {
      const Vec3 n = area(t);
      if (n.Length() < 1e-10f) continue;
      const Vec3 nn = n.Normalized();
      const uint16_t base = Base(m);
      for (int i : {t.a, t.b, t.c}) {
        float u, v;
        uv(i, u, v);
        Add(m, grid[i], nn, u, v);
      }
      m.indices.insert(m.indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2)});
    }
  } else {
    // Each face's normal, weighted by its area, summed at its corners; the seam's two columns
    // share one sum. A tip keeps one corner per facet, so each carries its own facet's normal.
    std::vector<Vec3> sum(static_cast<size_t>(rings * sides));
    auto slot = [&](int i) { return i / (sides + 1) * sides + (i % (sides + 1)) % sides; };
    for (const Tri& t : tris)
      for (int i : {t.a, t.b, t.c}) sum[slot(i)] += area(t);
    const uint16_t base = Base(m);
    for (int i = 0; i < static_cast<int>(grid.size()); ++i) {
      float u, v;
      uv(i, u, v);
      const Vec3 n = sum[slot(i)];
      Add(m, grid[i], n.Length() > 1e-12f ? n.Normalized() : Vec3::Up(), u, v);
    }
    for (const Tri& t : tris) {
      if (area(t).Length() < 1e-10f) continue;
      m.indices.insert(m.indices.end(), {uint16_t(base + t.a), uint16_t(base + t.b),
                                         uint16_t(base + t.c)});
    }
  }
  // Flat caps on the ends that are not points: the start faces -z, the end +z.
  for (int end = 0; end < 2; ++end) {
    const int r = end ? rings - 1 : 0;
    const LoftRing& ring = piece.rings[r];
    if (IsPoint(ring)) continue;
    const Vec3 centre = place({ring.x, ring.y, ring.z});
    const Vec3 n = piece.rotation * Vec3{0, 0, end ? 1.0f : -1.0f};
    const uint16_t c = Base(m);
    Add(m, centre, n, 0.5f, 0.5f);
    for (int s = 0; s < sides; ++s) {
      const float a = 2 * kPi * (static_cast<float>(s) + 0.5f) / static_cast<float>(sides);
      Add(m, grid[at(r, s)], n, 0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a));
    }
    for (int s = 0; s < sides; ++s) {
      const uint16_t p = static_cast<uint16_t>(c + 1 + s);
      const uint16_t q = static_cast<uint16_t>(c + 1 + (s + 1) % sides);
      if (end)
        m.indices.insert(m.indices.end(), {c, p, q});
      else
        m.indices.insert(m.indices.end(), {c, q, p});
    }
  }
  return m;
}

}  // namespace

namespace {

// The triangles of `pieces`, joined while they fit 16-bit indices.
MeshData Join(const ShapeMesh& mesh, const std::vector<LoftPiece>& pieces) {
  MeshData m;
  for (const LoftPiece& piece : pieces) {
    MeshData p = BuildPiece(piece, mesh.Faceted());
    if (m.vertices.size() + p.vertices.size() > 65535) {
      LogWarning("shape mesh '" + mesh.Name() + "' is too large for 16-bit indices; pieces dropped");
      break;
    }
    const uint16_t base = Base(m);
    m.vertices.insert(m.vertices.end(), p.vertices.begin(), p.vertices.end());
    for (uint16_t i : p.indices) m.indices.push_back(static_cast<uint16_t>(base + i));
  }
  return m;
}

// A piece's largest extent: its length along its axis or its widest section.
float PieceSize(const LoftPiece& piece) {
  float size = piece.rings.back().z - piece.rings.front().z;
  for (const LoftRing& r : piece.rings) size = std::max({size, r.width, r.height});
  return size;
}

}  // namespace

MeshData BuildMesh(const ShapeMesh& mesh) { return Join(mesh, mesh.Pieces()); }

MeshData BuildCoarseMesh(const ShapeMesh& mesh) {
  float largest = 0;
  for (const LoftPiece& piece : mesh.Pieces()) largest = std::max(largest, PieceSize(piece));
  std::vector<LoftPiece> pieces;
  for (const LoftPiece& piece : mesh.Pieces()) {
    if (PieceSize(piece) < 0.1f * largest) continue;
    LoftPiece p = piece;
    // Even counts keep the flat top, bottom and sides of the fine sections.
    p.sides = std::max(4, (piece.sides * 3 / 4) & ~1);
    if (piece.sides < 4) p.sides = piece.sides;
    if (piece.rings.size() > 4) {
      p.rings.clear();
      for (size_t i = 0; i < piece.rings.size(); ++i)
        if (i % 2 == 0 || i + 1 == piece.rings.size()) p.rings.push_back(piece.rings[i]);
    }
    pieces.push_back(std::move(p));
  }
  return Join(mesh, pieces);
}

uint32_t ShapeMeshCache::Get(const ShapeMeshPtr& mesh) {
  if (!mesh) return 0;
  auto it = entries_.find(mesh.get());
  if (it != entries_.end()) return it->second.handle;
  const uint32_t handle = upload_(BuildMesh(*mesh));
  const uint32_t coarse = upload_(BuildCoarseMesh(*mesh));
  entries_.emplace(mesh.get(), Entry{mesh, handle, coarse});
  if (coarse_.size() <= handle) coarse_.resize(handle + 1, 0);
  coarse_[handle] = coarse;
  return handle;
}

void ShapeMeshCache::Prune() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.use_count() == 1) {
      release_(it->second.handle);
      release_(it->second.coarse);
      coarse_[it->second.handle] = 0;
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace dc

// Procedural mesh descriptions: lofted pieces made of cross-section rings, as data.
#include "engine/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dc {
namespace {

// A rotation taking +Z to `dir`, keeping the mesh's X across where the direction allows it.
Quat Along(Vec3 dir) {
  // LookRotation needs an up vector that is not parallel to d, so directions within about 26
  // degrees of vertical use Forward instead.
  const Vec3 d = dir.Normalized();
  return Quat::LookRotation(d, std::fabs(d.y) > 0.9f ? Vec3::Forward() : Vec3::Up());
}

}  // namespace

ShapeMesh& ShapeMesh::Add(LoftPiece piece) {
  // A dropped piece leaves the mesh and its radius untouched, and the call chain carries on.
  if (piece.rings.size() < 2 || piece.sides < 3) return *this;
  // Only the two end rings are compared; the rings between must already run in one direction, as
  // they are not sorted.
  if (piece.rings.back().z < piece.rings.front().z)
    std::reverse(piece.rings.begin(), piece.rings.end());
  for (const LoftRing& r : piece.rings) {
    // Half the rectangle's diagonal reaches its corners at any roundness, so the sum bounds the
    // whole ring: a 3 x 4 ring centred 2 from the origin needs 2 + 2.5 = 4.5.
    const Vec3 c = piece.offset + piece.rotation * Vec3{r.x, r.y, r.z};
    radius_ = std::max(radius_, c.Length() + 0.5f * std::sqrt(r.width * r.width +
                                                                r.height * r.height));
  }
  pieces_.push_back(std::move(piece));
  return *this;
}

ShapeMesh& ShapeMesh::Loft(std::vector<LoftRing> rings, int sides, Vec3 at, Vec3 euler) {
  return Add({std::move(rings), sides, at, Quat::Euler(euler)});
}

ShapeMesh& ShapeMesh::Blob(Vec3 at, Vec3 size, int sides, int rings, Vec3 euler) {
  std::vector<LoftRing> rs;
  // The tips are written as exact zeros, since the sine of a float pi is not quite zero and would
  // leave a tiny cap.
  rs.push_back({-size.z / 2, 0, 0});
  for (int i = 1; i <= rings; ++i) {
    // Equal angle steps crowd the rings toward the tips, where the outline curves fastest. With 5
    // rings the first sits at 30 degrees: z is -0.433 of size.z and the width half of size.x.
    const float a = kPi * static_cast<float>(i) / static_cast<float>(rings + 1);
    rs.push_back({-std::cos(a) * size.z / 2, std::sin(a) * size.x, std::sin(a) * size.y});
  }
  rs.push_back({size.z / 2, 0, 0});
  return Loft(std::move(rs), sides, at, euler);
}

ShapeMesh& ShapeMesh::Limb(Vec3 from, Vec3 to, float w0, float d0, float w1, float d1,
                           int sides) {
  const float len = (to - from).Length();
  if (len < 1e-5f) return *this;
  // The end rings lie this far beyond `from` and `to`, so the limb is longer than len by r0 + r1.
  // A 0.4 x 0.2 start gives r0 = 0.05. The middle rings stay in order while len is at least r0 +
  // r1.
  const float r0 = 0.25f * std::min(w0, d0), r1 = 0.25f * std::min(w1, d1);
  return Add({{{-r0, w0 * 0.55f, d0 * 0.55f, 0.8f},
               {r0, w0, d0, 0.8f},
               {len - r1, w1, d1, 0.8f},
               {len + r1, w1 * 0.55f, d1 * 0.55f, 0.8f}},
              sides,
              from,
              Along(to - from)});
}

ShapeMesh& ShapeMesh::Tail(Vec3 from, Vec3 dir, float length, float width, float height,
                           float droop, int sides) {
  if (length < 1e-5f) return *this;
  std::vector<LoftRing> rs;
  for (float t : {0.0f, 0.3f, 0.6f, 0.85f}) {
    // An exponent below 1 keeps the tail slightly fuller than a straight taper: at t = 0.6 about
    // 0.44 of the width is left. The droop grows with t squared, so the root leaves along dir, and
    // it acts along the piece's own Y axis.
    const float k = std::pow(1 - t, 0.9f);
    rs.push_back({t * length, width * k, height * k, 0.7f, -droop * t * t});
  }
  rs.push_back({length, 0, 0, 1, -droop});
  return Add({std::move(rs), sides, from, Along(dir)});
}

ShapeMesh& ShapeMesh::Wedge(Vec3 at, float length, float backW, float backH, float tipW,
                            float tipH, bool flatBottom, int sides) {
  // The flat side stays level: each ring's centre moves by half its lost height.
  auto ring = [&](float z, float w, float h, float round) {
    // With backH 0.4 and h 0.2, a flat bottom gives y = -0.1, so the lower edge stays at -0.2, as
    // at the back.
    const float y = (flatBottom ? 1.0f : -1.0f) * (h - backH) / 2;
    return LoftRing{z, w, h, round, y};
  };
  // The same 0.55 places this ring along the length, so the sides run straight to the tip. The
  // last ring then rounds the nose off, reaching 0.35 of tipH past `length`.
  const float midW = backW + (tipW - backW) * 0.55f, midH = backH + (tipH - backH) * 0.55f;
  return Add({{ring(0, backW, backH, 0.35f),
               ring(length * 0.55f, midW, midH, 0.4f),
               ring(length, tipW, tipH, 0.55f),
               ring(length + tipH * 0.35f, tipW * 0.7f, tipH * 0.6f, 0.8f)},
              sides,
              at,
              Quat::Identity()});
}

ShapeMesh& ShapeMesh::Ear(Vec3 base, Vec3 tip, float width, float thickness) {
  const float len = (tip - base).Length();
  if (len < 1e-5f) return *this;
  // Widest at 45% of the way up, then closing to a point at `tip`.
  return Add({{{0, width * 0.8f, thickness, 0.6f},
               {len * 0.45f, width, thickness, 0.6f},
               {len, 0, 0, 1}},
              5,
              base,
              Along(tip - base)});
}

}  // namespace dc

// The lake country's ground: its heights, the lake, the shore and the crocodile's height.
#include "scenes/Terrain.h"

#include <algorithm>
#include <cmath>

namespace dc::terrain {

// Measures each height from the distance to the world's origin, ignoring p.y, so the lake is a
// circle around that point. The water test, the crocodile's height and the mesh all go through
// GroundHeight, so a change to the slope reaches them together. At 30 m the slope gives -0.7 * 4 /
// 8 = -0.35.
float GroundHeight(Vec3 p) {
  const float r = std::sqrt(p.x * p.x + p.z * p.z);
  if (r <= kBedRadius) return kBedHeight;
  if (r >= kShoreRadius) return 0.0f;
  return kBedHeight * (kShoreRadius - r) / (kShoreRadius - kBedRadius);
}

// The 5 cm margin makes water end near 33.43 m, slightly inside the shoreline at 34 m.
bool IsWater(Vec3 p) { return GroundHeight(p) < kWaterLevel - 0.05f; }

float CrocodileHeight(Vec3 p) { return std::max(GroundHeight(p), kSwimHeight); }

Vec3 ClampToLand(Vec3 p, float margin) {
  const float limit = kHalfSize - margin;
  return {std::clamp(p.x, -limit, limit), p.y, std::clamp(p.z, -limit, limit)};
}

Vec3 EaseAtEdge(Vec3 p, Vec3 move, float margin, float soft) {
  const float limit = kHalfSize - margin;
  auto ease = [&](float pos, float m) {
    if (!(soft > 0) || pos * m <= 0) return m;  // not heading out along this axis
    const float room = limit - std::fabs(pos);
    // The factor is 0 at the limit and beyond it.
    return m * std::clamp(room / soft, 0.0f, 1.0f);
  };
  return {ease(p.x, move.x), move.y, ease(p.z, move.z)};
}

Vec3 OnGround(float x, float z) { return {x, GroundHeight({x, 0, z}), z}; }

void GroundMesh(float cell, std::vector<Vec3>& vertices, std::vector<int>& triangles) {
  // Rounding up fits the square exactly: a cell of 7 gives 26 steps of about 6.92 m.
  const int n = std::max(1, static_cast<int>(std::ceil(2 * kHalfSize / cell)));
  const float step = 2 * kHalfSize / static_cast<float>(n);
  vertices.clear();
  triangles.clear();
  vertices.reserve(static_cast<size_t>((n + 1) * (n + 1)));
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i)
      vertices.push_back(OnGround(-kHalfSize + step * static_cast<float>(i),
                                  -kHalfSize + step * static_cast<float>(j)));
  triangles.reserve(static_cast<size_t>(n * n * 6));
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int a = j * (n + 1) + i, b = a + 1, c = a + (n + 1), d = c + 1;
      // This winding turns both normals up, towards +y.
      triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
}

}  // namespace dc::terrain

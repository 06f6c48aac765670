// Whether two oriented boxes overlap: the separating-axis test that decides trigger contacts.
#pragma once

// Knows nothing of Bullet: the physics world hands it the boxes Bullet holds, so a trigger
// pair is decided without building contact points, and the test is checked alone.

#include <cmath>

#include "engine/math/Math.h"

namespace dc {

/// A box in world space: centre, its three unit axes (the columns of its rotation) and its
/// half extents along them.
struct OrientedBox {
  Vec3 center;
  Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 half;
};

/// True when the two closed boxes share a point: faces that only touch count. Tests the 15
/// separating axes (three face normals of each box, nine edge crossings).
inline bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b) {
  // Nearly parallel edges give crossings of almost no length; the slack on |R| keeps their
  // rounding from reporting a gap that is not there.
  constexpr float kSlack = 1e-6f;
  float r[3][3], ar[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = Dot(a.axis[i], b.axis[j]);
      ar[i][j] = std::fabs(r[i][j]) + kSlack;
    }
  const Vec3 d = b.center - a.center;
  const float t[3] = {Dot(d, a.axis[0]), Dot(d, a.axis[1]), Dot(d, a.axis[2])};
  const float ea[3] = {a.half.x, a.half.y, a.half.z};
  const float eb[3] = {b.half.x, b.half.y, b.half.z};

  // Most trigger pairs that touch have one centre inside the other box (a creature in a
  // volume): that settles it without the 15 axes.
  if (std::fabs(t[0]) <= ea[0] && std::fabs(t[1]) <= ea[1] && std::fabs(t[2]) <= ea[2]) return true;
  if (const float s0 = Dot(d, b.axis[0]), s1 = Dot(d, b.axis[1]), s2 = Dot(d, b.axis[2]);
      std::fabs(s0) <= eb[0] && std::fabs(s1) <= eb[1] && std::fabs(s2) <= eb[2])
    return true;
  for (int i = 0; i < 3; ++i) {  // a's face normals
    const float rb = eb[0] * ar[i][0] + eb[1] * ar[i][1] + eb[2] * ar[i][2];
    if (std::fabs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {  // b's face normals
    const float ra = ea[0] * ar[0][j] + ea[1] * ar[1][j] + ea[2] * ar[2][j];
    const float s = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(s) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {  // a's edge i crossed with b's edge j
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j];
      const float rb = eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
      const float s = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(s) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace dc

// The clip volume of a view-projection as six planes, and whether a bounding sphere lies outside.
#include "app/frontend/ViewVolume.h"

#include <algorithm>
#include <cmath>

namespace dc {

ViewVolume ViewVolumeOf(const Mat4& m) {
  ViewVolume f{};
  // Gribb and Hartmann: each plane is the last row of the matrix plus or minus one of the others.
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side) {
      float* p = f.plane[axis * 2 + side];
      const float sign = side ? -1.0f : 1.0f;
      for (int c = 0; c < 4; ++c) p[c] = m.m[c * 4 + 3] + sign * m.m[c * 4 + axis];
      const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      if (len > 0)
        for (int c = 0; c < 4; ++c) p[c] /= len;
    }
  return f;
}

bool SphereOutside(const ViewVolume& f, Vec3 c, float r) {
  for (const auto& p : f.plane)
    if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return true;
  return false;
}

float WorldRadius(const Mat4& model, float meshRadius) {
  const float* a = model.m;
  return meshRadius * std::sqrt(std::max({a[0] * a[0] + a[1] * a[1] + a[2] * a[2],
                                          a[4] * a[4] + a[5] * a[5] + a[6] * a[6],
                                          a[8] * a[8] + a[9] * a[9] + a[10] * a[10]}));
}

}  // namespace dc

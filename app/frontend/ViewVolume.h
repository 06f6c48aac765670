// The clip volume of a view-projection as six planes, and whether a bounding sphere lies outside.
#pragma once

#include "engine/math/Math.h"

namespace dc {

/// The six planes of a view-projection's clip volume (left, right, bottom, top, near, far), each
/// (a, b, c, d) with a unit normal pointing inward: a point p is inside a plane when
/// a*p.x + b*p.y + c*p.z + d >= 0.
struct ViewVolume {
  float plane[6][4];
};

/// The clip volume of `viewProj` (clip z from -w to w; a projection with z from 0 to w gets a
/// slightly larger volume, never a smaller one).
ViewVolume ViewVolumeOf(const Mat4& viewProj);

/// True only when the sphere at `centre` of `radius` lies wholly outside `volume` (a sphere
/// across a corner may be kept: never a visible one dropped).
bool SphereOutside(const ViewVolume& volume, Vec3 centre, float radius);

/// The radius of the sphere about a world matrix's origin that holds a mesh of `meshRadius`
/// about its own origin: scaled by the largest axis of `model`.
float WorldRadius(const Mat4& model, float meshRadius);

}  // namespace dc

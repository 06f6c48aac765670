// The primitive meshes (box, sphere, cylinder, capsule, plane, peak) as vertex and index lists.
#pragma once

#include <cstdint>
#include <vector>

namespace dc {

/// The meshes the renderer uploads once at start-up; every scene object is one of them.
enum class MeshShape : uint8_t {
  Box,        ///< 1 x 1 x 1 cube centred on the origin
  Sphere,     ///< diameter 1
  Cylinder,   ///< diameter 1, height 1 along Y
  Capsule,    ///< diameter 1, height 2 along Y, half-sphere ends
  Plane,      ///< 1 x 1 in XZ facing +Y
  WaterGrid,  ///< the plane, finely divided so the water shader can move its vertices
  Peak,       ///< a faceted, craggy mountain: base diameter 1 at y -0.5, summit at y 0.5
  Count,
};

/// One vertex as the renderer's vertex buffer holds it.
struct MeshVertex {
  float px, py, pz;  ///< position
  float nx, ny, nz;  ///< unit normal, pointing out of the solid
  float u, v;        ///< texture coordinate, v = 0 at the top of a picture
};

/// A triangle list. Triangles wind so that Cross(b - a, c - a) points the way their normals
/// point (out of the solid); the renderer takes that as the front face.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
};

/// Builds the unit mesh of `shape`, deterministic for a given shape.
MeshData BuildMesh(MeshShape shape);

}  // namespace dc

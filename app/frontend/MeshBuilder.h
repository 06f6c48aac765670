// Vertex and index lists of the primitive meshes and of shape meshes, and the cache that builds
// each shape mesh once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/render/ShapeMesh.h"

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
  SphereLow,   ///< the sphere with a quarter of the triangles, for spheres small on screen
  SphereTiny,  ///< the sphere with few triangles, for specks (distant eyes, noses)
  CapsuleLow,  ///< the capsule with a quarter of the triangles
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

/// The version of `shape` to draw when its bounding sphere is `pixels` in radius on screen (or
/// in the shadow map's texels): the full mesh when large, one with fewer segments when small,
/// so no facet edge strays more than about half a pixel from the round outline. Shapes with one
/// version come back unchanged.
MeshShape DetailFor(MeshShape shape, float pixels);

/// Builds the triangles of a shape mesh: every piece a closed solid wound like the primitives,
/// flat facet normals or smoothed ones as the mesh asks (caps stay flat either way); u runs
/// around a piece and v along it. Deterministic for a given description; a mesh too large for
/// 16-bit indices keeps only the pieces that fit (logged).
MeshData BuildMesh(const ShapeMesh& mesh);

/// The coarse version of a shape mesh, drawn when it is small on screen: pieces under a tenth of
/// the mesh's largest piece (teeth, claws, eye rims) left out, three facets around for every four
/// (never under four), and every other inner ring of a long piece dropped. Never empty while the
/// mesh has a piece; deterministic.
MeshData BuildCoarseMesh(const ShapeMesh& mesh);

/// A shape mesh drawn at under this many pixels of bounding radius takes its coarse version: its
/// fewer facets stray under half a pixel further from the fine outline, and what it drops is
/// under two pixels across.
inline constexpr float kCoarseShapeBelowPixels = 10;

/// The shape meshes handed to the GPU, each built and uploaded once however many renderers
/// share it; keyed by the shared pointer, which the cache holds so its address stays unique.
/// GL-free: `upload` and `release` do the device's part.
class ShapeMeshCache {
 public:
  /// Hands a mesh's triangles to the device and returns its handle (never 0).
  using Upload = std::function<uint32_t(const MeshData&)>;
  /// Frees a handle `Upload` returned.
  using Release = std::function<void(uint32_t)>;
  /// A cache that builds through `upload` and frees through `release`.
  ShapeMeshCache(Upload upload, Release release)
      : upload_(std::move(upload)), release_(std::move(release)) {}
  /// The device handle of `mesh`, built and uploaded on first use (its coarse version with it);
  /// 0 for a null mesh.
  uint32_t Get(const ShapeMeshPtr& mesh);
  /// The handle of the coarse version of the mesh `Get` gave `handle` for; `handle` itself when
  /// the cache holds no such mesh.
  uint32_t Coarse(uint32_t handle) const {
    return handle < coarse_.size() && coarse_[handle] ? coarse_[handle] : handle;
  }
  /// Releases the meshes no renderer holds any more (call between scenes, not every frame).
  void Prune();
  /// Meshes held.
  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    ShapeMeshPtr mesh;
    uint32_t handle, coarse;
  };
  Upload upload_;
  Release release_;
  std::unordered_map<const ShapeMesh*, Entry> entries_;
  // Coarse handles by fine handle (0: none), read every frame for every drawn shape mesh.
  std::vector<uint32_t> coarse_;
};

}  // namespace dc

// The mesh renderer component: a primitive shape or a shared shape mesh and its materials, as data.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/ShapeMesh.h"
#include "engine/scene/Component.h"

namespace dc {

/// The unit primitives app/ can draw, centred on the object and scaled by its transform.
enum class PrimitiveShape {
  Box,       ///< 1 x 1 x 1 cube
  Sphere,    ///< diameter 1
  Cylinder,  ///< diameter 1, height 1 along Y
  Capsule,   ///< diameter 1, height 2 along Y (half-sphere ends)
  Plane,     ///< 1 x 1 in XZ, facing +Y
  Peak,      ///< a craggy mountain: base diameter 1 at y -0.5, summit at y 0.5 (drawn only)
};

/// Draws one primitive (or the shared shape mesh it points at) with the object's world
/// transform; a compound model is a tree of objects with one renderer each. Render data only: app/ draws every active, enabled renderer.
/// Copies of a template share the template's materials.
class MeshRenderer : public Component {
 public:
  /// A white box.
  MeshRenderer() = default;
  /// A renderer of `shape` drawn with `material` (may be null: drawn plain white).
  explicit MeshRenderer(PrimitiveShape shape, std::shared_ptr<Material> material = nullptr)
      : shape(shape) {
    if (material) materials.push_back(std::move(material));
  }

  /// A renderer of the shared `mesh` drawn with `material` (may be null: drawn plain white).
  MeshRenderer(ShapeMeshPtr mesh, std::shared_ptr<Material> material) : mesh(std::move(mesh)) {
    if (material) materials.push_back(std::move(material));
  }

  /// What is drawn when `mesh` is empty.
  PrimitiveShape shape = PrimitiveShape::Box;
  /// The procedural mesh drawn instead of `shape` when set.
  ShapeMeshPtr mesh;
  /// Scenery that is drawn faded while it stands between the camera and what the camera
  /// follows (a render hint only: play never reads it).
  bool fadeWhenBlocking = false;
  /// The mesh's materials; a primitive draws with the first, the rest are kept for list swaps.
  std::vector<std::shared_ptr<Material>> materials;

  /// The first material, or nullptr when the list is empty.
  std::shared_ptr<Material> SharedMaterial() const {
    return materials.empty() ? nullptr : materials.front();
  }
  /// Replaces the first material (adds it to an empty list).
  void SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials.empty())
      materials.push_back(std::move(material));
    else
      materials.front() = std::move(material);
  }
};

/// How opaque to draw a fadeWhenBlocking part whose bounding sphere (`centre`, `radius`) may
/// stand across the line of sight from `eye` to `target`: 1 when it does not, down to 0.28 when
/// the line passes through its middle, easing in over the sphere's outer half. Only what stands
/// on the camera's side of the target hides it.
inline float BlockingFade(Vec3 eye, Vec3 target, Vec3 centre, float radius) {
  const Vec3 d = target - eye;
  const float len2 = Dot(d, d);
  if (len2 < 1e-6f || radius <= 0) return 1;
  const float t = Dot(centre - eye, d) / len2;
  if (t >= 1) return 1;
  const float dist = (centre - (eye + d * std::max(t, 0.0f))).Length();
  if (dist >= radius) return 1;
  const float k = std::clamp((dist / radius - 0.55f) / 0.45f, 0.0f, 1.0f);
  return 0.28f + 0.72f * k * k;
}

}  // namespace dc

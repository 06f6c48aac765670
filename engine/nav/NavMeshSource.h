// Walkable geometry given to the bake: a box or triangles.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace dc {

/// Walkable geometry the navigation mesh is baked from: a solid box (its top face is walked
/// on) or a triangle list (terrain, a shore, a shallow lake bed). Shapes are in the object's
/// own axes and follow its position, rotation and scale at bake time. Enabling or disabling a
/// source (or its object) rebakes the mesh on the next frame; moving one needs an explicit
/// NavMeshSystem::Bake().
class NavMeshSource : public Component {
 public:
  /// A solid box (`center`, `size`) or a list of triangles (`vertices`, `triangles`).
  enum class Shape { Box, Triangles };
  /// Which of the two descriptions below is baked.
  Shape shape = Shape::Box;
  /// Box centre in the object's own axes.
  Vec3 center;
  /// Box size in the object's own axes.
  Vec3 size = Vec3::One();
  /// Triangle corners in the object's own axes (Shape::Triangles).
  std::vector<Vec3> vertices;
  /// Three indices into `vertices` per triangle; either winding, the upward face is walked on.
  std::vector<int> triangles;

  /// Marks the mesh for a rebake on the next frame (unless the mesh already has it).
  void OnEnable() override;
  /// Marks the mesh for a rebake on the next frame.
  void OnDisable() override;
};

}  // namespace dc

// A box cut out of the walkable area.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace dc {

/// A box that cuts a hole in the navigation mesh (a tree, a rock, a hut): no agent walks
/// within its footprint, padded by the agent radius of the bake. The box is in the object's
/// own axes. Enabling or disabling it rebakes the mesh on the next frame.
class NavMeshObstacle : public Component {
 public:
  /// Box centre in the object's own axes.
  Vec3 center;
  /// Box size in the object's own axes.
  Vec3 size = Vec3::One();

  /// Marks the mesh for a rebake on the next frame (unless the mesh already has it).
  void OnEnable() override;
  /// Marks the mesh for a rebake on the next frame.
  void OnDisable() override;
};

}  // namespace dc

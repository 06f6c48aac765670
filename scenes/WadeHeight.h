// Keeps a creature walking the lake bed at the right wading height.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class NavMeshAgent;
class EnemyController;

/// On a creature that walks the lake bed: while it is alive and the ground under it lies
/// deeper than `floatDepth` below the water surface, its navigation agent's base offset lifts
/// it to swim with its feet `floatDepth` under the surface; on land the offset is 0.
class WadeHeight : public Component {
 public:
  /// Metres below the water surface the creature's feet ride while it swims.
  float floatDepth = 0.1f;

  /// Finds the creature's agent and controller.
  void Awake() override;
  /// Sets the base offset for the ground under the creature.
  void Update() override;

 private:
  Ref<NavMeshAgent> agent_;
  Ref<EnemyController> creature_;
};

}  // namespace dc

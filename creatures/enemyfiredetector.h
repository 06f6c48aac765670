// The fire breath's hit volume: burning, crediting and removing the creatures it touches.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace dc {

class Material;
class SmallEnemyDetector;

/// The fire breath's hit volume: burns every "SmallEnemy" or "Enemy" it touches, credits it by
/// the fire's own rules and removes it 6 s later.
class enemyfiredetector : public Component {
 public:
  /// Charred material list given to the burnt creature's body meshes.
  std::vector<std::shared_ptr<Material>> BlackMatt;
  /// The scene's mouth trigger (gives the crocodile's PlayerController).
  Ref<SmallEnemyDetector> SED;

  /// Burns a creature tagged "SmallEnemy" or "Enemy"; other colliders are ignored.
  void OnTriggerEnter(Collider& other) override;

 private:
  Routine ObjectOff(Ref<Collider> other);
};

}  // namespace dc

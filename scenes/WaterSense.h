// Tells a creature's controller whether it is in water.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class CreatureController;

/// On a creature with a CreatureController and a body collider: counts the "Water" volumes its
/// own collider is inside (they overlap along the shore) and switches the controller between
/// walking and swimming speed.
class WaterSense : public Component {
 public:
  /// The controller told; left empty, the one on this object.
  Ref<CreatureController> controller;

  /// Takes the controller on this object when none was set.
  void Awake() override;
  /// A water volume entered.
  void OnTriggerEnter(Collider& other) override;
  /// A water volume left.
  void OnTriggerExit(Collider& other) override;
  /// Number of water volumes the body is in now.
  int VolumesInside() const { return inside_; }

 private:
  void Apply();
  int inside_ = 0;
};

}  // namespace dc

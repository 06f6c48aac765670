// The kill-cam bullet: its spin and what a hit on an animal plays.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace dc {

/// On the kill-cam bullet: a hit on an "Animal" plays its clip, moves the end camera there and
/// destroys the bullet; other hits are ignored.
class RotateBullet : public Component {
 public:
  /// Handles a hit on an object tagged "Animal".
  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace dc

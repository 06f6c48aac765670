// The burn's sound: heard when the fire breath sets a creature alight.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Collider;
class PlaySounds;

/// Sits on the flame's fire volume ahead of the fire detector, so it meets each creature before
/// the detector burns it: a live creature ("SmallEnemy" or "Enemy" with a living EnemyController)
/// entering the volume is about to burn, and the crocodile's sounds play the burn. A creature
/// already burnt or dying is left to the detector and makes no sound here.
class FlameBurnSound : public Component {
 public:
  /// The crocodile's sounds; nothing is heard without them.
  Ref<PlaySounds> sounds;

  /// Plays the burn for a creature the flame is about to set alight.
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace dc

// How the crocodile's fire breath and bite break props, besides running into them.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace dc {

class Collider;

/// Breaks props (`destruction`) for the crocodile's attacks. On the flame's fire volume (a
/// trigger switched on while the flame plays) it breaks every prop the volume touches; on the
/// crocodile, Bite() (bound to the bite's landing moment) breaks the nearest intact prop whose
/// collider lies within `biteRadius` of the point `biteOffset` ahead of it. A broken prop is
/// never broken again, so a prop hit by the body, the flame and the jaws pays once.
class PropSmasher : public Component {
 public:
  /// The bite's centre in this object's own axes (ahead of the jaws).
  Vec3 biteOffset{0, 0.5f, 2.6f};
  /// Reach of the bite around biteOffset.
  float biteRadius = 1.6f;

  /// On the fire volume: a prop the flame touches breaks.
  void OnTriggerEnter(Collider& other) override;
  /// Breaks the nearest intact prop within the bite's reach; false when none was there.
  bool Bite();
};

}  // namespace dc

// Keeps a reference to the scene's mouth trigger.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class SmallEnemyDetector;

/// Keeps a reference to the scene's mouth trigger; no other behaviour.
class PlayerDetector : public Component {
 public:
  /// The scene's first SmallEnemyDetector, found before the first frame.
  Ref<SmallEnemyDetector> SED;

  /// Finds SED.
  void Start() override;
};

}  // namespace dc

// Keeps a reference to the scene's mouth trigger.
#include "creatures/PlayerDetector.h"

#include "creatures/SmallEnemyDetector.h"
#include "engine/scene/World.h"

namespace dc {

void PlayerDetector::Start() {
  if (World* world = GameObject().GetWorld()) SED = world->FindFirst<SmallEnemyDetector>();
}

}  // namespace dc

#include "scenes/GameScenes.h"

#include "engine/scene/World.h"

namespace dc {

void RegisterGameScenes(World& /*world*/) {
  // The game's scenes register here as they are built.
}

}  // namespace dc

// Registers every scene of the game with a world.
#include "scenes/GameScenes.h"

#include "core/Scenes.h"
#include "engine/scene/World.h"
#include "scenes/CareerAndQuestMode.h"

namespace dc {

void RegisterGameScenes(World& world) {
  world.RegisterScene(std::string(scene_names::CareerAndQuestMode), BuildCareerAndQuestMode);
}

}  // namespace dc

#include "scenes/GameScenes.h"

#include "core/Scenes.h"
#include "engine/scene/World.h"
#include "scenes/CareerAndQuestMode.h"
#include "scenes/MainMenu.h"

namespace dc {

void RegisterGameScenes(World& world) {
  world.RegisterScene(std::string(scene_names::CareerAndQuestMode), BuildCareerAndQuestMode);
  world.RegisterScene(std::string(scene_names::MainMenu), BuildMainMenu);
}

}  // namespace dc

// Registers every scene of the game with a world.
#include "scenes/GameScenes.h"

#include "core/Scenes.h"
#include "engine/scene/World.h"
#include "scenes/CareerAndQuestMode.h"
#include "scenes/CareerMode.h"
#include "scenes/DestructionMode.h"
#include "scenes/FrontScenes.h"
#include "scenes/MainMenu.h"

namespace dc {

void RegisterGameScenes(World& world) {
  // The first registered scene is the one a plain start opens.
  world.RegisterScene(std::string(scene_names::Splash), BuildSplash);
  world.RegisterScene(std::string(scene_names::CareerAndQuestMode), BuildCareerAndQuestMode);
  world.RegisterScene(std::string(scene_names::DestructionMode), BuildDestructionMode);
  world.RegisterScene(std::string(scene_names::CareerMode), BuildCareerMode);
  world.RegisterScene(std::string(scene_names::LvlCompScene), BuildLvlCompScene);
  world.RegisterScene(std::string(scene_names::LvlFailScene), BuildLvlFailScene);
  world.RegisterScene(std::string(scene_names::QuitScene), BuildQuitScene);
  world.RegisterScene(std::string(scene_names::MainMenu), BuildMainMenu);
}

}  // namespace dc

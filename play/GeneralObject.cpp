// Scene lookup of the manager in the play scenes.
#include "play/GeneralObject.h"

#include <string>

#include "core/Scenes.h"
#include "engine/scene/World.h"
#include "play/GameManager.h"

namespace dc {

void GeneralObject::Start() {
  instance.Set(this);
  World* world = GameObject().GetWorld();
  if (!world) return;
  const std::string& scene = world->ActiveSceneName();
  if (scene != scene_names::CareerMode && scene != scene_names::DestructionMode &&
      scene != scene_names::QuestMode) {
    return;
  }
  // GM and CurrentGamemnger are written together and only on a hit: outside the three scenes, or
  // with no GameManager found, both keep their values, although instance has already been set by
  // then.
  if (GameManager* gm = world->FindFirst<GameManager>()) {
    CurrentGamemnger = &gm->GameObject();
    GM = gm;
  }
}

void GeneralObject::ComponentSet() {}

}  // namespace dc

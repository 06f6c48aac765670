// The defaults of the play hosts that do something without a manager.
#include "play/PlayHosts.h"

#include "core/Scenes.h"
#include "engine/scene/World.h"

namespace dc {

void CrocodileZoneHost::RaceFinished() { SceneManager::LoadScene(scene_names::LvlCompScene); }

}  // namespace dc

// What the Destruction and the stand-alone Career managers point the play interface at.
#include "destruction/CareerGameMnger.h"
#include "destruction/DestructionGameMnger.h"
#include "destruction/destruction.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "play/LevelManager.h"
#include "play/PlayCues.h"

namespace dc {

void DestructionGameMnger::CollectTargets(std::vector<Object*>& out) {
  World* w = GameObject().GetWorld();
  if (!w) return;
  for (destruction* prop : w->FindAll<destruction>())
    if (!prop->IsBroken() && prop->IsActiveAndEnabled()) out.push_back(&prop->GameObject());
}

void CareerGameMnger::CollectTargets(std::vector<Object*>& out) {
  if (World* w = GameObject().GetWorld())
    play_cues::CollectLevelTargets(*w, CurrentLvlMnger.Get(), out);
}

}  // namespace dc

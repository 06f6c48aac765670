// Keeps a creature walking the lake bed at the right wading height.
#include "scenes/WadeHeight.h"

#include <algorithm>

#include "creatures/EnemyController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Object.h"
#include "scenes/Terrain.h"

namespace dc {

void WadeHeight::Awake() {
  agent_ = GameObject().GetComponent<NavMeshAgent>();
  creature_ = GameObject().GetComponent<EnemyController>();
}

void WadeHeight::Update() {
  NavMeshAgent* agent = agent_.Get();
  EnemyController* creature = creature_.Get();
  // A dead or burnt creature keeps its offset: the fire's sinking acts on it.
  if (!agent || !creature || !creature->isalive || !creature->Enabled()) return;
  const float ground = terrain::GroundHeight(GameObject().Position());
  agent->baseOffset = std::max(0.0f, terrain::kWaterLevel - floatDepth - ground);
}

}  // namespace dc

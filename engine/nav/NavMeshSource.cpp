// Walkable geometry given to the bake: a box or triangles.
#include "engine/nav/NavMeshSource.h"

#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSystem.h"

namespace dc {

void NavMeshSource::OnEnable() { NavMeshSystem::SourceChanged(*this, true); }
void NavMeshSource::OnDisable() { NavMeshSystem::SourceChanged(*this, false); }
void NavMeshObstacle::OnEnable() { NavMeshSystem::SourceChanged(*this, true); }
void NavMeshObstacle::OnDisable() { NavMeshSystem::SourceChanged(*this, false); }

}  // namespace dc

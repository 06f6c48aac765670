// The "CareerAndQuestMode" play scene's builder.
#pragma once

#include <string_view>

#include "core/Creatures.h"
#include "scenes/CareerLevels.h"

namespace dc {

class World;

/// Builds the "CareerAndQuestMode" scene into `world`: the lake country, the player's crocodile,
/// the creature templates, the quest world, the fifteen Career levels, the interface, the
/// cameras and the kill cam, and bakes its navigation mesh. Registered by RegisterGameScenes.
void BuildCareerAndQuestMode(World& world);

}  // namespace dc

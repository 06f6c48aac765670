// Registers every scene of the game with a world.
#pragma once

namespace dc {

class World;

/// Registers every scene of the game with `world`, the game's first scene first.
void RegisterGameScenes(World& world);

}  // namespace dc

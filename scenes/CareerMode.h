// The reduced stand-alone Career scene "CareerMode".
#pragma once

namespace dc {

class World;

/// Builds the "CareerMode" scene into `world`: the lake country, the player's crocodile, the
/// fifteen Career levels from the shared Career level tables (each an inactive object with its
/// LevelManager, creatures, opening, checkpoints and ending), the play interface and the
/// cameras, run by a CareerGameMnger. Reached by its own Replay and by `--scene CareerMode`.
void BuildCareerMode(World& world);

}  // namespace dc

// The Destruction play scene: a farmyard and village by the lake full of breakable props.
#pragma once

#include "core/Ladder.h"

namespace dc {

class World;

/// Builds the "DestructionMode" scene into `world`: the lake country, the player's crocodile
/// (whose body, bite and flame break props), the breakable props of the market, the farmyard,
/// the village and the shore, the play interface and the cameras, with the ten levels' targets
/// and time limits on the DestructionGameMnger. Registered by RegisterGameScenes.
void BuildDestructionMode(World& world);

namespace destruction_levels {

/// Number of Destruction levels (indices 0..9).
inline constexpr int kCount = ladders::Destruction.count;

/// A Destruction level's balance, as its designer row gives it.
struct LevelInfo {
  int target;       ///< points to win
  float timeLimit;  ///< seconds
  float par;        ///< the bot's time in seconds (a good player's)
};

/// The designer row of level `index` (clamped to 0..9).
const LevelInfo& Level(int index);

/// Points all the scene's props pay together.
int PointsOnOffer();

/// Number of breakable props in the scene.
int PropCount();

}  // namespace destruction_levels
}  // namespace dc

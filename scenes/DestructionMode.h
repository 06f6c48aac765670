// The Destruction play scene: ten levels, each a field of breakable props in its own part of the
// lake country.
#pragma once

#include <string_view>
#include <vector>

#include "core/Ladder.h"
#include "engine/math/Math.h"
#include "scenes/DestructionProps.h"

namespace dc {

class World;

/// Builds the "DestructionMode" scene into `world`: the lake country, the player's crocodile
/// (whose body, bite and flame break props), the stored level's field of breakable props
/// ("DestructionLevelSelct", clamped to 0..9), the play interface and the cameras, with the ten
/// levels' targets and time limits on the DestructionGameMnger. Registered by RegisterGameScenes.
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

/// The first levels, where the bot may use at most kParShareEasy of the clock.
inline constexpr int kEasyLevels = 5;
/// Share of the clock the bot may use on the first kEasyLevels levels.
inline constexpr float kParShareEasy = 0.5f;
/// Share of the clock the bot may use on the last level.
inline constexpr float kParShareLast = 0.75f;
/// The most of level `index`'s clock (clamped) the bot may use: kParShareEasy on the first
/// kEasyLevels, rising evenly to kParShareLast on the last.
float ParShare(int index);

/// The part of the lake country level `index` (clamped) is played in, for notes and logs.
std::string_view Place(int index);

/// One breakable prop of a level's field: its kind, its ground point (x, z) and its yaw.
struct PropSpot {
  breakables::Kind kind;
  Vec2 at;
  float yaw;
};

/// Every prop of level `index`'s field (clamped), in building order.
std::vector<PropSpot> Props(int index);

/// Where the crocodile starts on level `index` (clamped), on the ground (x, z).
Vec2 Spawn(int index);

/// Points all the props of level `index`'s field (clamped) pay together.
int PointsOnOffer(int index);

}  // namespace destruction_levels
}  // namespace dc

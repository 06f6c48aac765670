// The Career levels' designer tables: each level's balance and its content, shared by the scenes
// that play Career levels.
#pragma once

#include <array>
#include <span>

#include "core/Creatures.h"
#include "core/Ladder.h"
#include "engine/math/Math.h"
#include "scenes/Creatures.h"

namespace dc {

namespace career_levels {

/// Number of Career levels (indices 0..14): the ladder's count.
inline constexpr int kCount = ladders::Career.count;

/// A Career level's balance, as its designer row gives it.
struct LevelInfo {
  int index;
  const char* title;
  EnemyCheck kind;
  int target;       ///< count of the kind (chickens in the two-kind level)
  int target1;      ///< ducks in the two-kind level, else 0
  float timeLimit;  ///< seconds
  float par;        ///< a good player's time in seconds
  int difficulty;   ///< 0..14
  bool race;        ///< a six-checkpoint race
  bool endingCutscene;
  bool enemyComesAuto;
  bool twoEnemies;
  bool timeoutCutscene;  ///< IslevelFailed: time running out plays the ending cut-scene
  bool twoKinds;         ///< IsTwoEnemiesEat with the chicken and duck counters
  bool cameraRotate;
  const char* objective;
};

/// The designer row of level `index` (clamped to 0..14).
const LevelInfo& Level(int index);

/// Countdown seconds that run in a level's opening before the player can act: the clock starts
/// about 1 s after loading, during the opening cut-scene.
inline constexpr float kOpeningClock = 4.2f;
/// The first levels, where the bot may use at most kParShareEasy of the clock after the opening.
inline constexpr int kEasyLevels = 5;
/// Share of the clock after the opening the bot may use on the first kEasyLevels levels.
inline constexpr float kParShareEasy = 0.5f;
/// Share of the clock after the opening the bot may use on the last level.
inline constexpr float kParShareLast = 0.75f;
/// The most of the clock left after the opening that the bot may use on level `index`
/// (clamped): kParShareEasy on the first kEasyLevels, rising evenly to kParShareLast.
float ParShare(int index);

// Career level content: where the crocodile starts, what lives in the level, and the opening
// shot. Positions are (x, z) on the ground; x east, z north; the lake is centred at (0, 0).
// A herd of Character1 is a mixed group of all three kinds of people.

/// A group of one kind of creature around a centre.
struct Herd {
  cast::Kind kind;
  int count;
  Vec2 centre;
  float radius;
};
/// A large beast and where it stands; absent when not `present`.
struct Beast {
  cast::Kind kind;
  Vec2 at;
  bool present = true;
};
/// What a Career level holds: start, herds, beasts, jet-skis, race and opening shot.
struct LevelContent {
  Vec3 spawn;  // x, z, yaw
  std::array<Herd, 3> herds;
  Beast enemy, second;
  int jetskis;
  std::array<Vec2, 6> checkpoints;
  Vec3 shotFrom, shotTo;  // the opening camera glides from -> to, looking at the level's focus
  Vec2 focus;
};

/// The content of level `index` (clamped to 0..14).
const LevelContent& Content(int index);
/// Every level's content, by index.
std::span<const LevelContent, kCount> AllContent();

}  // namespace career_levels
}  // namespace dc

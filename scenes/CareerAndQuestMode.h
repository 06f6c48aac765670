#pragma once

#include <string_view>

#include "core/Creatures.h"

namespace dc {

class World;

/// Builds the "CareerAndQuestMode" scene into `world`: the lake country, the player's crocodile,
/// the creature templates, the quest world, the fifteen Career levels, the interface, the
/// cameras and the kill cam, and bakes its navigation mesh. Registered by RegisterGameScenes.
void BuildCareerAndQuestMode(World& world);

namespace career_levels {

/// Number of Career levels (indices 0..14).
inline constexpr int kCount = 15;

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

}  // namespace career_levels
}  // namespace dc

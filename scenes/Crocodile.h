// The player's crocodile: its parts, moves, clip events and the builder any play scene calls.
#pragma once

#include <functional>

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "scenes/Creatures.h"

namespace dc {

class Object;
class Animator;
class CreatureController;
class DamageReceiver;
class ParticleSystem;
class PlayerController;
class SmallEnemyDetector;

namespace croc {

/// Mode numbers of the player's crocodile (its CreatureController) and what its animator shows
/// for each "Mode" value (mode number x 1000 + ability):
///
/// | Mode | Move         | Ability -> "Mode" | Held | Clip  | Pinned by                  |
/// |------|--------------|-------------------|------|-------|----------------------------|
/// | 1    | Bite         | 1 -> 1001         | no   | 0.8 s | bite button (J, pad A)     |
/// | 3    | Roar         | 1 -> 3001         | no   | 1.0 s | none; Space / pad B starts |
/// | 4    | Fire breath  | 1 -> 4001         | yes  | 0.4 s | fire button (K, pad X)     |
///
/// "Mode" values written straight to the animator by the creature code: 4002 eating move (mouth
/// and carcass eats), 1002 jet-ski strike; 0 when no move plays.
inline constexpr int kBiteMode = 1;
inline constexpr int kRoarMode = 3;
inline constexpr int kFireMode = 4;

/// Clip events, in seconds from the start of the move:
///
/// | Where                      | Time   | Calls                                  |
/// |----------------------------|--------|----------------------------------------|
/// | mode 1 Bite                | 0.30 s | GameManager::EnemyAttack               |
/// | mode 1 Bite                | 0.55 s | GameManager::EenmyAttackStop           |
/// | mode 1 Bite                | 0.80 s | GameManager::DeclearallBools (its end) |
/// | mode 4 Fire breath         | 0.15 s | GameManager::FireCount, then           |
/// |                            |        | PlayerController::playParticlefire     |
/// | animator "FireRecover"     | 0.50 s | GameManager::DeclearallBools           |
/// |   (entered when the breath |        |   (frees the buttons after a breath)   |
/// |   ends: "Mode" 4001 -> 0)  |        |                                        |
/// | mode 3 Roar                | 0.05 s | the roar sound                         |
inline constexpr float kBiteLandsAt = 0.30f;
inline constexpr float kBiteEndsAt = 0.55f;
inline constexpr float kBiteRecoveredAt = 0.80f;
inline constexpr float kFlameStartsAt = 0.15f;
inline constexpr float kFireRecoveredAt = 0.50f;

/// Full health of the crocodile.
inline constexpr float kMaxHealth = 100;

/// The built crocodile's parts, valid while the scene is being built (keep Refs beyond that).
struct PlayerCrocodile {
  Object* root = nullptr;                    ///< tagged "Animal", the GameManager's CurrentPlayer
  CreatureController* controller = nullptr;  ///< modes 1, 3, 4
  PlayerController* player = nullptr;        ///< busy flag, mouth object, flame, damage receiver
  SmallEnemyDetector* mouth = nullptr;       ///< on the mouth trigger
  DamageReceiver* health = nullptr;          ///< its death fails the level
  Animator* animator = nullptr;              ///< "Mode", "ModeStatus", "Speed", "InWater"
  ParticleSystem* flame = nullptr;           ///< child 0 is the fire volume
};

/// What the scene's manager does at the crocodile's clip events and death; an empty binding
/// does nothing. The creature components reach the manager themselves, as the scene's play host.
struct CrocEvents {
  /// The bite lands (GameManager::EnemyAttack).
  std::function<void()> biteLands;
  /// The bite ends (GameManager::EenmyAttackStop).
  std::function<void()> biteEnds;
  /// A bite or a breath has recovered (GameManager::DeclearallBools).
  std::function<void()> recovered;
  /// The flame starts (GameManager::FireCount), just before the crocodile's own
  /// PlayerController::playParticlefire.
  std::function<void()> flameStarts;
  /// The crocodile died (GameManager::LevelFail).
  std::function<void()> died;
};

/// The player's crocodile at `pos` facing `yaw`: tag "Animal"; kinematic body and box collider;
/// CreatureController with the modes above and their clip events bound to `events`;
/// PlayerController; the stat modifier (change 0 fills the health); AttackRadius;
/// DamageReceiver whose death calls `events.died`; the animator; the mouth trigger with its
/// SmallEnemyDetector, mouth props and blood; the flame with its fire volume and
/// enemyfiredetector. Drawn with the shared skin materials.
PlayerCrocodile Build(const cast::Cast& cast, const CrocEvents& events, Vec3 pos, float yaw);

/// The level-up celebration: a gold-to-pink fountain 4 m above the crocodile that follows it,
/// stopped until a manager plays it.
ParticleSystem* LevelupEffect(World& w, Object& crocodile);

}  // namespace croc
}  // namespace dc

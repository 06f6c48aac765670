// Every creature but the player's crocodile: alert, flight, chase, attack, bite damage and death.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Creatures.h"
#include "core/Modes.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace dc {

class Object;
class AudioClip;
class AudioSource;
class Material;
class Texture;
class NavMeshAgent;
class Animator;
class CreatureController;
class PlayHost;
class SmallEnemyDetector;
class PathFollower;

/// Every creature other than the player's crocodile: life and health, alert within 8 units,
/// flight along waypoints or chase and attack, water retreat, sinking, and the bite damage,
/// death, crediting and carcass eating.
class EnemyController : public Component {
 public:
  /// How the creature meets the crocodile: defender 0 flees, aggressive 1 chases and attacks.
  using AnimalType = dc::AnimalType;
  /// Mode in which the creature is credited: QuestMode 0, Destruction 1, Career 2.
  using ModeType = dc::ModeType;

  // Designer values.
  /// Aggressive creatures chase and attack; defenders flee.
  AnimalType animalBehavior = AnimalType::defender;
  /// Crediting mode.
  ModeType modetype = ModeType::QuestMode;
  /// What the creature is ("Chicken", "duck", "Character1", "Gorilla", ...).
  std::string EnemyName;
  /// Health when enabled; each bite takes 0.2.
  float FullHealth = 0.0f;
  /// Navigation agent speed.
  float speed = 0.0f;
  /// Navigation agent angular speed.
  float angularSpeed = 0.0f;
  /// Navigation agent stopping distance; also where steering stops re-targeting.
  float stoppingDistance = 0.0f;
  /// Remaining path distance below which an attack starts.
  float minimumDistanceForAttack = 0.0f;
  /// Attack cool-down in seconds.
  float attackTimer = 2.0f;
  /// Hit volumes active while the creature attacks.
  std::vector<Ref<Object>> AttackTriggers;
  /// Looped alarm cry.
  std::shared_ptr<const AudioClip> ScreamSound;
  /// Hurt cry.
  std::shared_ptr<const AudioClip> EnemySound;
  /// A person running along a path with a path follower.
  bool IsRunCharacter = false;
  /// A person swimming along a path with a path follower.
  bool IsSwimCharacter = false;
  /// An animal that may run along a path (a path walker only with a path follower).
  bool IsRunAnimal = false;
  /// A land beast that retreats from water to the danger waypoints.
  bool IsDangerEnemy = false;
  /// While true the creature never starts an attack.
  bool IsCrocoNear = false;
  /// While true the base offset glides toward -1 every frame.
  bool IsBaseChange = false;
  /// Enemy crocodile material retextured on a Quest kill.
  std::shared_ptr<Material> EnemyMaterial;
  /// Texture put on EnemyMaterial on a Quest kill.
  std::shared_ptr<Texture> EnemyTxture;
  /// 1..3 selects the level's EnemyTexture on a Career kill; other values none.
  int EnemyCrocCheck = 0;

  // Runtime state.
  /// Alive; cleared by death and by fire.
  bool isalive = true;
  /// Current health; FullHealth when enabled.
  float health = 0.0f;
  /// Has noticed the crocodile and not calmed down since.
  bool AlertTriggered = false;
  /// What the creature moves toward: itself, the player or a waypoint; may be empty.
  Ref<Object> Target;
  /// Waypoint chosen before the current one.
  Ref<Object> lastTarget;
  /// Current waypoint.
  Ref<Object> currentTarget;
  /// Kept between searches of the ordinary waypoints.
  int lowestIndex = 100;
  /// Kept between searches of the ordinary waypoints; the chosen child.
  int secondLowestIndex = 0;
  /// Kept between searches of the danger waypoints.
  int lowestIndexForAI = 100;
  /// Kept between searches of the danger waypoints; the chosen child.
  int secondLowestIndexForAI = 0;
  /// An attack cool-down is running.
  bool isAttacking = false;
  /// Seconds left of the cool-down.
  float attackCounter = 0.0f;
  /// Own navigation agent; may be absent.
  Ref<NavMeshAgent> agent;
  /// Own animator ("animState", states "Attack" and "Run").
  Ref<Animator> AnimController;
  /// Own audio source, found when enabled; plays the cries.
  Ref<AudioSource> audioSource;
  /// The scene's mouth trigger, found when enabled.
  Ref<SmallEnemyDetector> SED;
  /// The player's creature controller, found before the first frame.
  Ref<CreatureController> animal;

  // Lifecycle.
  /// Targets itself, finds its parts, schedules AlertCheck, configures the agent, full health.
  void OnEnable() override;
  /// Calm pose, finds the GameManager and the player's parts, a second AlertCheck schedule.
  void Start() override;
  /// Base offset glide, steering toward Target, attack cool-down.
  void Update() override;
  /// Frees the rigid body's position and rotation constraints.
  void OnDisable() override;
  /// Stops at its target waypoint; a danger beast retreats from water.
  void OnTriggerEnter(Collider& other) override;

  // Alert, flight, chase and attack.
  /// Every 1 s: alarm when the crocodile is closer than 8, calm down when farther than 8.
  void AlertCheck();
  /// Straight-line distance to the player's crocodile.
  float CheckPlayerDistance();
  /// Targets the player and checks for an attack every 1 s from now.
  void FollowPlayer();
  /// Flees to the second-nearest ordinary waypoint, never back to the last one.
  void SearchNextPoint();
  /// The same over the danger waypoints; sends the agent there at once.
  void SearchNextPointForDangerAI();
  /// Attacks when alive, agent active, within reach and IsCrocoNear is false.
  void CheckForAttack();
  /// Starts an attack unless one is cooling down: hit volumes on (off while the player is busy).
  void Attack();
  /// One attack cool-down step; bound by the scene.
  void ControlAttackBehaviour();
  /// Cross-fades to "Run" over 0.2 s.
  void ResetAnimAfterAttack();
  /// At a reached waypoint: calm, standing, stops where it is.
  void AfterTrigger();
  /// Loops ScreamSound on the own audio source at volume 0.3.
  void PlayScreamSound();
  /// Stops the own audio source and turns looping off.
  void SoundStop();
  /// One step of 0.05 down the base-offset ladder to -1; off-ladder values stay.
  void BaseOffsetChange();
  /// After 2 s lowers IsBaseChange; bound by the scene.
  Routine BaseBooloff();
  /// After 0.1 s sets "animState" to -1.
  Routine RunAnima();

  // Damage, death and carcass eating.
  /// One bite: 0.2 off health, death at 0 or below; on a dead creature only restores the
  /// crocodile's damage receiver.
  void OnHurt();
  /// Plays EnemySound once at volume 0.3.
  void PlayEnemySound();
  /// Death: credits the kill for the creature's mode and starts BodyEat.
  void OnDeath();
  /// The crocodile eats the carcass (about 2.21 s), then the creature is removed.
  Routine BodyEat();
  /// health / FullHealth.
  float NormalizedHealth();
  /// Does nothing; a receiver for the scene.
  void FaderClose();
  /// Does nothing; a receiver for the scene.
  void FaderOpen();
  /// Does nothing; a receiver for the scene.
  void DisappearIcon();

 private:
  // Waypoint search over `group`'s children (the rules of SearchNextPoint); nullptr when no
  // waypoint qualifies.
  Object* SearchWaypoints(Object* group, int& lowest, int& secondLowest);
  PathFollower* OwnPathFollower() const;
  void SetAnimState(int value);
  void FreeMouth();
  Object* CarcassProp() const;
  void CreditKill();
  // The scene's play host; nullptr when the scene has none.
  PlayHost* GM() const;

  // Engine parts the controller drives, each reached through one helper.
  void FindOwnParts();
  bool HasAgent() const;
  void ConfigureAgent();
  void SetAgentEnabled(bool enabled);
  void SetAgentStoppingDistance(float distance);
  void SetAgentDestination(Vec3 destination);
  bool AgentActiveAndEnabled() const;
  float AgentRemainingDistance() const;
  float AgentBaseOffset() const;
  void SetAgentBaseOffset(float offset);
  void PlayLooped(const std::shared_ptr<const AudioClip>& clip, float volume);
  void PlayOnce(const std::shared_ptr<const AudioClip>& clip, float volume);
  void StopOwnSound();
  void HideMinimapMarker();
  void FreeBodyConstraints();
};

}  // namespace dc

// What a creature component needs from whoever runs the play scene, and how it finds that host.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/Crediting.h"
#include "core/Modes.h"
#include "engine/math/Math.h"

namespace dc {

class Component;
class Material;
class Object;
class World;

/// One creature taken by the crocodile, as handed to PlayHost::CreditTake.
struct Take {
  /// The creature's EnemyName ("Chicken", "Character2", "Gorilla", ...).
  std::string_view name;
  /// How it was taken: caught in the mouth, killed by bites, burnt.
  TakenBy how = TakenBy::Mouth;
  /// The creature's own crediting mode (EnemyController.modetype).
  ModeType creatureMode = ModeType::QuestMode;
  /// EnemyController.EnemyCrocCheck: 1..3 retextures a Career level's enemy crocodile on a
  /// bite kill; other values none.
  int enemyCrocCheck = 0;
  /// Where the creature was taken (world), for the gain shown at the spot.
  Vec3 where;
};

/// The scene's manager as the crocodile's bite, mouth and flame and the other creatures see it.
/// `GameManager` (Career and Quest) implements all of it; a mode without a piece keeps the
/// do-nothing answer given here (no crocodile level, no quest slots, no spawn places...).
/// A host registers itself when it wakes and leaves when destroyed (play_host::Register).
class PlayHost {
 public:
  virtual ~PlayHost() = default;

  // Crediting.
  /// Credits one taken creature to the running mode's objectives (quest slots, the Career
  /// level's counts) by the crediting table in core/Crediting.h. Default: nothing.
  virtual void CreditTake(const Take& take) { (void)take; }
  /// Adds `points` to the crocodile's level progress, shows "+points" on the points caption and
  /// stores the progress, levelling up when due. Default: nothing.
  virtual void AddLevelProgress(int points) { (void)points; }
  /// Hides the floating points caption. Default: nothing.
  virtual void HidePointCaption() {}
  /// A bitten beast's carcass was eaten (stored mode not Quest): a level with two beasts sends
  /// its second one. Default: nothing.
  virtual void BeastEaten() {}

  // The crocodile.
  /// The player's crocodile object, or nullptr.
  virtual Object* Crocodile() { return nullptr; }
  /// The busy flag, `PlayerController.IsOneRun`: an attack, fire breath or eat is running.
  virtual bool CrocodileBusy() const { return false; }
  /// Raises or lowers the busy flag (through its one writer, the crocodile's PlayerController).
  virtual void SetCrocodileBusy(bool busy) { (void)busy; }
  /// Enables or disables the crocodile's damage receiver.
  virtual void SetCrocodileDamageable(bool damageable) { (void)damageable; }
  /// Enables or disables the box of the crocodile's mouth trigger object.
  virtual void SetMouthOpen(bool open) { (void)open; }
  /// Blocks (fire and bite buttons disabled, blocker cover shown) or frees the action buttons.
  virtual void BlockActions(bool blocked) { (void)blocked; }

  // Sounds.
  /// The eating sound: the manager's source stops looping and plays the eat clip once at 0.5.
  virtual void PlayEatSound() {}
  /// Clears and stops the manager's own sound (eat or attack sound).
  virtual void StopSceneSound() {}

  // Places and templates for the Quest replacements and the creatures' flight.
  /// Prey replacements spawned per Quest catch. Default: 0 (none).
  virtual int ReplacementCount() const { return 0; }
  /// Creature template `index` copied in by replacements and quest spawns, or nullptr.
  virtual Object* CreatureTemplate(int index) {
    (void)index;
    return nullptr;
  }
  /// Path container `index` for path followers, or nullptr.
  virtual Object* WaypointPath(int index) {
    (void)index;
    return nullptr;
  }
  /// Parent of the ordinary waypoints creatures flee to and respawn at, or nullptr.
  virtual Object* Waypoints() { return nullptr; }
  /// Parent of the danger waypoints land beasts retreat to, or nullptr.
  virtual Object* DangerWaypoints() { return nullptr; }

  // Skins.
  /// The crocodile's shared body material (carries the chosen skin), or none.
  virtual std::shared_ptr<Material> CrocodileBodyMaterial() { return nullptr; }
  /// The crocodile's shared eye material, or none.
  virtual std::shared_ptr<Material> CrocodileEyeMaterial() { return nullptr; }

  // What the play interface points at.
  /// Appends the things the running level or objective asks for, standing now (creatures that
  /// count, the next gate of a race, intact props). Default: nothing.
  virtual void CollectTargets(std::vector<Object*>& out) { (void)out; }
};

namespace play_host {

/// Adds `host`, owned by `owner`, to `owner`'s world (call from Awake). Twice keeps one.
void Register(Component& owner, PlayHost& host);
/// Removes `owner`'s entry (call from OnDestroy); unknown owners are ignored.
void Unregister(Component& owner);
/// The first registered host of `asker`'s world, in creation order; with none, a do-nothing
/// host (every call absorbed, every answer empty), so a creature never needs a null check.
PlayHost& Of(const Component& asker);
/// The same for a world (nullptr: the do-nothing host).
PlayHost& Of(World* world);
/// Whether `host` is the do-nothing stand-in, for components that log a missing manager.
bool IsStandIn(const PlayHost& host);

}  // namespace play_host
}  // namespace dc

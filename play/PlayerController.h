// The player's crocodile: busy flag, mouth, flame, damage receiver and the zones it swims into.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace dc {

class Object;
class ParticleSystem;
class DamageReceiver;

/// On the player's crocodile: its busy flag, mouth trigger, damage receiver and flame, and the
/// checkpoint, chest and skin-changer zones it swims into.
class PlayerController : public Component {
 public:
  /// The flame; its child 0 carries the fire hit volume (a box collider).
  Ref<ParticleSystem> FireParticle;
  /// The mouth trigger object; its box collider is enabled while prey may be caught.
  Ref<Object> SmallEnemyDetectorColider;
  /// The crocodile's damage receiver; disabled while it must not take damage.
  Ref<DamageReceiver> DamegableObject;
  /// Busy with an attack, a fire breath or an eat; other actions are refused meanwhile.
  /// Written only by SetBusy (the scene's play host forwards every other writer to it).
  bool IsOneRun = false;
  /// Skin-changer zone entered or left last.
  Ref<Object> SkinStore;

  /// The one writer of IsOneRun.
  void SetBusy(bool busy) { IsOneRun = busy; }
  /// Starts the flame (animation event): busy, flame volume on, catching and damage off.
  void playParticlefire();
  /// Stops the flame and its hit volume.
  void FireParticleStop();
  /// 1 s after the last checkpoint: the race is over (the scene's host ends the level).
  void LevlComp();
  /// Checkpoint chain, chest payout, skin-changer offer.
  void OnTriggerEnter(Collider& other) override;
  /// Leaving a skin-changer zone hides the reward button.
  void OnTriggerExit(Collider& other) override;

 private:
  Routine ChestOff(Ref<Object> chest);
};

}  // namespace dc

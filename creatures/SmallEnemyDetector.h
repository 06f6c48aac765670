// The crocodile's mouth trigger: catching, crediting and eating prey, and striking jet-skis.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace dc {

class Object;
class AudioClip;
class AudioSource;
class ParticleSystem;
class Animator;
class CreatureController;
class PlayerController;
class EnemyController;
class PlayHost;

/// The crocodile's mouth trigger: catches and eats prey tagged "SmallEnemy" (credits, Quest
/// replacements, eating move) and strikes jet-skis, freeing their riders as prey.
class SmallEnemyDetector : public Component {
 public:
  /// Mouth props and pose: 0 mouth pose, 1..3 people, 4 dog, 5 gorilla, 6 wolf, 7 enemy
  /// crocodile carcasses, 8 zebra.
  std::vector<Ref<Object>> ColideObject;
  /// Catch sounds: 0 chicken, 1 duck, 2 rabbit, 3 Character2/3, 4 Character1, 5 zebra.
  std::vector<std::shared_ptr<const AudioClip>> CatchaudioClips;
  /// Blood at the mouth during an eat.
  Ref<ParticleSystem> BloodParticle;
  /// The crocodile's animator ("Mode", "ModeStatus").
  Ref<Animator> PlayerAnimaController;
  /// The crocodile's creature controller; its modes are switched around a catch.
  Ref<CreatureController> animal;
  /// The crocodile's PlayerController; the scene's play host reads its damage receiver here.
  Ref<PlayerController> PC;
  /// The caught creature is re-parented under it for the eat, then destroyed.
  Ref<Object> MouthHolder;

  /// Own audio source, found before the first frame; plays the catch sound.
  Ref<AudioSource> audiosource;
  /// Raised only while the caught creature is re-parented to the mouth.
  bool IsEat = false;
  /// A jet-ski was struck; the last struck hull is turned every frame from then on.
  bool IsTurn = false;
  /// The last struck jet-ski.
  Ref<Object> StoreColideGO;
  /// Last spawned chicken replacement.
  Ref<Object> ChickenStore;
  /// Last spawned duck replacement.
  Ref<Object> DuckStore;
  /// Last spawned rabbit replacement.
  Ref<Object> RabbitStore;
  /// Last spawned running person.
  Ref<Object> HumanStore1;
  /// Last spawned swimming person.
  Ref<Object> HumanStore2;
  /// Last spawned replacement jet-ski.
  Ref<Object> StoreGO;
  /// Last chicken path start point drawn.
  int Chickentemp = 0;
  /// Last duck path start point drawn.
  int Ducktemp = 0;
  /// Last rabbit path start point drawn.
  int Rabbittemp = 0;
  /// Last run-path start point drawn for people.
  int Humantemp1 = 0;
  /// Last swim-path start point drawn for people.
  int Humantemp2 = 0;
  /// Last spawn waypoint drawn for people.
  int Humantemp3 = 0;
  /// Last jet-ski path start point drawn.
  int jetskiTemp = 0;

  /// Finds the own audio source.
  void Start() override;
  /// JetskiRotationChange.
  void Update() override;
  /// Catch of "SmallEnemy", then strike of "Jetski".
  void OnTriggerEnter(Collider& other) override;
  /// 2 s after a strike: the hull drops and hides, the rider becomes catchable prey.
  void JetskiDisappear();
  /// While IsTurn: turns the last struck hull toward upside down.
  void JetskiRotationChange();

 private:
  void Catch(Collider& other, EnemyController& prey);
  void Strike(Collider& other);
  void SpawnPeople(PlayHost& host, const EnemyController& caught);
  // Ends the eat: the prey (and the sunk jet-ski a freed rider sat on) is destroyed after it
  // has been hidden.
  Routine RunEatAnimation(Ref<Collider> other, Ref<Object> sunkJetski);
  Routine RunAttackAnimation(Ref<Collider> other);

  // Jet-skis struck and not yet sunk, oldest first: each delayed JetskiDisappear takes the one
  // struck 2 s before it, so a second strike within 2 s does not strand the first rider.
  std::deque<Ref<Object>> struckJetskis_;
};

}  // namespace dc

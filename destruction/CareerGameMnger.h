// The manager of the reduced stand-alone Career scene "CareerMode".
#pragma once

#include <memory>
#include <vector>

#include "creatures/PlayHost.h"
#include "engine/scene/Component.h"
#include "engine/scene/Instance.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace dc {

class Object;
class Text;
class Button;
class Slider;
class AudioClip;
class AudioSource;
class OrbitFollowCamera;
class CreatureController;
class PlayerController;
class LevelManager;

/// Activates the chosen Career level (its LevelManager holds the clock and the targets), counts
/// its time down, serves pause, menu, replay, fire, bite and zoom, and ends the level. The fire
/// ration shows only as the fire button's interactability; nothing is stored. The crocodile's
/// and the creatures' play host: creatures credited in Career count for the active level.
class CareerGameMnger : public Component, public PlayHost {
 public:
  /// The scene's manager; every new manager takes it on creation.
  static inline Instance<CareerGameMnger> instance;

  /// One object per Career level, each carrying a LevelManager.
  std::vector<Ref<Object>> Careerlevels;
  /// The crocodile (creature controller, PlayerController, AttackRadius).
  Ref<Object> CurrentPlayer;
  /// Pause menu.
  Ref<Object> PausePanel;
  /// Fire button; not interactable once the fire uses are spent.
  Ref<Button> FireBttn;
  /// Health bar; child 1 of its child 1 is the low-health offer.
  Ref<Slider> HealthSystem;
  /// Eating sound.
  std::shared_ptr<const AudioClip> EatSound;
  /// Follow camera that is zoomed.
  Ref<OrbitFollowCamera> PlayerVCam;
  /// Cash label.
  Ref<Text> CashTxt;
  /// Countdown "mm:ss".
  Ref<Text> CurrentTimeTxt;
  /// Parent of the waypoints creatures flee to (scene wiring for the creatures).
  Ref<Object> AIWayPoints;
  /// Parent of the waypoints land beasts retreat to.
  Ref<Object> DangerEnemyAIWaypoint;

  /// The active level's LevelManager.
  Ref<LevelManager> CurrentLvlMnger;
  /// The crocodile's creature controller.
  Ref<CreatureController> animal;
  /// The crocodile's PlayerController.
  Ref<PlayerController> PC;
  /// The manager's own audio source.
  Ref<AudioSource> audioSource;
  /// The level being played.
  int LevelIndex = 0;
  /// Fire uses spent.
  int tempCount = 0;
  /// A bite attack is running.
  bool Attacking = false;
  /// A zoom toward 50 is in progress.
  bool FirstZoom = false;
  /// A zoom toward 30 is in progress.
  bool SecondZoom = false;
  /// A zoom toward 40 is in progress.
  bool ThirdZoom = false;
  /// The countdown runs; started when the level's opening has ended.
  bool IsTimeRun = false;
  /// Seconds from the level's activation until its opening has ended and play begins.
  float openingSeconds = 5.2f;
  /// Seconds of play before the clock starts (as the objective panel gives in Career play).
  float clockDelay = 1.0f;

  /// Takes the instance and becomes its world's play host.
  void Awake() override;
  /// Leaves the play hosts.
  void OnDestroy() override;
  /// Reads the level, activates it, takes the crocodile's parts, shows "Careercash".
  void Start() override;
  /// Countdown, low-health offer, zoom.
  void Update() override;

  /// Time scale 0, pause panel shown.
  void Paused();
  /// Time scale 1, pause panel hidden.
  void Resume();
  /// Time scale 1, loads "MainMenu".
  void GoToMenu();
  /// Time scale 1, loads "CareerMode".
  void Replay();
  /// Fire pressed: starts the breath while uses remain and the crocodile is free; checks the limit.
  void FireBttonOn();
  /// Fire released (and after FireCount): releases, checks the limit, frees 1 s later.
  void FireBttonoff();
  /// Bite pressed: presses the pinned input when free, releases it when busy.
  void AttackBtton();
  /// Zoom button: the 30 -> 50 -> 40 -> 30 cycle.
  void ZoomSystem();
  /// The breath has begun: counts the use, marks the crocodile busy.
  void FireCount();
  /// The bite lands: one attack at a time, hurts the nearest beast.
  void EnemyAttack();
  /// The bite ends: frees the crocodile and its mouth.
  void EenmyAttackStop();
  /// Plays EatSound once at volume 0.5.
  void EatSoundPlay();
  /// Clears the clip, stops looping, stops.
  void EatSoundStop();
  /// Clears the clip and stops.
  void SceneSoundStop();
  /// Loads "LvlFailScene".
  void LevlFailed();
  /// Loads "LvlCompScene".
  void LevlComp();
  /// Ration back to 0; the fire button becomes interactable.
  void FireLoad();
  /// Fire button not interactable at 2 or more uses, interactable at 0, unchanged at 1.
  void fireLimitCheck();

  // The play host.
  /// A creature credited in Career (the flame's only while "CurrentMode" is 2) counts for the
  /// active level by the crediting table.
  void CreditTake(const Take& take) override;
  /// A two-beast level sends its second beast.
  void BeastEaten() override;
  /// CurrentPlayer.
  Object* Crocodile() override;
  /// PC.IsOneRun.
  bool CrocodileBusy() const override;
  /// Writes PC.IsOneRun.
  void SetCrocodileBusy(bool busy) override;
  /// Enables or disables the crocodile's damage receiver.
  void SetCrocodileDamageable(bool damageable) override;
  /// Enables or disables the mouth trigger's box.
  void SetMouthOpen(bool open) override;
  /// Disables the fire button while blocked (its interactability keeps showing the ration).
  void BlockActions(bool blocked) override;
  /// EatSoundPlay().
  void PlayEatSound() override;
  /// SceneSoundStop().
  void StopSceneSound() override;
  /// AIWayPoints.
  Object* Waypoints() override;
  /// DangerEnemyAIWaypoint.
  Object* DangerWaypoints() override;
  /// The active level's targets (destruction/LevelTargets.cpp).
  void CollectTargets(std::vector<Object*>& out) override;

 private:
  Routine ClockStart();
  Routine BoolFalse();
  Routine BoolOnOff();
  void CountdownStep();
  void HealthWarningStep();
  void ZoomStep();
};

}  // namespace dc

// The manager of the Destruction scene: level set-up, the countdown, points, the fire ration,
// the bite, the zoom, pause and results.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/RewardReceiver.h"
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
class ParticleSystem;
class OrbitFollowCamera;
class CreatureController;
class PlayerController;

/// The single manager of the scene "DestructionMode". It builds the chosen level (environment
/// copy, player placement, props), runs its countdown and fails it on time-out or the
/// crocodile's death; props (`destruction`) add points and win the level through `instance`.
/// Pays the "FireLoad" and "FullHealth" rewards while the stored mode is Destruction, and is the
/// play host of the crocodile's mouth, flame and bite (no creature is credited here).
class DestructionGameMnger : public Component, public RewardReceiver, public PlayHost {
 public:
  /// One Destruction level as the designer fills it in.
  struct Levels {
    /// Display text only; not read by code.
    std::string TotalTime;
    /// Points needed to win.
    int DestructionTarget = 0;
    /// Points scored so far; counted up by the props from the designer's start value.
    int CurrentTarget = 0;
    /// Seconds left; the designer's value is the time limit, counted down in place.
    float CurrentTime = 0;
  };

  /// The live manager; taken before the first frame when empty or left by a gone scene.
  static inline Instance<DestructionGameMnger> instance;

  /// One entry per Destruction level, indexed by the level number 0..9.
  std::vector<Levels> levels;
  /// The player's crocodile (creature controller, PlayerController, AttackRadius, stat modifier).
  Ref<Object> CurrentPlayer;
  /// Shows the level objective for 2 s.
  Ref<Object> ObjectivePanel;
  /// The pause menu.
  Ref<Object> PausePanel;
  /// First-run tutorial elements.
  std::vector<Ref<Object>> TutorialStart;
  /// Played when the level is won.
  Ref<ParticleSystem> LevelupParticle;
  /// The fire button; its child 1 is the badge offering a fire reload for a rewarded ad.
  Ref<Button> FireBttn;
  /// The health bar; child 1 of its child 1 is the low-health offer.
  Ref<Slider> HealthSystem;
  /// Eating sound.
  std::shared_ptr<const AudioClip> EatSound;
  /// The follow camera whose field of view is zoomed.
  Ref<OrbitFollowCamera> PlayerVCam;
  /// Shows the level's DestructionTarget.
  Ref<Text> DestructionTargetTxt;
  /// Celebration caption.
  Ref<Text> AwesomeTxt;
  /// Shows the level's CurrentTarget.
  Ref<Text> CurrentTargetTxt;
  /// Cash shown in the play screen.
  Ref<Text> CashTxt;
  /// Countdown "mm:ss".
  Ref<Text> CurrentTimeTxt;
  /// The shared "+100" / "+50" popup of the props.
  Ref<Text> PointsAddText;
  /// Objective text.
  Ref<Text> ObjectiveDestructTxt;
  /// Hint text (same sentence as the objective).
  Ref<Text> HintTxt;
  /// Environment template, copied at level start.
  Ref<Object> EnivornmentScene;
  /// Parent of the level's props; inactive until the level is built.
  Ref<Object> DestructionObjects;
  /// Loading cover shown while the level is built.
  Ref<Object> LoadingImg;
  /// Where the player is placed.
  Ref<Object> PlayerSpwanPos;

  /// The player's creature controller, taken before the first frame.
  Ref<CreatureController> animal;
  /// The player's PlayerController, taken before the first frame.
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
  /// The fire-reload offer is live.
  bool watchvideo = false;
  /// The countdown runs.
  bool IsTimeRun = false;

  /// Becomes its world's play host (until destroyed).
  void Awake() override;
  /// Leaves the play hosts.
  void OnDestroy() override;
  /// Joins the open scene's reward receivers.
  void OnEnable() override;
  /// Leaves the reward receivers.
  void OnDisable() override;
  /// Takes the instance, reads the level, reports its start, shows the cover, starts loading.
  void Start() override;
  /// Countdown, low-health offer, zoom.
  void Update() override;

  /// "FireLoad" and "FullHealth" while "CurrentMode" is 1.
  bool PaysReward(RewardKind kind) const override;
  /// FireLoad() or DestructionHealthFullSystem().
  void PayReward(RewardKind kind) override;

  // The play host, as the crocodile's components see it.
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
  /// Makes the fire button not interactable while blocked.
  void BlockActions(bool blocked) override;
  /// EatSoundPlay().
  void PlayEatSound() override;
  /// SceneSoundStop().
  void StopSceneSound() override;
  /// The scene's intact props (destruction/LevelTargets.cpp).
  void CollectTargets(std::vector<Object*>& out) override;

  // Buttons of the play screen.
  /// Click, interstitial, time scale 0, pause panel shown.
  void Paused();
  /// Click, time scale 1, pause panel hidden.
  void Resume();
  /// Click, time scale 1, loads "MainMenu".
  void GoToMenu();
  /// Click, time scale 1, loads "DestructionMode".
  void Replay();
  /// Fire pressed: starts the breath while uses remain and the crocodile is free.
  void FireBttonOn();
  /// Fire released (and after FireCount): releases the input, checks the ration, frees 1 s later.
  void FireBttonoff();
  /// Bite pressed: presses the pinned input when free, releases it when busy.
  void AttackBtton();
  /// Zoom button: starts the next step of the 30 -> 50 -> 40 -> 30 cycle.
  void ZoomSystem();
  /// Fire badge: asks for the "FireLoad" rewarded ad while the ration is spent.
  void watchVideoFire();
  /// Low-health offer: asks for the "FullHealth" rewarded ad.
  void WatchAdFullHealth();
  /// Tutorial's continue button: shows the objective, stores the tutorial as passed, thaws.
  void GameObjectiveOn();

  // Events of the crocodile's moves.
  /// The breath has begun: counts the use (not stored), marks the crocodile busy.
  void FireCount();
  /// The bite lands: one attack at a time, hurts the nearest beast.
  void EnemyAttack();
  /// The bite ends: frees the crocodile and its mouth.
  void EenmyAttackStop();
  /// Plays EatSound once at volume 0.5 on the own source.
  void EatSoundPlay();
  /// Clears the clip, stops looping, stops the own source.
  void EatSoundStop();
  /// Clears the clip and stops the own source.
  void SceneSoundStop();

  // Called by the props and by the ad manager.
  /// CurrentTargetTxt shows the level's CurrentTarget.
  void CurrentTargetUpdate();
  /// Plays the celebration and shows "LEVEL COMPLETE".
  void LevlUpParticle();
  /// "FullHealth" reward: the stat modifier's first change (a full refill).
  void DestructionHealthFullSystem();
  /// "FireLoad" reward: ration back to 0, stored, fire unlocked.
  void FireLoad();
  /// CashTxt shows "Destructioncash".
  void UpdateCash();
  /// Badge, watchvideo and "Fire" from the ration: "Lock" at 2 or more uses, else "Unlock".
  void fireLimitCheck();

  /// The played level's record; a stand-in when `levels` is empty (never null).
  Levels& CurrentLevel();
  /// Marks the level won; true only the first time, so the win (and its load) happens once.
  bool ClaimWin();
  /// The level was won (the level-complete scene is on its way).
  bool LevelWon() const { return won_; }
  /// The crocodile died: fails the level unless it was already won or failed.
  void CrocodileDied();

 private:
  Routine ScneFunctionLoad();
  Routine IsObjectiveOn();
  Routine BoolFalse();
  Routine BoolOnOff();
  void Fail();
  void CountdownStep();
  void HealthWarningStep();
  void ZoomStep();

  Levels standIn_;
  bool won_ = false;
  bool failed_ = false;
};

}  // namespace dc

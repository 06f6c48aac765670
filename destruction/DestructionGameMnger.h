// The manager of the Destruction scene: level set-up, the countdown, points, the fire ration,
// the bite, the zoom, pause and results.
#pragma once

#include <string>
#include <vector>

#include "core/RewardReceiver.h"
#include "engine/scene/Instance.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "play/PlayCore.h"

namespace dc {

class Object;
class Text;
class ParticleSystem;

/// The single manager of the scene "DestructionMode". It builds the chosen level (environment
/// copy, player placement, props), runs its countdown and fails it on time-out or the
/// crocodile's death; props (`destruction`) add points and win the level through `instance`.
/// Pays the "FireLoad" and "FullHealth" rewards while the stored mode is Destruction, and is the
/// play host of the crocodile's mouth, flame and bite (no creature is credited here).
class DestructionGameMnger : public PlayCore, public RewardReceiver {
 public:
  /// The Destruction rules: clicks, a stored refill, Replay loads "DestructionMode".
  DestructionGameMnger();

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
  /// Shows the level objective for 2 s.
  Ref<Object> ObjectivePanel;
  /// The pause menu.
  Ref<Object> PausePanel;
  /// First-run tutorial elements.
  std::vector<Ref<Object>> TutorialStart;
  /// Played when the level is won.
  Ref<ParticleSystem> LevelupParticle;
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

  /// The crocodile's fire button is not interactable while blocked (the play host).
  void BlockActions(bool blocked) override;
  /// The scene's intact props (destruction/LevelTargets.cpp).
  void CollectTargets(std::vector<Object*>& out) override;
  /// Low-health offer: asks for the "FullHealth" rewarded ad.
  void WatchAdFullHealth() override;
  /// Tutorial's continue button: shows the objective, stores the tutorial as passed, thaws.
  void GameObjectiveOn() override;

  // Called by the props and by the ad manager.
  /// CurrentTargetTxt shows the level's CurrentTarget.
  void CurrentTargetUpdate();
  /// Plays the celebration and shows "LEVEL COMPLETE".
  void LevlUpParticle();
  /// "FullHealth" reward: the stat modifier's first change (a full refill).
  void DestructionHealthFullSystem();
  /// CashTxt shows "Destructioncash".
  void UpdateCash();

  /// The played level's record; a stand-in when `levels` is empty (never null).
  Levels& CurrentLevel();
  /// Marks the level won; true only the first time, so the win (and its load) happens once.
  bool ClaimWin();
  /// The level was won (the level-complete scene is on its way).
  bool LevelWon() const { return won_; }
  /// The crocodile died: fails the level unless it was already won or failed.
  void CrocodileDied();

 protected:
  Object* PauseScreen() override;

 private:
  Routine ScneFunctionLoad();
  Routine IsObjectiveOn();
  void Fail();
  void CountdownStep();

  Levels standIn_;
  bool won_ = false;
  bool failed_ = false;
};

}  // namespace dc

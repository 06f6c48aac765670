// The Career and Quest manager: its fields and steps; also the play host and a reward receiver.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/RewardReceiver.h"
#include "engine/scene/Instance.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "play/PlayCore.h"
#include "play/PlayHosts.h"

namespace dc {

class Object;
class Panel;
class Text;
class Image;
class Slider;
class Button;
class Material;
class AudioClip;
class ParticleSystem;
class LevelManager;
class SmallEnemyDetector;
class PlayerController;

/// The manager of the Career and Quest play scene: loading, the Career countdown, pause,
/// results, cash, sounds and the temporary skin, plus the crocodile level, the quest slots,
/// the fire ration, the bite buttons, the health refill and the camera zoom.
class GameManager : public PlayCore,
                    public RewardReceiver,
                    public LevelHost,
                    public QuestHost,
                    public CrocodileZoneHost {
 public:
  /// The Career and Quest rules: clicks, a stored ration, Replay loads "CareerAndQuestMode".
  GameManager();

  // The level's, the quest entries' and the crocodile's hosts (play/PlayHosts.h) and the play
  // interface's targets, in play/GameManagerHost.cpp.
  /// ObjectiveCareerTxt and HintTxt.
  void ShowObjective(const std::string& sentence) override;
  /// CurrentTargetTxt and TotalTargetTxt.
  void ShowCount(int current, int required) override;
  /// PlayerVCam's turn set to 180.
  void TurnPlayCamera() override;
  /// Fader.
  Object* FaderObject() override;
  /// SceneCamera.
  Object* PlayCamera() override;
  /// GameCanvas.
  Object* PlayCanvas() override;
  /// Minimap.
  Object* MinimapObject() override;
  /// TutorialStart.
  std::span<const Ref<Object>> Tutorial() override;
  /// GameObjectiveOn().
  void OpeningEnded() override;
  /// Clears IsTimeRun.
  void StopClock() override;
  /// `caption` on AwesomeTxt, then LevlUpParticle().
  void Cheer(const std::string& caption) override;
  /// Shows BellIcon.
  void ObjectiveDone() override;
  /// RemainingTarget with the objective's sentence, counts, bar and picture, hidden 2 s later.
  void ShowRemaining(const Quest& quest) override;
  /// LevelComp().
  void RaceFinished() override;
  /// UpdateCash().
  void CashChanged() override;
  /// Shows or hides RewardBttn.
  void ShowSkinOffer(bool shown) override;
  /// The Career level's targets in Career ("CurrentMode" 2), else the open quest slots' kinds.
  void CollectTargets(std::vector<Object*>& out) override;

  /// The scene's manager; set before the first frame when empty or left over from an earlier
  /// scene, never cleared.
  static inline Instance<GameManager> instance;

  /// Objective entries of quest slot 1 (each carries a Quest); entries 0..4 are shown in turn.
  std::vector<Ref<Object>> QuestObjective1;
  /// Objective entries of quest slot 2.
  std::vector<Ref<Object>> QuestObjective2;
  /// Objective entries of quest slot 3.
  std::vector<Ref<Object>> QuestObjective3;
  /// Creature templates copied in by quest spawns and prey replacements, by fixed index.
  std::vector<Ref<Object>> Enemies;
  /// Path containers for path followers (7 zebras, 0..6 and 8 prey and jet-skis).
  std::vector<Ref<Object>> AIWaypointPath;
  /// One inactive root per Career level, indexed by the stored level; each has a LevelManager.
  std::vector<Ref<Object>> Careerlevels;
  /// Parent of the ordinary waypoints creatures flee to and respawn at.
  Ref<Object> AIWayPoints;
  /// Parent of the danger waypoints; children 0..4 are the quest spawn points.
  Ref<Object> DangerEnemyAIWaypoint;
  /// Shown objective entry of slot 1.
  Ref<Object> QuestObjectiveStore1;
  /// Shown objective entry of slot 2.
  Ref<Object> QuestObjectiveStore2;
  /// Shown objective entry of slot 3.
  Ref<Object> QuestObjectiveStore3;
  /// Panel shown after a crocodile level-up.
  Ref<Object> LevelupContainer;
  /// Popup showing a quest's progress for 2 s.
  Ref<Object> RemainingTarget;
  /// Notice that a quest reward can be claimed.
  Ref<Object> BellIcon;
  /// Objective panel shown when play starts.
  Ref<Panel> ObjectivePanel;
  /// The pause menu.
  Ref<Panel> PausePanel;
  /// Root of the in-play interface.
  Ref<Object> GameCanvas;
  /// The minimap; its canvas is switched on and off.
  Ref<Object> Minimap;
  /// Full-screen fade between cut-scenes and play.
  Ref<Object> Fader;
  /// The play camera rig.
  Ref<Object> SceneCamera;
  /// Interface used only in Career (timer, counters); its first child is hidden in races.
  Ref<Object> CareerModePanels;
  /// Interface used only in Quest.
  Ref<Object> QuestModePanels;
  /// Creatures that exist only in Quest.
  Ref<Object> QuestScneAI;
  /// Creatures that exist only in Career.
  Ref<Object> CareerScneAI;
  /// Temporary-skin ad button, shown while the crocodile is in a skin-changer zone.
  Ref<Object> RewardBttn;
  /// Tutorial task button, the alternative to the objective panel.
  Ref<Object> TaskBttnTutorial;
  /// First-play tutorial objects (at least two).
  std::vector<Ref<Object>> TutorialStart;
  /// The crocodile's shared body material (carries the chosen skin).
  std::shared_ptr<Material> BodyMatt;
  /// The crocodile's shared eye material.
  std::shared_ptr<Material> EyeMatt;
  /// Celebration effect.
  Ref<ParticleSystem> LevelupParticle;
  /// Manager of the active Career level; empty in Quest.
  Ref<LevelManager> CurrentLvlMnger;
  /// Bite button.
  Ref<Button> AttackBttn;
  /// Crocodile level progress bar (fill amount).
  Ref<Image> LvlProgressBar;
  /// Progress bar of the remaining-target popup.
  Ref<Image> CurrentRemainTargetBar;
  /// Picture of the remaining-target popup.
  Ref<Image> TargetImage;
  /// The crocodile's mouth trigger, found before the first frame.
  Ref<SmallEnemyDetector> SED;
  /// Points needed for the next crocodile level.
  Ref<Text> TargetLevelProgressTxt;
  /// Points gathered toward the next crocodile level.
  Ref<Text> CurrentLevelProgressTxt;
  /// The crocodile level.
  Ref<Text> CrocLevlTxt;
  /// The Career level's objective.
  Ref<Text> ObjectiveCareerTxt;
  /// The Career level's hint.
  Ref<Text> HintTxt;
  /// Level number on the level-up panel.
  Ref<Text> CrocLevlNumberTxt;
  /// Celebration caption.
  Ref<Text> AwesomeTxt;
  /// Cash of the current mode.
  Ref<Text> CashTxt;
  /// Remaining-target popup: total.
  Ref<Text> TotalRemainTargetTxt;
  /// Remaining-target popup: count so far.
  Ref<Text> CurrentRemainTargetTxt;
  /// Remaining-target popup: quest description.
  Ref<Text> TargetDiscription;
  /// Floating points caption ("+50", "+150", "+200").
  Ref<Text> PointTxt;
  /// Career countdown, "mm:ss".
  Ref<Text> CurrentTimeTxt;
  /// Career target count.
  Ref<Text> TotalTargetTxt;
  /// Career count so far.
  Ref<Text> CurrentTargetTxt;
  /// Claimed-cash caption of a quest claim; has its own animator.
  Ref<Text> QuestObjectClaimTxt;
  /// Crocodile points toward the next level.
  int CurrentLevelProgress = 0;
  /// Points needed for the next level.
  int TargetLevelProgress = 0;
  /// Crocodile level.
  int CrocLvlStore = 0;
  /// Prey replacements spawned per Quest catch.
  int SpawnCount = 0;

 private:
  bool IsBarFill = false;
  int temp1 = 0;
  int temp2 = 0;
  int temp3 = 0;

 public:
  /// Environment template, copied in during loading.
  Ref<Object> EnvironmentScene;
  /// Loading screen.
  Ref<Object> SceneLoading;
  /// The player's start point in Quest.
  Ref<Object> playerSpwanposquest;
  /// Cover that blocks the fire and attack buttons during an attack or eat.
  Ref<Object> FirebuttonBlocker;

 private:
  int Zebratemp1 = 0;
  Ref<Object> ZebraStore1;
  int Zebratemp = 0;
  Ref<Object> ZebraStore;

 public:
  /// Becomes a play host of its world; applies the Sound setting to every sound of play.
  void Awake() override;
  /// Leaves the world's play hosts.
  void OnDestroy() override;
  /// Joins the open scene's reward receivers.
  void OnEnable() override;
  /// Leaves the reward receivers.
  void OnDisable() override;
  /// Claims the instance, finds SED, PC, animal and audioSource, starts the load sequence.
  void Start() override;
  /// Countdown, progress-bar step, low-health warning, camera zoom step, in this order.
  void Update() override;

  // The play host (creatures/PlayHost.h), in play/GameManagerHost.cpp.
  /// Quest slot or Career level credit by the crediting table; see PlayHost.
  void CreditTake(const Take& take) override;
  /// Crocodile level points with the "+points" caption and the level check.
  void AddLevelProgress(int points) override;
  /// Hides PointTxt.
  void HidePointCaption() override;
  /// A two-beast level sends its second beast with its attack volumes on.
  void BeastEaten() override;
  /// The mouth's crocodile's damage receiver on or off (the crocodile's own without a mouth).
  void SetCrocodileDamageable(bool damageable) override;
  /// FireBttn and AttackBttn off and FirebuttonBlocker shown, or the reverse.
  void BlockActions(bool blocked) override;
  /// Looping off, then EatSoundPlay.
  void PlayEatSound() override;
  /// SpawnCount.
  int ReplacementCount() const override;
  /// Enemies[index].
  Object* CreatureTemplate(int index) override;
  /// AIWaypointPath[index].
  Object* WaypointPath(int index) override;
  /// AIWayPoints.
  Object* Waypoints() override;
  /// DangerEnemyAIWaypoint.
  Object* DangerWaypoints() override;
  /// BodyMatt.
  std::shared_ptr<Material> CrocodileBodyMaterial() override;
  /// EyeMatt.
  std::shared_ptr<Material> CrocodileEyeMaterial() override;

  // Rewarded-ad rewards (core/RewardReceiver.h).
  /// "TemporarySkin" always; "FireLoad" and "FullHealth" while "CurrentMode" is 0 or 2.
  bool PaysReward(RewardKind kind) const override;
  /// FireLoad(), HealthFullSystem() or skinChnged().
  void PayReward(RewardKind kind) override;

  // Scene start, timer, pause, results, cash, sounds, skin.
  /// Ends the tutorial, restores the time scale and shows the objective panel.
  void GameObjectiveOn() override;
  /// After 1 s starts the Career countdown (mode 2), after 1 s more closes the objective panel.
  Routine IsObjectiveOn();
  /// Objective panel close button: time scale 1, panel hidden.
  void ObjectiveClose() override;
  /// Shows Questcash (mode 0) or Careercash (mode 2) in CashTxt.
  void UpdateCash();
  /// Loads "LvlCompScene".
  void LevelComp();
  /// Loads "LvlFailScene"; bound by the scene to the crocodile's death.
  void LevelFail();
  /// Reward button: asks for the "TemporarySkin" rewarded ad.
  void WatchVideoskinChnged() override;
  /// "TemporarySkin" reward: puts the last skin-changer zone's textures on the shared materials.
  void skinChnged();

  // Crocodile level.
  /// Loads the stored level, points, target and bar fill into the fields and texts.
  void CrocLvlUpdate();
  /// After points were added: animates the bar, stores the state, levels up 1 s later if due.
  void CrocLevelCheck();
  /// Plays the celebration effect and shows AwesomeTxt.
  void LevlUpParticle();

  // Quest objectives.
  /// Shows the stored entry of each quest slot and hides the others.
  void OnCheck();
  /// Claims the shown objective of slot 1 and shows the next one.
  void giveObjective1();
  /// Claims the shown objective of slot 2 and shows the next one.
  void giveObjective2();
  /// Claims the shown objective of slot 3 and shows the next one.
  void giveObjective3();
  /// giveObjective1, 2 or 3 for `slot` 1..3; another slot claims nothing.
  void ClaimQuest(int slot) override;
  /// Spawns what slot 1's shown objective needs ("Fight With Gorilla", "Eat 2 Zebra.").
  void EnemiesChck1();
  /// Spawns what slot 2's shown objective needs ("Fight With Crocodile", "Kill The Dog").
  void EnemiesChck2();
  /// Spawns what slot 3's shown objective needs ("Fight With Wild Wolf", "Eat 5 Zebra").
  void EnemiesChck3();
  /// Spawns five path-following zebras; unused by code.
  void chk();
  /// Hides the remaining-target popup 2 s of game time later.
  void RemainingTargetGOOff();

  // Fire breath, bite, health, zoom.
  /// Fire button pressed: presses the pinned input up to the ration's limit while not busy; a
  /// busy crocodile past the limit lets go and its flame stops.
  void FireBttonOn() override;
  /// Fire breath begins: counts and stores the use, blocks buttons, marks the crocodile busy.
  void FireCount() override;
  /// Fire button released: stops the flame, checks the ration, frees the crocodile 0.5 s later.
  void FireBttonoff() override;
  /// Bite lands (animation event): blocks buttons, marks busy, hurts the nearest beast.
  void EnemyAttack() override;
  /// Bite ends (animation event): clears the attack and busy flags, restores catch and damage.
  void EenmyAttackStop() override;
  /// End of an attack move (animation event): frees the crocodile and every button.
  void DeclearallBools();
  /// Refill button: asks for the "FullHealth" rewarded ad.
  void WatchAdFullHealth() override;
  /// "FullHealth" reward: applies stat modification 0 on the crocodile.
  void HealthFullSystem();

 protected:
  Object* PauseScreen() override;

 private:
  Routine FunctionLoad();
  Routine BarBoolFalse();
  Routine DelayBAr();
  Routine FillBarTime();
  Routine TargetImgOff();
  Routine BoolOnOff();

  // One quest slot's entries, shown entry, shown index and store key.
  struct QuestSlot {
    std::vector<Ref<Object>>* entries;
    Ref<Object>* shown;
    int* temp;
    std::string_view key;
  };
  QuestSlot Slot(int slot);
  void ShowStoredEntry(int slot);
  void ClaimObjective(int slot);
  std::string ShownDescription(int slot);
  Object* EnemyTemplate(int index);
  Object* DangerPoint(int index);
  void FighterSpawn(int enemyIndex);
  void ZebraSpawn(int count, int& lastStart, Ref<Object>& store);
  void StartLevel();
  void StartQuest();
  void SetCatchAndDamage(bool enabled);
  void CheckSceneContent();
  void CountdownStep();
  void BarStep();
  void HealthWarningStep();

  bool warnedNoLevel_ = false;

 private:
  // Stores where the bar is heading with the points it shows, so a save keeps them together.
  void StoreBarGoal();
  bool crocLevelLoaded_ =
      false;  // CrocLvlUpdate ran: the crocodile level fields hold the store's values
  bool barWasFilling_ = false;  // the bar step ran last frame: its end stores the fill once
};

}  // namespace dc

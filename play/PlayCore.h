// What the three play managers share: the fire ration, the bite, the zoom, pause and replay, the
// stored level's start, the crocodile's sounds and the crocodile half of the play host.
#pragma once

#include <memory>
#include <string_view>

#include "creatures/PlayHost.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "play/PlayButtons.h"

namespace dc {

class Object;
class Button;
class Slider;
class AudioClip;
class AudioSource;
class OrbitFollowCamera;
class CreatureController;
class PlayerController;

/// The rules a play manager chooses once, in its constructor.
struct PlayRules {
  /// Names the manager in log lines ("GameManager: ...").
  std::string_view who;
  /// The scene Replay loads.
  std::string_view scene;
  /// Pause, resume, menu and replay click; the pause also offers an interstitial.
  bool clicks = true;
  /// A refill stores the emptied ration ("fireCount" 0).
  bool storesRefill = true;
};

/// The play core every play manager is built on. It keeps the crocodile's parts, the fire
/// ration (one limit, kFreeFireUses), the bite, the zoom steps and the pause screen's
/// operations, and answers the crocodile half of the play host. Its default rules are the
/// reduced managers'; the Career and Quest manager overrides the steps where its own differ.
class PlayCore : public PlayButtons, public PlayHost {
 public:
  /// Breaths the fire ration allows before the fire locks until a refill.
  static constexpr int kFreeFireUses = 2;
  /// The health bar's value at and below which the low-health warning shows.
  static constexpr float kLowHealth = 0.2f;

  /// The stored level index `stored` brought inside 0..count-1; unchanged without levels.
  static int BoundLevel(int stored, int count);

  /// A core with the given rules (the default: a nameless manager that clicks and stores).
  explicit PlayCore(PlayRules rules = {}) : rules_(rules) {}

  /// The player's crocodile.
  Ref<Object> CurrentPlayer;
  /// The crocodile's creature controller, taken before the first frame.
  Ref<CreatureController> animal;
  /// The crocodile's PlayerController, taken before the first frame.
  Ref<PlayerController> PC;
  /// The follow camera whose field of view the zoom steps.
  Ref<OrbitFollowCamera> PlayerVCam;
  /// The fire button; child 1 is its lock badge.
  Ref<Button> FireBttn;
  /// The health bar 0..1.
  Ref<Slider> HealthSystem;
  /// Eating sound.
  std::shared_ptr<const AudioClip> EatSound;
  /// The manager's own audio source, taken before the first frame.
  Ref<AudioSource> audioSource;
  /// Index of the level being played.
  int LevelIndex = 0;
  /// Fire uses since the last refill.
  int tempCount = 0;
  /// A bite attack is running.
  bool Attacking = false;
  /// A zoom toward 50 is in progress.
  bool FirstZoom = false;
  /// A zoom toward 30 is in progress.
  bool SecondZoom = false;
  /// A zoom toward 40 is in progress.
  bool ThirdZoom = false;
  /// The fire is locked and a rewarded ad may refill it.
  bool watchvideo = false;
  /// The level's countdown runs.
  bool IsTimeRun = false;

  // The fire ration.
  /// The ration is spent: kFreeFireUses or more breaths since the last refill.
  bool FireSpent() const { return tempCount >= kFreeFireUses; }
  /// Counts one breath (up to the int limit).
  void CountFireUse();
  /// Gives a spent ration back (FireLoad); false, and nothing changes, when no breath was spent.
  bool RefillFire();
  /// "FireLoad" reward: the ration back to 0 (stored where the rules say), the fire unlocked.
  void FireLoad();
  /// Shows the ration: the lock badge, watchvideo and the stored "Fire" ("Lock" once spent).
  virtual void fireLimitCheck();
  /// The stored ration at the start of play: the stored "Fire" shows or hides the lock badge
  /// and sets watchvideo (any other value leaves them); tempCount is the stored "fireCount".
  void LoadStoredRation();

  // Buttons.
  /// Time scale 0 and the pause screen shown (with a click and an interstitial by the rules).
  void Paused() override;
  /// Time scale 1 and the pause screen hidden.
  void Resume() override;
  /// Time scale 1 and the main menu loads.
  void GoToMenu() override;
  /// Time scale 1 and the rules' scene loads again.
  void Replay() override;
  /// The next step of the 30 -> 50 -> 40 -> 30 zoom cycle, lowered 1.1 s later.
  void ZoomSystem() override;
  /// A free crocodile starts the breath while the ration lasts and lets go once it is spent.
  void FireBttonOn() override;
  /// Releases the breath, shows the ration, opens the mouth; frees the crocodile 1 s later.
  void FireBttonoff() override;
  /// Asks for the "FireLoad" rewarded ad while the fire is locked and spent.
  void watchVideoFire() override;
  /// A busy crocodile lets go of the pinned bite, an idle one presses it.
  void AttackBtton() override;

  // Events of the crocodile's moves.
  /// The breath has begun: counts it, shuts the mouth, marks the crocodile busy, releases.
  virtual void FireCount();
  /// The bite lands: one at a time; marks busy, shuts the mouth, hurts the nearest beast.
  virtual void EnemyAttack();
  /// The bite ends: opens the mouth, lowers Attacking, frees the crocodile.
  virtual void EenmyAttackStop();

  // The manager's own sound.
  /// Plays EatSound once at volume 0.5 on the own source.
  void EatSoundPlay();
  /// Clears the clip, stops looping, stops the own source.
  void EatSoundStop();
  /// Clears the clip and stops the own source.
  void SceneSoundStop();

  // The crocodile half of the play host.
  /// CurrentPlayer.
  Object* Crocodile() override;
  /// PC's IsOneRun.
  bool CrocodileBusy() const override;
  /// PC's SetBusy.
  void SetCrocodileBusy(bool busy) override;
  /// The crocodile's damage receiver on or off.
  void SetCrocodileDamageable(bool damageable) override;
  /// The mouth trigger's box on or off.
  void SetMouthOpen(bool open) override;
  /// EatSoundPlay().
  void PlayEatSound() override;
  /// SceneSoundStop().
  void StopSceneSound() override;

 protected:
  /// The pause screen's object, or nullptr.
  virtual Object* PauseScreen() { return nullptr; }
  /// Takes the own audio source and the crocodile's controller and PlayerController.
  void TakeCrocodileParts();
  /// LevelIndex from the store's `key`, bound to `count` levels; a level outside them is
  /// played as the nearest one, with one warning naming the `mode`.
  void StartStoredLevel(std::string_view key, int count, std::string_view mode);
  /// Sets the time scale of the manager's world (the global one when it has none).
  void SetTimeScale(float scale);
  /// One frame of the zoom: the raised step moves the lens toward its field of view.
  void ZoomStep();
  /// Shows the low-health offer (child 1 of the bar's child 1) at or below kLowHealth.
  void LowHealthStep();

  PlayRules rules_;

 private:
  Routine BoolFalse();
  Routine BoolOnOff();
};

}  // namespace dc

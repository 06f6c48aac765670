// The manager of the reduced stand-alone Career scene "CareerMode".
#pragma once

#include <vector>

#include "engine/scene/Instance.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "play/PlayCore.h"

namespace dc {

class Object;
class Text;
class LevelManager;

/// Activates the chosen Career level (its LevelManager holds the clock and the targets), counts
/// its time down, serves pause, menu, replay, fire, bite and zoom, and ends the level. The fire
/// ration shows only as the fire button's interactability; nothing is stored. The crocodile's
/// and the creatures' play host: creatures credited in Career count for the active level.
class CareerGameMnger : public PlayCore {
 public:
  /// The stand-alone Career rules: no clicks, nothing stored, Replay loads "CareerMode".
  CareerGameMnger();

  /// The scene's manager; every new manager takes it on creation.
  static inline Instance<CareerGameMnger> instance;

  /// One object per Career level, each carrying a LevelManager.
  std::vector<Ref<Object>> Careerlevels;
  /// Pause menu.
  Ref<Object> PausePanel;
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

  /// Fire pressed: starts the breath while uses remain and the crocodile is free; checks the limit.
  void FireBttonOn() override;
  /// Loads "LvlFailScene".
  void LevlFailed();
  /// Loads "LvlCompScene".
  void LevlComp();
  /// Fire button not interactable once the ration is spent, interactable at 0, else unchanged.
  void fireLimitCheck() override;

  // The play host.
  /// A creature credited in Career (the flame's only while "CurrentMode" is 2) counts for the
  /// active level by the crediting table.
  void CreditTake(const Take& take) override;
  /// A two-beast level sends its second beast.
  void BeastEaten() override;
  /// Disables the fire button while blocked (its interactability keeps showing the ration).
  void BlockActions(bool blocked) override;
  /// AIWayPoints.
  Object* Waypoints() override;
  /// DangerEnemyAIWaypoint.
  Object* DangerWaypoints() override;
  /// The active level's targets (destruction/LevelTargets.cpp).
  void CollectTargets(std::vector<Object*>& out) override;

 protected:
  Object* PauseScreen() override;

 private:
  Routine ClockStart();
  void CountdownStep();
};

}  // namespace dc

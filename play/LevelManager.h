// One Career level: opening cut-scene, target counters, countdown checks and its result.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Creatures.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace dc {

class Object;
class Text;
class Material;
class Texture;

/// One Career level (on its root under GameManager::Careerlevels): opening cut-scene, target
/// counters of one or two creature kinds, the optional enemy, and the closing sequence that
/// loads "LvlCompScene".
class LevelManager : public Component {
 public:
  /// Level kind, numbered as the stored values (Chicken 0 .. None 12).
  using EnemyCheck = dc::EnemyCheck;

  /// Opening cut-scene, active for the first 5 s.
  Ref<Object> startCutscene;
  /// Kind whose kills or eats count toward currentCareerTarget.
  EnemyCheck enemychck = EnemyCheck::Chicken;
  /// Closing cut-scene; also shown when time runs out in an IslevelFailed level.
  Ref<Object> endingCutscene;
  /// Checkpoint chain (six siblings), activated when play begins; may be empty.
  Ref<Object> CheckPoint;
  /// Confetti group; each child carries a particle effect.
  Ref<Object> confeti;
  /// First-kind counter of a two-kind level; set means the level counts two kinds.
  Ref<Object> ChickenProgressContainer;
  /// Second-kind counter; set exactly when ChickenProgressContainer is.
  Ref<Object> DuckProgressContainer;
  /// The level's main enemy, activated when play begins; may be empty.
  Ref<Object> Enemy;
  /// Second enemy of a two-enemy level.
  Ref<Object> SecondEnemy;
  /// Textures put on EnemyMatt when a Career enemy dies (by its EnemyCrocCheck - 1).
  std::vector<std::shared_ptr<Texture>> EnemyTexture;
  /// Material of the level's enemies.
  std::shared_ptr<Material> EnemyMatt;
  /// The player's start position and rotation.
  Ref<Object> CurrentPlayerSpwnPos;
  /// Target of the first kind in a two-kind level.
  Ref<Text> ChickenTargetTxt;
  /// Count of the first kind in a two-kind level.
  Ref<Text> ChickenCurrentTargetTxt;
  /// Target of the second kind.
  Ref<Text> DuckTargetTxt;
  /// Count of the second kind.
  Ref<Text> DuckCurrentTargetTxt;
  /// Time limit in seconds; counted down by the GameManager.
  float CurrentTime = 0.0f;
  /// Count of the target kind (first kind).
  int currentCareerTarget = 0;
  /// Count of the second kind.
  int currentCareerTarget1 = 0;
  /// Required count of the target kind.
  int LevelCareerTarget = 0;
  /// Required count of the second kind.
  int LevelCareerTarget1 = 0;
  /// The level's objective sentence.
  std::string LevelObjective;
  /// The closing sequence plays endingCutscene and the confetti.
  bool HasEndingCutScne = false;
  /// 2 s after play begins Enemy is sent at the player.
  bool EnemyComeAuto = false;
  /// A second enemy follows once the first one's carcass is eaten (cleared when it does).
  bool TwoEnemies = false;
  /// Time running out shows endingCutscene instead of loading "LvlFailScene".
  bool IslevelFailed = false;
  /// The level counts two kinds (first to currentCareerTarget, second to currentCareerTarget1).
  bool IsTwoEnemiesEat = false;
  /// The player's orbit camera starts turned by 180 degrees.
  bool IsCameraRotate = false;

  /// Starts the opening (StartCutSceneRun).
  void OnEnable() override;
  /// Places and hides the player, writes the objective and counters, hides the play interface.
  void Start() override;
  /// Shows the opening cut-scene and starts the opening sequence.
  void StartCutSceneRun();
  /// The closing: 4 s, "Level Complete", fade, optional ending cut-scene, then "LvlCompScene".
  Routine EndCutScnestart();
  /// Refreshes the single counters; ends a one-kind level once its target is met.
  void CareerTargetUpdate();
  /// Refreshes both counters of a two-kind level; ends it once both targets are met.
  void DoubleTargetUpdate();
  /// Sends the second enemy, if alive, at the player.
  void AutoCome();
  /// Hides the minimap canvas, the play interface and the play camera.
  void GoEnableOff();

  /// True once the level's targets were met and its closing sequence started.
  bool IsClosing() const { return closing_; }

 private:
  bool closing_ = false;
  Routine StartCutScneOff();
  void SetMinimapCanvas(bool enabled);
  void SendAtPlayer(Object* enemy);
};

}  // namespace dc

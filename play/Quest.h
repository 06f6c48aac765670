// One Quest objective entry: the kind it counts, the count, its cash and its progress display.
#pragma once

#include <memory>
#include <string>

#include "core/Creatures.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class Object;
class Text;
class Image;
class Texture;

/// One Quest objective entry: the creature kind it counts, the count, the cash it pays and its
/// sentence; lives on an entry panel of a GameManager quest slot.
class Quest : public Component {
 public:
  /// Objective kind, numbered as the stored values (Chicken 0 .. Dog 8).
  using Enemy = dc::QuestEnemy;

  /// Kind that advances this objective.
  Enemy enemyType = Enemy::Chicken;
  /// Required count.
  int TotalTarget = 0;
  /// Count so far; starts at the designer value, 0 once claimed.
  int Target = 0;
  /// Cash paid on claiming.
  int ClaimCash = 0;
  /// The objective's sentence; six exact sentences make the manager spawn creatures.
  std::string Description;
  /// Shows "/ " and TotalTarget.
  Ref<Text> TotalTargetTxt;
  /// Shows Target.
  Ref<Text> TargetTxt;
  /// Shows Description.
  Ref<Text> DescriptionTxt;
  /// Shows ClaimCash.
  Ref<Text> CashTxt;
  /// Claim button object; made interactable on completion, bound to the slot's claim.
  Ref<Object> ClaimButton;
  /// Fill = Target / TotalTarget.
  Ref<Image> ProgressBar;
  /// Picture shown in the remaining-target popup.
  std::shared_ptr<Texture> TargetImage;

  /// Fills the texts and the bar from the fields (first time the entry is active).
  void Start() override;
  /// Credits one unit (capped at TotalTarget); on completion lights the bell and the claim
  /// button, otherwise shows the remaining-target popup.
  void TotalTargetShow();
  /// Shows this objective in the remaining-target popup and hides it 2 s later.
  void RemaingTarget();
  /// Share of the count done, Target / TotalTarget (0 without a required count).
  float Share() const;
  /// Adds `amount` to the stored Questcash and saves.
  void CashAdd(int amount);
};

}  // namespace dc

// How the crocodile takes a creature, and the one table of what each creature counts for.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "core/Creatures.h"

namespace dc {

/// How the crocodile took a creature.
enum class TakenBy : int {
  /// Caught and eaten by the mouth trigger.
  Mouth = 0,
  /// Killed by the crocodile's bites.
  Bite = 1,
  /// Burnt by the fire breath.
  Fire = 2,
};

/// A set of ways (bit 1 << TakenBy).
using TakenWays = unsigned;

/// The bit of one way.
constexpr TakenWays Way(TakenBy how) { return 1u << static_cast<unsigned>(how); }

/// Whether `ways` holds `how`.
constexpr bool Has(TakenWays ways, TakenBy how) { return (ways & Way(how)) != 0; }

/// A Career level kind a creature counts for, and the ways of taking it that count.
struct LevelCount {
  /// The level kind; None: no count.
  EnemyCheck kind = EnemyCheck::None;
  /// Ways that count it.
  TakenWays by = 0;
  /// The count is followed by the two-kind check when the level counts two kinds.
  bool twoKindCheck = false;
};

/// A creature's part in a level that counts chickens and ducks apart (IsTwoEnemiesEat).
enum class TwoKindRole : int { None, First, Second };

/// One creature's crediting. Quest: the mouth and the flame credit the first slot counting
/// `quest`; a kill by bites credits the first slot of any beast kind (the quest kinds of the
/// rows that may be bitten). Career: the mouth and the flame credit `counts[0]`, then the
/// two-kind step (by the mouth and the flame), then `counts[1]`; a kill by bites counts for the
/// level whatever its kind. Level progress points are paid in Quest only.
struct CreditRow {
  /// The creature's EnemyName.
  std::string_view name;
  /// Ways the creature may be taken at all.
  TakenWays takenBy = 0;
  /// The Quest objective kind it counts for.
  QuestEnemy quest = QuestEnemy::Chicken;
  /// Burnt in Quest, it counts (and pays) only when the creature itself credits in Quest.
  bool fireQuestNeedsQuestCreature = false;
  /// Level progress points in Quest, by TakenBy (mouth, bite, fire).
  int points[3] = {0, 0, 0};
  /// The Career level kinds it counts for, in the order they are credited.
  LevelCount counts[2] = {};
  /// Its part in a two-kind level.
  TwoKindRole twoKind = TwoKindRole::None;
};

namespace crediting {

/// Every row, one per creature name.
std::span<const CreditRow> Table();
/// The row of an EnemyName, or nullptr for a name that counts for nothing.
const CreditRow* Row(std::string_view name);
/// Whether some creature that may be bitten counts for Quest objective `kind` (a beast kind).
bool IsBeastKind(QuestEnemy kind);
/// Whether a Career level of `kind` is counted by kills by bites of some beast (a beast level).
bool IsBeastLevel(EnemyCheck kind);
/// Points taking `row`'s creature `how` pays in Quest.
constexpr int Points(const CreditRow& row, TakenBy how) {
  return row.points[static_cast<int>(how)];
}
/// Whether taking `row`'s creature `how` counts for a Career level of `kind` (not counting the
/// two-kind step nor the bite's whatever-the-kind rule).
bool CountsFor(const CreditRow& row, TakenBy how, EnemyCheck kind);

}  // namespace crediting
}  // namespace dc

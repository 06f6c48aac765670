// Creature names and the Quest and Career kinds they belong to.
#pragma once

#include <optional>
#include <string_view>

// Creature names and kinds. Names are the EnemyName strings the creature components test,
// case as written; kinds classify creatures for Quest objectives and Career level targets.
namespace dc {

namespace creature_names {
/// Small prey.
inline constexpr std::string_view Chicken = "Chicken";
/// Small prey.
inline constexpr std::string_view duck = "duck";
/// Small prey.
inline constexpr std::string_view Rabbit = "Rabbit";
/// Small prey, held in the mouth whole.
inline constexpr std::string_view Zebra = "Zebra";
/// A person.
inline constexpr std::string_view Character1 = "Character1";
/// A person.
inline constexpr std::string_view Character2 = "Character2";
/// A person.
inline constexpr std::string_view Character3 = "Character3";
/// A person's alarm pose only; names no kind.
inline constexpr std::string_view Character = "Character";
/// Large beast.
inline constexpr std::string_view dog = "dog";
/// Large beast.
inline constexpr std::string_view Wolf = "Wolf";
/// Large beast.
inline constexpr std::string_view EnemyCrocodile = "EnemyCrocodile";
/// Large beast.
inline constexpr std::string_view Gorilla = "Gorilla";
}  // namespace creature_names

/// Kind a Quest objective counts (`Quest.Enemy`; `Quest` aliases it as `Enemy`).
enum class QuestEnemy : int {
  Chicken = 0,
  duck = 1,
  Rabbit = 2,
  zebra = 3,
  Human = 4,
  Crcodile = 5,
  Wolf = 6,
  Gorilla = 7,
  Dog = 8,
};

/// Kind a Career level counts (`LevelManager.EnemyCheck`). Numbered apart from QuestEnemy
/// because it inserts Chickenduck and adds the level-only kinds.
enum class EnemyCheck : int {
  Chicken = 0,
  Chickenduck = 1,
  duck = 2,
  Rabbit = 3,
  zebra = 4,
  Human = 5,
  Crcodile = 6,
  Wolf = 7,
  Gorilla = 8,
  Dog = 9,
  jetski = 10,
  Gorilladog = 11,
  None = 12,
};

/// What a creature is: the row of the catalogue (the scenes' `cast::Kind`).
enum class CreatureKind : int {
  Chicken,
  Duck,
  Rabbit,
  Zebra,
  Character1,
  Character2,
  Character3,
  Dog,
  Wolf,
  Gorilla,
  RivalCrocodile,
};

/// How a creature meets the crocodile (`EnemyController.AnimalType`).
enum class AnimalType : int { defender = 0, aggressive = 1 };

/// Level kind naming the same creature as an objective kind (QuestEnemy::Dog -> EnemyCheck::Dog).
/// A value outside the enumeration is logged and gives EnemyCheck::None.
EnemyCheck ToEnemyCheck(QuestEnemy kind);

/// Objective kind naming the same creature as a level kind; none for the level-only kinds
/// Chickenduck, jetski, Gorilladog and None (and, logged, for values outside the enumeration).
std::optional<QuestEnemy> ToQuestEnemy(EnemyCheck kind);

/// Kind of the creature an EnemyName names: the three people are Human, "EnemyCrocodile" is
/// Crcodile. Names of no kind ("Character", anything else) give none; crediting rules are the
/// creature components' own.
std::optional<QuestEnemy> QuestEnemyFromName(std::string_view enemyName);

}  // namespace dc

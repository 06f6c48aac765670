// Creature names and the Quest and Career kinds they belong to.
#include "core/Creatures.h"

#include <array>
#include <string>
#include <utility>

#include "engine/services/Log.h"

namespace dc {
namespace {

// One row per creature that both kinds name.
constexpr std::array<std::pair<QuestEnemy, EnemyCheck>, 9> kSameCreature = {{
    {QuestEnemy::Chicken, EnemyCheck::Chicken},
    {QuestEnemy::duck, EnemyCheck::duck},
    {QuestEnemy::Rabbit, EnemyCheck::Rabbit},
    {QuestEnemy::zebra, EnemyCheck::zebra},
    {QuestEnemy::Human, EnemyCheck::Human},
    {QuestEnemy::Crcodile, EnemyCheck::Crcodile},
    {QuestEnemy::Wolf, EnemyCheck::Wolf},
    {QuestEnemy::Gorilla, EnemyCheck::Gorilla},
    {QuestEnemy::Dog, EnemyCheck::Dog},
}};

// Several names may share one kind, so this table can only be read from name to kind. Keep the
// stated size equal to the number of rows: a missing row would be filled with an empty name and
// kind 0, making an empty string look up as Chicken.
constexpr std::array<std::pair<std::string_view, QuestEnemy>, 11> kNameKinds = {{
    {creature_names::Chicken, QuestEnemy::Chicken},
    {creature_names::duck, QuestEnemy::duck},
    {creature_names::Rabbit, QuestEnemy::Rabbit},
    {creature_names::Zebra, QuestEnemy::zebra},
    {creature_names::Character1, QuestEnemy::Human},
    {creature_names::Character2, QuestEnemy::Human},
    {creature_names::Character3, QuestEnemy::Human},
    {creature_names::EnemyCrocodile, QuestEnemy::Crcodile},
    {creature_names::Wolf, QuestEnemy::Wolf},
    {creature_names::Gorilla, QuestEnemy::Gorilla},
    {creature_names::dog, QuestEnemy::Dog},
}};

}  // namespace

// Looks the kind up in kSameCreature instead of casting, because the two numberings part after
// Chicken: duck is 1 as a QuestEnemy, but 1 as an EnemyCheck is Chickenduck.
EnemyCheck ToEnemyCheck(QuestEnemy kind) {
  for (const auto& [quest, level] : kSameCreature) {
    if (quest == kind) return level;
  }
  LogWarning("ToEnemyCheck: " + std::to_string(static_cast<int>(kind)) +
             " is not an objective kind, using None");
  return EnemyCheck::None;
}

std::optional<QuestEnemy> ToQuestEnemy(EnemyCheck kind) {
  for (const auto& [quest, level] : kSameCreature) {
    if (level == kind) return quest;
  }
  // Reached only when no row matched. These four are valid kinds with no single objective
  // creature, so they return quietly; any other value falls through to the warning.
  switch (kind) {
    case EnemyCheck::Chickenduck:
    case EnemyCheck::jetski:
    case EnemyCheck::Gorilladog:
    case EnemyCheck::None:
      return std::nullopt;
    default:
      break;
  }
  LogWarning("ToQuestEnemy: " + std::to_string(static_cast<int>(kind)) + " is not a level kind");
  return std::nullopt;
}

// The comparison is exact, including case: "dog" gives Dog, while "Dog" gives nothing.
std::optional<QuestEnemy> QuestEnemyFromName(std::string_view enemyName) {
  for (const auto& [name, kind] : kNameKinds) {
    if (name == enemyName) return kind;
  }
  return std::nullopt;
}

}  // namespace dc

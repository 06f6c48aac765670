// Creature names and the Quest and Career kinds they belong to.
#include "core/Creatures.h"

#include <string>

#include "core/CreatureCatalogue.h"
#include "engine/services/Log.h"

namespace dc {

EnemyCheck ToEnemyCheck(QuestEnemy kind) {
  if (const CreatureRow* row = catalogue::FirstOf(kind)) return row->level;
  LogWarning("ToEnemyCheck: " + std::to_string(static_cast<int>(kind)) +
             " is not an objective kind, using None");
  return EnemyCheck::None;
}

std::optional<QuestEnemy> ToQuestEnemy(EnemyCheck kind) {
  if (const CreatureRow* row = catalogue::FirstOf(kind)) return row->quest;
  // The level-only kinds (two kinds at once, jet-skis, none) name no single creature.
  const int value = static_cast<int>(kind);
  if (value < 0 || value > static_cast<int>(EnemyCheck::None))
    LogWarning("ToQuestEnemy: " + std::to_string(value) + " is not a level kind");
  return std::nullopt;
}

std::optional<QuestEnemy> QuestEnemyFromName(std::string_view enemyName) {
  if (const CreatureRow* row = catalogue::Named(enemyName)) return row->quest;
  return std::nullopt;
}

}  // namespace dc

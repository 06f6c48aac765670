// The crediting table, read from the creature catalogue: which Quest objective and Career level
// kinds each creature counts for.
#include "core/Crediting.h"

#include <vector>

#include "core/CreatureCatalogue.h"

namespace dc::crediting {
namespace {

// The catalogue's crediting, one row per creature name, in catalogue order.
std::span<const CreditRow> Credits() {
  static const std::vector<CreditRow> rows = [] {
    std::vector<CreditRow> out;
    for (const CreatureRow& r : catalogue::Rows()) out.push_back(r.credit);
    return out;
  }();
  return rows;
}

}  // namespace

std::span<const CreditRow> Table() { return Credits(); }

const CreditRow* Row(std::string_view name) {
  const CreatureRow* row = catalogue::Named(name);
  return row ? &row->credit : nullptr;
}

bool IsBeastKind(QuestEnemy kind) {
  for (const CreatureRow& r : catalogue::Rows())
    if (Has(r.credit.takenBy, TakenBy::Bite) && r.credit.quest == kind) return true;
  return false;
}

bool IsBeastLevel(EnemyCheck kind) {
  for (const CreatureRow& r : catalogue::Rows()) {
    if (!Has(r.credit.takenBy, TakenBy::Bite)) continue;
    for (const LevelCount& c : r.credit.counts)
      if (c.kind == kind && kind != EnemyCheck::None) return true;
  }
  return false;
}

// Kind and way must match within the same count: a rabbit counts for Chickenduck by fire but not
// by mouth.
bool CountsFor(const CreditRow& row, TakenBy how, EnemyCheck kind) {
  for (const LevelCount& c : row.counts)
    if (c.kind == kind && kind != EnemyCheck::None && Has(c.by, how)) return true;
  return false;
}

}  // namespace dc::crediting

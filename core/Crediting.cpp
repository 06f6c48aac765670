// The crediting table: which Quest objective and Career level kinds each creature counts for.
#include "core/Crediting.h"

#include <array>

namespace dc::crediting {
namespace {

namespace cn = creature_names;
using K = EnemyCheck;
using Q = QuestEnemy;

// As bits these are 1, 2 and 4, so M | F is 5 and Has(5, TakenBy::Bite) is false.
constexpr TakenWays M = Way(TakenBy::Mouth);
constexpr TakenWays B = Way(TakenBy::Bite);
constexpr TakenWays F = Way(TakenBy::Fire);

// Points by mouth, bite, fire.
constexpr CreditRow Prey(std::string_view name, Q quest, int mouthPoints, LevelCount first,
                         TwoKindRole role, LevelCount second) {
  CreditRow r;
  r.name = name;
  r.takenBy = M | F;
  r.quest = quest;
  // Only the mouth entry is filled. Bite and fire keep the default 0, so burnt prey pays no points
  // unless the caller sets points[2] afterwards, as Zebra does.
  r.points[0] = mouthPoints;
  r.counts[0] = first;
  r.counts[1] = second;
  r.twoKind = role;
  return r;
}

constexpr CreditRow Beast(std::string_view name, Q quest, K kind, LevelCount second = {}) {
  CreditRow r;
  r.name = name;
  r.takenBy = B | F;
  r.quest = quest;
  r.points[1] = 200;
  // The count lists fire alone, because kills by bites are credited without looking at the kind;
  // CountsFor is therefore false for a bitten dog and K::Dog.
  r.counts[0] = {kind, F};
  r.counts[1] = second;
  return r;
}

constexpr CreditRow Zebra() {
  CreditRow r = Prey(cn::Zebra, Q::zebra, 50, {K::zebra, M | F}, TwoKindRole::None, {});
  r.fireQuestNeedsQuestCreature = true;
  r.points[2] = 50;
  return r;
}

constexpr LevelCount kChickenDuckByFire{K::Chickenduck, F, true};
constexpr LevelCount kBeastPairByFire{K::Gorilladog, F};
constexpr LevelCount kJetskiByMouth{K::jetski, M};

// Rabbit passes an empty first count so that its Chickenduck count stays in counts[1], the entry
// credited after the two-kind step.
constexpr std::array<CreditRow, 11> kTable = {
    Prey(cn::Chicken, Q::Chicken, 50, {K::Chicken, M | F}, TwoKindRole::First, kChickenDuckByFire),
    Prey(cn::duck, Q::duck, 50, {K::duck, M | F}, TwoKindRole::Second, kChickenDuckByFire),
    Prey(cn::Rabbit, Q::Rabbit, 50, {}, TwoKindRole::None, kChickenDuckByFire),
    Zebra(),
    Prey(cn::Character1, Q::Human, 150, {K::Human, M | F}, TwoKindRole::None, kJetskiByMouth),
    Prey(cn::Character2, Q::Human, 150, {K::Human, M | F}, TwoKindRole::None, kJetskiByMouth),
    Prey(cn::Character3, Q::Human, 150, {K::Human, M | F}, TwoKindRole::None, kJetskiByMouth),
    Beast(cn::dog, Q::Dog, K::Dog, kBeastPairByFire),
    Beast(cn::Wolf, Q::Wolf, K::Wolf),
    Beast(cn::EnemyCrocodile, Q::Crcodile, K::Crcodile),
    Beast(cn::Gorilla, Q::Gorilla, K::Gorilla, kBeastPairByFire),
};

}  // namespace

std::span<const CreditRow> Table() { return kTable; }

// The pointer refers into kTable, which lives as long as the program, so callers may keep it.
const CreditRow* Row(std::string_view name) {
  for (const CreditRow& r : kTable)
    if (r.name == name) return &r;
  return nullptr;
}

bool IsBeastKind(QuestEnemy kind) {
  for (const CreditRow& r : kTable)
    if (Has(r.takenBy, TakenBy::Bite) && r.quest == kind) return true;
  return false;
}

// Bitable rows are found through takenBy, then both their counts are compared whatever ways those
// list. Gorilladog is thus a beast level through the dog row, while Chickenduck is not, since only
// prey rows hold it.
bool IsBeastLevel(EnemyCheck kind) {
  for (const CreditRow& r : kTable) {
    if (!Has(r.takenBy, TakenBy::Bite)) continue;
    // Unused counts hold None, as in Wolf's second entry; without the guard, asking about None
    // would answer true.
    for (const LevelCount& c : r.counts)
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

// The creature catalogue's rows and the look-ups over them.
#include "core/CreatureCatalogue.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/CreatureArt.h"
#include "engine/services/Log.h"

namespace dc {
namespace {

namespace cn = creature_names;
namespace art = creature_art;
using K = EnemyCheck;
using Q = QuestEnemy;
using F = CreatureFamily;
using SP = SwatchPattern;

// Short names for the bits of a TakenWays set, to keep the rows readable: mouth is 1, bite 2 and
// fire 4, so M | Fire is 5.
constexpr TakenWays M = Way(TakenBy::Mouth);
constexpr TakenWays B = Way(TakenBy::Bite);
constexpr TakenWays Fire = Way(TakenBy::Fire);

// Crediting of prey: caught by the mouth or burnt; points by mouth only.
constexpr CreditRow Prey(std::string_view name, Q quest, int mouthPoints, LevelCount first,
                         TwoKindRole role, LevelCount second) {
  CreditRow r;
  r.name = name;
  // No bite bit, which is what keeps prey out of IsBeastKind and IsBeastLevel.
  r.takenBy = M | Fire;
  r.quest = quest;
  // The index is the TakenBy value, 0 for the mouth. The bite and fire entries stay 0, so burnt
  // prey pays nothing unless the caller adds it, as ZebraCredit does.
  r.points[0] = mouthPoints;
  // The order matters: counts[0] is credited before the two-kind step and counts[1] after it. An
  // empty LevelCount has kind None and no ways, so it counts for nothing.
  r.counts[0] = first;
  r.counts[1] = second;
  r.twoKind = role;
  return r;
}

// Crediting of a beast: bitten down or burnt; 200 points a kill by bites.
constexpr CreditRow Beast(std::string_view name, Q quest, K kind, LevelCount second = {}) {
  CreditRow r;
  r.name = name;
  // The bite bit makes this a beast for IsBeastKind and IsBeastLevel, which test it rather than
  // the row's family.
  r.takenBy = B | Fire;
  r.quest = quest;
  r.points[1] = 200;
  // Only fire is listed because a kill by bites counts for the level whatever its kind. CountsFor
  // therefore answers false for a bite, even on the beast's own level kind.
  r.counts[0] = {kind, Fire};
  r.counts[1] = second;
  return r;
}

// The zebra is prey that pays when burnt too, and only counts burnt in Quest when Quest-made.
constexpr CreditRow ZebraCredit() {
  // Starts as ordinary prey worth 50 by mouth, then changes what differs when it is burnt;
  // points[2] is the fire entry.
  CreditRow r = Prey(cn::Zebra, Q::zebra, 50, {K::zebra, M | Fire}, TwoKindRole::None, {});
  r.fireQuestNeedsQuestCreature = true;
  r.points[2] = 50;
  return r;
}

// Second count of the chicken, duck and rabbit rows. The final true asks for the two-kind check
// after the count.
constexpr LevelCount kChickenDuckByFire{K::Chickenduck, Fire, true};
// Shared by the dog and the gorilla, so burning either one counts for a Gorilladog level.
constexpr LevelCount kBeastPairByFire{K::Gorilladog, Fire};
// Second count of the three people: eating one counts for a jet-ski level, burning one does not.
constexpr LevelCount kJetskiByMouth{K::jetski, M};

// One icon for all three people. It holds the address of the drawing function, not a glyph, so the
// table can be a compile-time constant and the picture is built when first asked for.
constexpr CreatureIcon kPersonIcon{
    &art::Human, "PEOPLE", {"icon_human", SP::Gradient, 0xF0C8A0FF, 0xC83232FF}};

// The rows, in CreatureKind order. Carcass slots follow the mouth's props: 0 the small prey's
// pose, 1-3 the people, 4-7 the carcasses, 8 the zebra.
constexpr CreatureRow kRows[] = {
    {.kind = CreatureKind::Chicken,
     .family = F::SmallPrey,
     .name = cn::Chicken,
     .quest = Q::Chicken,
     .level = K::Chicken,
     .credit = Prey(cn::Chicken, Q::Chicken, 50, {K::Chicken, M | Fire}, TwoKindRole::First,
                    kChickenDuckByFire),
     .icon = {&art::Chicken, "CHICKENS", {"icon_chicken", SP::Gradient, 0xFFFFFFFF, 0xE63C28FF}},
     .templateSlot = 0},
    {.kind = CreatureKind::Duck,
     .family = F::SmallPrey,
     .name = cn::duck,
     .quest = Q::duck,
     .level = K::duck,
     .credit =
         Prey(cn::duck, Q::duck, 50, {K::duck, M | Fire}, TwoKindRole::Second, kChickenDuckByFire),
     .icon = {&art::Duck, "DUCKS", {"icon_duck", SP::Gradient, 0x288C46FF, 0x966E46FF}},
     .templateSlot = 2},
    {.kind = CreatureKind::Rabbit,
     .family = F::SmallPrey,
     .name = cn::Rabbit,
     .quest = Q::Rabbit,
     .level = K::Rabbit,
     .credit = Prey(cn::Rabbit, Q::Rabbit, 50, {}, TwoKindRole::None, kChickenDuckByFire),
     .icon = {&art::Rabbit, "RABBITS", {"icon_rabbit", SP::Gradient, 0xC8C8C8FF, 0x8C8278FF}},
     .templateSlot = 13},
    {.kind = CreatureKind::Zebra,
     .family = F::Grazer,
     .name = cn::Zebra,
     .quest = Q::zebra,
     .level = K::zebra,
     .credit = ZebraCredit(),
     .icon = {&art::Zebra, "ZEBRAS", {"icon_zebra", SP::Stripes, 0xFFFFFFFF, 0x000000FF}},
     .templateSlot = 21},
    {.kind = CreatureKind::Character1,
     .family = F::Person,
     .name = cn::Character1,
     .quest = Q::Human,
     .level = K::Human,
     .credit = Prey(cn::Character1, Q::Human, 150, {K::Human, M | Fire}, TwoKindRole::None,
                    kJetskiByMouth),
     .icon = kPersonIcon,
     .templateSlot = 4},
    {.kind = CreatureKind::Character2,
     .family = F::Person,
     .name = cn::Character2,
     .quest = Q::Human,
     .level = K::Human,
     .credit = Prey(cn::Character2, Q::Human, 150, {K::Human, M | Fire}, TwoKindRole::None,
                    kJetskiByMouth),
     .icon = kPersonIcon,
     .templateSlot = 5},
    {.kind = CreatureKind::Character3,
     .family = F::Person,
     .name = cn::Character3,
     .quest = Q::Human,
     .level = K::Human,
     .credit = Prey(cn::Character3, Q::Human, 150, {K::Human, M | Fire}, TwoKindRole::None,
                    kJetskiByMouth),
     .icon = kPersonIcon,
     .templateSlot = 6},
    {.kind = CreatureKind::Dog,
     .family = F::Beast,
     .name = cn::dog,
     .quest = Q::Dog,
     .level = K::Dog,
     .credit = Beast(cn::dog, Q::Dog, K::Dog, kBeastPairByFire),
     .icon = {&art::Dog, "DOGS", {"icon_dog", SP::Gradient, 0xC8965AFF, 0x785028FF}},
     .carcass = 4,
     .carcassName = "DogCarcass",
     .carcassScale = 0.7f,
     .templateSlot = 1},
    {.kind = CreatureKind::Wolf,
     .family = F::Beast,
     .name = cn::Wolf,
     .quest = Q::Wolf,
     .level = K::Wolf,
     .credit = Beast(cn::Wolf, Q::Wolf, K::Wolf),
     .icon = {&art::Wolf, "WOLVES", {"icon_wolf", SP::Gradient, 0xAAAAB4FF, 0x5A5A64FF}},
     .carcass = 6,
     .carcassName = "WolfCarcass",
     .carcassScale = 0.6f,
     .templateSlot = 20},
    {.kind = CreatureKind::Gorilla,
     .family = F::Beast,
     .name = cn::Gorilla,
     .quest = Q::Gorilla,
     .level = K::Gorilla,
     .credit = Beast(cn::Gorilla, Q::Gorilla, K::Gorilla, kBeastPairByFire),
     .icon = {&art::Gorilla, "GORILLAS", {"icon_gorilla", SP::Gradient, 0x46423EFF, 0x1E1C1AFF}},
     .carcass = 5,
     .carcassName = "GorillaCarcass",
     .carcassScale = 0.45f,
     .templateSlot = 7},
    {.kind = CreatureKind::RivalCrocodile,
     .family = F::Beast,
     .name = cn::EnemyCrocodile,
     .quest = Q::Crcodile,
     .level = K::Crcodile,
     .credit = Beast(cn::EnemyCrocodile, Q::Crcodile, K::Crcodile),
     .icon = {&art::Crocodile,
              "CROCODILES",
              {"icon_crocodile", SP::Checker, 0x605C3CFF, 0x46422CFF}},
     .carcass = 7,
     .carcassName = "CrocodileCarcass",
     .carcassScale = 0.35f,
     .templateSlot = 3},
};

}  // namespace

namespace catalogue {

std::span<const CreatureRow> Rows() { return kRows; }

// Uses the enumeration value as the index, so the rows must stay in CreatureKind order: Gorilla is
// 9 and must be kRows[9]. Nothing here checks that; a row out of place would be returned for the
// wrong kind.
const CreatureRow& Of(CreatureKind kind) {
  // A negative value becomes a huge size_t, so the single comparison below rejects both ends of
  // the range.
  const auto i = static_cast<size_t>(kind);
  if (i < std::size(kRows)) return kRows[i];
  LogWarning("catalogue: " + std::to_string(static_cast<int>(kind)) +
             " is not a creature kind, using " + std::string(kRows[0].name));
  return kRows[0];
}

// The match is exact, including case: "duck" finds a row, "Duck" does not. "Character" names no
// row and gives nullptr, which QuestEnemyFromName passes on as no kind.
const CreatureRow* Named(std::string_view enemyName) {
  for (const CreatureRow& r : kRows)
    if (r.name == enemyName) return &r;
  return nullptr;
}

// Several rows can share an objective kind, and the earliest wins: Human gives Character1.
// Reordering the people would change whose icon stands for them all.
const CreatureRow* FirstOf(QuestEnemy kind) {
  for (const CreatureRow& r : kRows)
    if (r.quest == kind) return &r;
  return nullptr;
}

// Looks at the row's own level kind, not its credit counts. Chickenduck, jetski and Gorilladog
// appear only in the counts, so they give nullptr and ToQuestEnemy returns none for them.
const CreatureRow* FirstOf(EnemyCheck kind) {
  for (const CreatureRow& r : kRows)
    if (r.level == kind) return &r;
  return nullptr;
}

const CreatureRow* WithCarcass(int slot) {
  // The test for carcass >= 0 matters because -1 means none: without it, slot -1 would match the
  // chicken. Slot 4 gives the dog, slot 0 gives nullptr.
  for (const CreatureRow& r : kRows)
    if (r.carcass >= 0 && r.carcass == slot) return &r;
  return nullptr;
}

// Takes the highest objective value plus one, not the number of distinct kinds: Dog is 8, so the
// result is 9. A gap in the values would still be counted, which keeps the result usable as an
// array size indexed by kind.
int QuestKindCount() {
  int count = 0;
  for (const CreatureRow& r : kRows) count = std::max(count, static_cast<int>(r.quest) + 1);
  return count;
}

}  // namespace catalogue
}  // namespace dc

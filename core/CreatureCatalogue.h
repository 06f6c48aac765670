// The creature catalogue: one row per creature kind, from which every other identity derives.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "core/Creatures.h"
#include "core/Crediting.h"

// A creature kind has one row here: its stored name (EnemyName), the Quest objective and Career
// level kinds it counts as, its crediting, its interface icon, the crocodile's carcass prop it
// leaves and the creature template it is first built into. The name strings, QuestEnemy,
// EnemyCheck and the scenes' creature kind all read from these rows, so a new kind is one row
// (plus its mesh and its icon drawing).
namespace dc {

struct VectorGlyph;

/// The families the creature builders are grouped by.
enum class CreatureFamily : int {
  /// Chickens, ducks and rabbits: caught whole, feed the crocodile.
  SmallPrey,
  /// The zebra: prey held whole in the mouth.
  Grazer,
  /// The three people (free, running, swimming, riding a jet-ski).
  Person,
  /// Beasts that fight back and are bitten down.
  Beast,
};

/// How a kind's stand-in sprite is patterned (the picture the game swaps onto counters).
enum class SwatchPattern : int { Gradient, Stripes, Checker };

/// A kind's stand-in sprite: 32x32, top/first colour `a`, bottom/second `b`.
struct Swatch {
  /// The texture's name.
  std::string_view name;
  /// Its pattern.
  SwatchPattern pattern = SwatchPattern::Gradient;
  /// Colours as 0xRRGGBBAA.
  std::uint32_t a = 0xFFFFFFFF, b = 0xFFFFFFFF;
};

/// A kind's interface icon: the vector glyph, the plural caption shown with it, its swatch.
struct CreatureIcon {
  /// The glyph drawn for the kind (from the game's creature art); never null in a row.
  std::shared_ptr<const VectorGlyph> (*glyph)() = nullptr;
  /// What a counter of this kind reads under its figures ("CHICKENS").
  std::string_view caption;
  /// The stand-in sprite.
  Swatch swatch;
};

/// One creature kind.
struct CreatureRow {
  /// The kind the row describes.
  CreatureKind kind;
  /// Its family.
  CreatureFamily family;
  /// The stored name (EnemyName) the creature components test.
  std::string_view name;
  /// The Quest objective kind it counts for.
  QuestEnemy quest;
  /// The Career level kind of a level that hunts it.
  EnemyCheck level;
  /// What taking it counts for; `credit.name` is `name`.
  CreditRow credit;
  /// Its interface icon (shared by the rows of one objective kind: the first row's is used).
  CreatureIcon icon;
  /// Slot of its carcass among the crocodile mouth's props (SmallEnemyDetector.ColideObject),
  /// -1 for none.
  int carcass = -1;
  /// The carcass prop's name and size on the mouth.
  std::string_view carcassName = {};
  /// Scale of the carcass prop.
  float carcassScale = 1;
  /// Slot of its first creature template in GameManager.Enemies.
  int templateSlot = -1;
};

namespace catalogue {

/// Every row, in CreatureKind order.
std::span<const CreatureRow> Rows();
/// The row of `kind`; a value outside the enumeration is logged and gives the first row.
const CreatureRow& Of(CreatureKind kind);
/// The row whose stored name is `enemyName` (case as written), or nullptr.
const CreatureRow* Named(std::string_view enemyName);
/// The first row counting for Quest objective `kind`, or nullptr for a value outside it.
const CreatureRow* FirstOf(QuestEnemy kind);
/// The first row hunted by a Career level of `kind`, or nullptr for the level-only kinds.
const CreatureRow* FirstOf(EnemyCheck kind);
/// The row whose carcass takes mouth slot `slot`, or nullptr.
const CreatureRow* WithCarcass(int slot);
/// How many Quest objective kinds the rows name (QuestEnemy values run 0 .. count-1).
int QuestKindCount();

}  // namespace catalogue
}  // namespace dc

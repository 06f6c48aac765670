// The creature catalogue: each kind's identities agree, and every look-up refuses what it lacks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/CreatureCatalogue.h"
#include "core/Creatures.h"
#include "core/Crediting.h"
#include "engine/services/Log.h"
#include "engine/ui/VectorGlyph.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

class CatalogueTest : public ::testing::Test {
 protected:
  test::LogCapture log;
};

// A row that sits at another kind's index, or repeats a name, would credit or draw the wrong
// creature everywhere the kind is looked up.
TEST_F(CatalogueTest, EveryKindHasOneRowAndEveryNameOneKind) {
  const auto rows = catalogue::Rows();
  std::set<std::string_view> names;
  for (size_t i = 0; i < rows.size(); ++i) {
    const CreatureRow& row = rows[i];
    SCOPED_TRACE(std::string(row.name));
    EXPECT_EQ(static_cast<size_t>(row.kind), i) << "rows sit in CreatureKind order";
    EXPECT_EQ(&catalogue::Of(row.kind), &row);
    EXPECT_EQ(catalogue::Named(row.name), &row);
    EXPECT_TRUE(names.insert(row.name).second) << "names are unique";
    EXPECT_EQ(row.credit.name, row.name);
    EXPECT_EQ(row.credit.quest, row.quest);
    EXPECT_EQ(crediting::Row(row.name), &row.credit);
    EXPECT_EQ(QuestEnemyFromName(row.name), row.quest);
    EXPECT_EQ(ToEnemyCheck(row.quest), row.level);
    EXPECT_EQ(ToQuestEnemy(row.level), row.quest);
  }
  EXPECT_EQ(crediting::Table().size(), rows.size());
  EXPECT_TRUE(log.Warnings().empty());
}

// Every objective kind has a picture and a caption, shared by the rows that count for it.
TEST_F(CatalogueTest, EveryObjectiveKindHasOneIcon) {
  std::set<std::string_view> swatches;
  for (int k = 0; k < catalogue::QuestKindCount(); ++k) {
    const CreatureRow* first = catalogue::FirstOf(static_cast<QuestEnemy>(k));
    ASSERT_NE(first, nullptr) << "objective kind " << k << " has no creature";
    SCOPED_TRACE(std::string(first->name));
    ASSERT_NE(first->icon.glyph, nullptr);
    ASSERT_NE(first->icon.glyph(), nullptr);
    EXPECT_FALSE(first->icon.glyph()->shapes.empty());
    EXPECT_EQ(first->icon.glyph(), first->icon.glyph()) << "built once";
    EXPECT_FALSE(first->icon.caption.empty());
    EXPECT_TRUE(swatches.insert(first->icon.swatch.name).second)
        << "each kind's stand-in sprite is its own, so the counter can tell them apart";
    for (const CreatureRow& row : catalogue::Rows()) {
      if (row.quest == first->quest) {
        EXPECT_EQ(row.icon.glyph, first->icon.glyph) << row.name;
      }
    }
  }
}

// Beasts leave a carcass in the mouth; each slot holds one kind, and only bitten kinds have one.
TEST_F(CatalogueTest, CarcassSlotsAreTheBeastsOwn) {
  std::set<int> slots;
  for (const CreatureRow& row : catalogue::Rows()) {
    const bool bitten = Has(row.credit.takenBy, TakenBy::Bite);
    EXPECT_EQ(row.carcass >= 0, bitten) << row.name;
    EXPECT_EQ(row.family == CreatureFamily::Beast, bitten) << row.name;
    if (row.carcass < 0) continue;
    EXPECT_TRUE(slots.insert(row.carcass).second) << row.name;
    EXPECT_EQ(catalogue::WithCarcass(row.carcass), &row);
    EXPECT_FALSE(row.carcassName.empty());
  }
  EXPECT_EQ(catalogue::WithCarcass(-1), nullptr);
  EXPECT_EQ(catalogue::WithCarcass(0), nullptr) << "slot 0 is the small prey's pose";
}

TEST_F(CatalogueTest, ValuesOutsideTheKindsAreRefused) {
  EXPECT_EQ(catalogue::Named("Character"), nullptr) << "the alarm pose names no kind";
  EXPECT_EQ(catalogue::Named("chicken"), nullptr);
  EXPECT_EQ(catalogue::FirstOf(static_cast<QuestEnemy>(99)), nullptr);
  for (EnemyCheck levelOnly :
       {EnemyCheck::Chickenduck, EnemyCheck::jetski, EnemyCheck::Gorilladog, EnemyCheck::None})
    EXPECT_EQ(catalogue::FirstOf(levelOnly), nullptr) << static_cast<int>(levelOnly);
  EXPECT_TRUE(log.Warnings().empty());
  const CreatureRow& fallback = catalogue::Of(static_cast<CreatureKind>(42));
  EXPECT_EQ(&fallback, &catalogue::Rows()[0]);
  EXPECT_EQ(log.Warnings().size(), 1u) << "a bad kind is logged";
}

}  // namespace
}  // namespace dc

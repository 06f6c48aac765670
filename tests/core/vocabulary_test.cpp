/*
 * Pins down the shared names and numbers of the game: creature kinds, save keys, reward names,
 * mode numbers and the texts of level reports. Most tests are tables that run each input through a
 * conversion and compare the result with a literal. The fixture collects warnings on the way, so a
 * test can also require that bad input is logged and that ordinary input stays quiet. Literals are
 * used on purpose, since a round trip alone would still pass if both directions changed together.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Analytics.h"
#include "core/Creatures.h"
#include "core/Keys.h"
#include "core/Modes.h"
#include "core/Rewards.h"
#include "engine/services/Log.h"

namespace dc {
namespace {

// Records warnings so a test can tell a refused input from a quiet one.
class VocabularyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The line is copied into a string, because the view handed to the sink need not outlive the
    // call.
    SetLogSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
  }
  // The sink holds a pointer to this fixture, so it has to be replaced before the fixture goes
  // away.
  void TearDown() override { SetLogSink({}); }

  std::vector<std::string> warnings;
};

TEST_F(VocabularyTest, ObjectiveAndLevelKindsNameTheSameCreature) {
  struct Row {
    QuestEnemy quest;
    int questValue;
    EnemyCheck level;
    int levelValue;
  };
  // The level numbers have no 1 in this table, so from duck on they run one ahead of the quest
  // numbers. Casting one enumeration to the other would therefore name the wrong creature: quest 2
  // is Rabbit, but level 2 is duck.
  const Row rows[] = {
      {QuestEnemy::Chicken, 0, EnemyCheck::Chicken, 0},
      {QuestEnemy::duck, 1, EnemyCheck::duck, 2},
      {QuestEnemy::Rabbit, 2, EnemyCheck::Rabbit, 3},
      {QuestEnemy::zebra, 3, EnemyCheck::zebra, 4},
      {QuestEnemy::Human, 4, EnemyCheck::Human, 5},
      {QuestEnemy::Crcodile, 5, EnemyCheck::Crcodile, 6},
      {QuestEnemy::Wolf, 6, EnemyCheck::Wolf, 7},
      {QuestEnemy::Gorilla, 7, EnemyCheck::Gorilla, 8},
      {QuestEnemy::Dog, 8, EnemyCheck::Dog, 9},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.questValue);
    // The numbers are checked as well as the names, so that reordering an enumeration fails here.
    EXPECT_EQ(static_cast<int>(row.quest), row.questValue);
    EXPECT_EQ(static_cast<int>(row.level), row.levelValue);
    EXPECT_EQ(ToEnemyCheck(row.quest), row.level);
    EXPECT_EQ(ToQuestEnemy(row.level), row.quest);
  }
  // These are valid level kinds without a quest counterpart. They give no value, but unlike
  // numbers outside the enumeration they are not logged, which the check after the loop confirms.
  for (const EnemyCheck levelOnly :
       {EnemyCheck::Chickenduck, EnemyCheck::jetski, EnemyCheck::Gorilladog, EnemyCheck::None}) {
    EXPECT_EQ(ToQuestEnemy(levelOnly), std::nullopt) << static_cast<int>(levelOnly);
  }
  EXPECT_TRUE(warnings.empty());
}

TEST_F(VocabularyTest, QuestDogEightAndCareerDogNineAreOneCreature) {
  // Uses bare numbers, so the test holds even if the enumerators are renamed.
  EXPECT_EQ(ToEnemyCheck(static_cast<QuestEnemy>(8)), static_cast<EnemyCheck>(9));
  EXPECT_EQ(ToQuestEnemy(static_cast<EnemyCheck>(9)), static_cast<QuestEnemy>(8));
  EXPECT_EQ(QuestEnemyFromName("dog"), QuestEnemy::Dog);
}

TEST_F(VocabularyTest, KindValuesOutsideTheEnumerationsAreRefusedWithALogLine) {
  // 9 is one past Dog, the last quest kind. This direction has None to return, while the other one
  // answers with an empty optional.
  EXPECT_EQ(ToEnemyCheck(static_cast<QuestEnemy>(9)), EnemyCheck::None);
  EXPECT_EQ(ToQuestEnemy(static_cast<EnemyCheck>(13)), std::nullopt);
  EXPECT_EQ(ToQuestEnemy(static_cast<EnemyCheck>(-1)), std::nullopt);
  // One warning for each refused value.
  EXPECT_EQ(warnings.size(), 3u);
}

TEST_F(VocabularyTest, CreatureNamesMapToTheirKind) {
  struct Row {
    std::string_view name;
    std::optional<QuestEnemy> kind;
  };
  // Names are matched whole and by case, and need not be spelled like the enumerator: the object
  // name is "Zebra", the kind is zebra. Three character names share the one Human kind.
  const Row rows[] = {
      {"Chicken", QuestEnemy::Chicken},
      {"duck", QuestEnemy::duck},
      {"Rabbit", QuestEnemy::Rabbit},
      {"Zebra", QuestEnemy::zebra},
      {"Character1", QuestEnemy::Human},
      {"Character2", QuestEnemy::Human},
      {"Character3", QuestEnemy::Human},
      {"EnemyCrocodile", QuestEnemy::Crcodile},
      {"Wolf", QuestEnemy::Wolf},
      {"Gorilla", QuestEnemy::Gorilla},
      {"dog", QuestEnemy::Dog},
      // The alarm pose, wrong case and near misses name no kind.
      {"Character", std::nullopt},
      {"chicken", std::nullopt},
      {"Dog", std::nullopt},
      {"zebra", std::nullopt},
      {"Crocodile", std::nullopt},
      {"Character4", std::nullopt},
      {"", std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(QuestEnemyFromName(row.name), row.kind) << '"' << row.name << '"';
  }
  // Unknown names are ordinary scene content, not bad input.
  EXPECT_TRUE(warnings.empty());
}

TEST_F(VocabularyTest, LevelReportTextsPerMode) {
  struct Row {
    analytics::LevelReport report;
    std::string_view parameter;
    std::string_view value;
    std::string_view logLine;
  };
  // The Destruction texts put "15" after the level as text and do not add it: level 2 gives "215"
  // and level 0 gives "015". Career uses the plain number. A failed level takes no mode and has no
  // log line.
  const Row rows[] = {
      {analytics::LevelStartedReport(ModeType::Career, 0), "LevelStarted", "Level0",
       "LevelStarted0"},
      {analytics::LevelStartedReport(ModeType::Career, 14), "LevelStarted", "Level14",
       "LevelStarted14"},
      {analytics::LevelStartedReport(ModeType::QuestMode, 3), "LevelStarted", "Level25",
       "LevelStarted25"},
      {analytics::LevelStartedReport(ModeType::Destruction, 2), "LevelStarted", "Level215",
       "LevelStarted215"},
      {analytics::LevelStartedReport(ModeType::Destruction, 0), "LevelStarted", "Level015",
       "LevelStarted015"},
      {analytics::LevelCompleteReport(ModeType::Career, 7), "LevelComplete", "Level7",
       "LevelComplete7"},
      {analytics::LevelCompleteReport(ModeType::Destruction, 3), "LevelComplete", "Level315",
       "LevelComplete315"},
      {analytics::LevelFailedReport(3), "LevelFailed", "Level3", ""},
      {analytics::LevelFailedReport(12), "LevelFailed", "Level12", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(row.report.parameter, row.parameter);
    EXPECT_EQ(row.report.value, row.value);
    // The log line is a separate text: it carries the same digits as the value but without the
    // word "Level" before them.
    EXPECT_EQ(row.report.logLine, row.logLine);
  }
}

TEST_F(VocabularyTest, SlotKeysStayInRangeAndLogBadIndices) {
  struct Row {
    std::string key;
    std::string_view expected;
    // True where the index was out of range and had to be replaced by the nearest valid one.
    bool logged;
  };
  // Skins count from 0 to 7 and quest slots from 1 to 3, so index 0 is fine for one and refused
  // for the other. The keys are built while this table is initialised, so all warnings are in
  // before the loop starts.
  const Row rows[] = {
      {keys::SkinPurchase(0), "SkinPurchase0", false},
      {keys::SkinPurchase(3), "SkinPurchase3", false},
      {keys::SkinPurchase(7), "SkinPurchase7", false},
      {keys::SkinPurchase(8), "SkinPurchase7", true},
      {keys::SkinPurchase(-1), "SkinPurchase0", true},
      {keys::SkinPurchase(1000000), "SkinPurchase7", true},
      {keys::QuestTemp(1), "Temp1", false},
      {keys::QuestTemp(3), "Temp3", false},
      {keys::QuestTemp(0), "Temp1", true},
      {keys::QuestTemp(4), "Temp3", true},
  };
  int expectedWarnings = 0;
  for (const Row& row : rows) {
    EXPECT_EQ(row.key, row.expected);
    expectedWarnings += row.logged ? 1 : 0;
  }
  // Compares totals: five of the rows are out of range, so five warnings are expected.
  EXPECT_EQ(static_cast<int>(warnings.size()), expectedWarnings);
}

TEST_F(VocabularyTest, FixedKeyTableIsConsistent) {
  std::set<std::string_view> names;
  for (const keys::KeyInfo& key : keys::FixedKeys) {
    // insert reports false in second when the name is already in the set.
    EXPECT_TRUE(names.insert(key.name).second) << "duplicate key " << key.name;
    // The default's alternative must match the key's type, and every default reads as zero.
    switch (key.type) {
      case keys::KeyType::Int:
        EXPECT_EQ(std::get<int>(key.defaultValue), 0) << key.name;
        break;
      case keys::KeyType::Float:
        EXPECT_EQ(std::get<float>(key.defaultValue), 0.0f) << key.name;
        break;
      case keys::KeyType::String:
        EXPECT_TRUE(std::get<std::string_view>(key.defaultValue).empty()) << key.name;
        break;
    }
  }
  // Keys built by the helpers are fixed keys with a known type.
  for (int skin = 0; skin < keys::SkinCount; ++skin) {
    const keys::KeyInfo* info = keys::FindFixedKey(keys::SkinPurchase(skin));
    // Fatal, because info is dereferenced on the next line.
    ASSERT_NE(info, nullptr) << skin;
    EXPECT_EQ(info->type, keys::KeyType::Int);
  }
  // Slots start at 1; slot 0 would be refused and logged.
  for (int slot = 1; slot <= keys::QuestSlotCount; ++slot) {
    ASSERT_NE(keys::FindFixedKey(keys::QuestTemp(slot)), nullptr) << slot;
  }
  // Lookup is by exact case.
  EXPECT_EQ(keys::FindFixedKey("currentmode"), nullptr);
  EXPECT_EQ(keys::FindFixedKey(keys::fillamountsave)->type, keys::KeyType::Float);
  EXPECT_EQ(keys::FindFixedKey(keys::Fire)->type, keys::KeyType::String);
}

TEST_F(VocabularyTest, RewardKindsRoundTripAndUnknownTextsAreRefused) {
  std::set<std::string_view> names;
  for (const RewardKind kind : AllRewardKinds) {
    const std::string_view name = RewardKindName(kind);
    EXPECT_FALSE(name.empty());
    // Two kinds sharing a name could not both be parsed back.
    EXPECT_TRUE(names.insert(name).second) << "duplicate reward name " << name;
    EXPECT_EQ(ParseRewardKind(name), kind) << name;
  }
  // Checked before the bad texts, so that the count further down belongs to them alone.
  EXPECT_TRUE(warnings.empty());

  // Parsing neither trims nor ignores case nor accepts a prefix: a trailing space or line break is
  // enough to refuse a text.
  for (const std::string_view text :
       {"fireload", "FireLoad ", "", "WatchAd", "CareerLevelCompReward", "WatchAd100\n"}) {
    EXPECT_EQ(ParseRewardKind(text), std::nullopt) << '"' << text << '"';
  }
  EXPECT_EQ(warnings.size(), 6u);
  EXPECT_EQ(RewardKindName(static_cast<RewardKind>(42)), "");
}

TEST_F(VocabularyTest, StoredModeNumbers) {
  // These numbers are what gets stored, so a renumbered enumeration would read old values as
  // another mode. The round trip below would not notice that; these three lines do.
  EXPECT_EQ(ModeFromInt(0), ModeType::QuestMode);
  EXPECT_EQ(ModeFromInt(1), ModeType::Destruction);
  EXPECT_EQ(ModeFromInt(2), ModeType::Career);
  for (const ModeType mode : {ModeType::QuestMode, ModeType::Destruction, ModeType::Career}) {
    EXPECT_EQ(ModeFromInt(ModeToInt(mode)), mode);
  }
  EXPECT_TRUE(warnings.empty());

  for (const int stored : {7, 3, -1}) {
    EXPECT_EQ(ModeFromInt(stored), std::nullopt) << stored;
  }
  // Fatal, as the next line reads the first entry.
  ASSERT_EQ(warnings.size(), 3u);
  // The warning has to name the refused number, and 7 was the first one tried.
  EXPECT_NE(warnings[0].find('7'), std::string::npos);
}

}  // namespace
}  // namespace dc

/*
 * Checks that a StatModifier applies one numbered entry of its change list to the health or a
 * named stat of its target. The prey carries the modifier and the crocodile receives the change,
 * so the tests read both to see that the right creature was altered. Values stay within their
 * range, and refused changes return false and log a reason.
 */
#include <gtest/gtest.h>

#include "engine/creature/CreatureController.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/creature/StatModifier.h"
#include "engine/scene/World.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

// The crocodile (health 100 and a hunger stat) and a prey whose modifier feeds it.
class StatModifierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    croc = world.CreateObject("croc");
    health = croc->AddComponent<DamageReceiver>();
    // The controller sits on a child while the receiver is on the root. The modifier is aimed at
    // the root, so it has to find the stat further down.
    Object* body = world.CreateObject("body", croc);
    controller = body->AddComponent<CreatureController>();
    controller->stats["Hunger"] = Stat(20, 100);
    Object* prey = world.CreateObject("chicken");
    preyHealth = prey->AddComponent<DamageReceiver>();
    feed = prey->AddComponent<StatModifier>();
    feed->target = croc;
  }
  // Relies on SetUp having added the stat, and must not be called once the crocodile is destroyed.
  float Hunger() { return controller->FindStat("Hunger")->Value(); }

  World world;
  Object* croc = nullptr;
  DamageReceiver* health = nullptr;
  CreatureController* controller = nullptr;
  DamageReceiver* preyHealth = nullptr;
  StatModifier* feed = nullptr;
};

TEST_F(StatModifierTest, FillsHealth) {
  auto* refill = croc->AddComponent<StatModifier>();  // no target: its own crocodile
  refill->changes = {{StatTarget::Health, "", StatOperation::Fill, 0}};
  ASSERT_TRUE(health->ReceiveDamage(80));
  EXPECT_FLOAT_EQ(health->Health().Normalized(), 0.2f);
  EXPECT_TRUE(refill->ApplyChange(0));
  EXPECT_FLOAT_EQ(health->Health().Value(), 100);
  EXPECT_FLOAT_EQ(health->Health().Normalized(), 1);
}

// Both expected values are given for each case, so a change that spills over into the other stat
// fails too.
struct ChangeCase {
  const char* name;
  StatChange change;
  float health;  // of the crocodile, from 40
  float hunger;  // from 20
};

TEST_F(StatModifierTest, AppliesTheNumberedChangeToTheTarget) {
  // From 40, adding 500 would give 540 and stops at 100. Setting hunger to -5 stops at 0.
  const ChangeCase cases[] = {
      {"fill health", {StatTarget::Health, "", StatOperation::Fill, 0}, 100, 20},
      {"set health", {StatTarget::Health, "", StatOperation::Set, 75}, 75, 20},
      {"add health", {StatTarget::Health, "", StatOperation::Add, 30}, 70, 20},
      {"add health clamps", {StatTarget::Health, "", StatOperation::Add, 500}, 100, 20},
      {"feed", {StatTarget::Custom, "Hunger", StatOperation::Add, 25}, 40, 45},
      {"fill hunger", {StatTarget::Custom, "Hunger", StatOperation::Fill, 0}, 40, 100},
      {"set hunger clamps", {StatTarget::Custom, "Hunger", StatOperation::Set, -5}, 40, 0},
  };
  for (const ChangeCase& k : cases) {
    SCOPED_TRACE(k.name);
    // The cases share one crocodile, so both stats go back to their start values each round.
    health->SetHealth(40);
    controller->FindStat("Hunger")->Set(20);
    // Entry 0 is a decoy. If it ran as well, the "feed" case would end with health 1 instead of
    // 40.
    feed->changes = {{StatTarget::Health, "", StatOperation::Set, 1}, k.change};
    EXPECT_TRUE(feed->ApplyChange(1));
    EXPECT_FLOAT_EQ(health->Health().Value(), k.health);
    EXPECT_FLOAT_EQ(Hunger(), k.hunger);
    EXPECT_FLOAT_EQ(preyHealth->Health().Value(), 100) << "the prey itself is untouched";
  }
}

TEST_F(StatModifierTest, BadChangesLogAndChangeNothing) {
  feed->changes = {{StatTarget::Custom, "Thirst", StatOperation::Add, 5}};
  test::LogCapture log;
  // With one entry only index 0 is valid: -1 lies below the list, 1 is just past its end and 99 is
  // far outside.
  for (int i : {-1, 1, 99}) EXPECT_FALSE(feed->ApplyChange(i)) << i;
  EXPECT_TRUE(log.Contains("no change 99 (it has 1)"));
  EXPECT_FALSE(feed->ApplyChange(0));
  EXPECT_TRUE(log.Contains("no stat \"Thirst\""));

  // Setting health to 0 makes a wrong fallback visible: the prey would drop from 100 to 0.
  feed->changes = {{StatTarget::Health, "", StatOperation::Set, 0}};
  world.Destroy(croc);
  world.Step(1.0 / 60);
  EXPECT_FALSE(feed->ApplyChange(0)) << "a gone target is not replaced by the prey";
  EXPECT_TRUE(log.Contains("target is gone"));
  EXPECT_FLOAT_EQ(preyHealth->Health().Value(), 100);
}

TEST_F(StatModifierTest, EmptyingHealthReportsDeath) {
  int deaths = 0;
  health->onDeath.push_back([&] { ++deaths; });
  // 100 - 150 is clamped to 0. The death must be reported although no ReceiveDamage call was made.
  feed->changes = {{StatTarget::Health, "", StatOperation::Add, -150}};
  EXPECT_TRUE(feed->ApplyChange(0));
  EXPECT_TRUE(health->IsDead());
  EXPECT_EQ(deaths, 1);
}

}  // namespace
}  // namespace dc

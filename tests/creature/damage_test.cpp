/*
 * Checks how a DamageReceiver takes, refuses and reports hits, and how a HitVolume passes hits to
 * the receivers of the colliders that touch it. The receiver tests feed damage in directly and
 * watch the health and the two callback lists. The volume tests call OnTriggerEnter and
 * OnTriggerExit by hand and step the world only to move the clock, so cooldowns are counted in
 * frames of 1/60 second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/creature/DamageReceiver.h"
#include "engine/creature/HitVolume.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

TEST(DamageReceiverTest, DeathReportedOnceAndNoDamageWhileDisabled) {
  World world;
  Object* croc = world.CreateObject("croc");
  Object* beast = world.CreateObject("beast");
  auto* r = croc->AddComponent<DamageReceiver>();
  r->SetMaxHealth(30);
  int deaths = 0;
  std::vector<float> hits;
  r->onDeath.push_back([&] { ++deaths; });
  r->onDamaged.push_back([&](float amount, Object* source) {
    hits.push_back(amount);
    EXPECT_EQ(source, beast);
  });

  r->SetEnabled(false);
  EXPECT_FALSE(r->ReceiveDamage(10, beast)) << "only hurt while enabled";
  r->SetEnabled(true);
  bool busy = true;
  r->isInvulnerable = [&] { return busy; };
  EXPECT_FALSE(r->ReceiveDamage(10, beast));
  EXPECT_FLOAT_EQ(r->Health().Value(), 30);
  busy = false;

  {
    test::LogCapture log;
    // Zero, negative, NaN and infinite amounts are refused, and each logs once. The capture opens
    // after the disabled and invulnerable refusals, so the count of 4 covers this loop alone.
    for (float bad : {0.0f, -5.0f, NAN, INFINITY})
      EXPECT_FALSE(r->ReceiveDamage(bad, beast)) << bad;
    EXPECT_EQ(log.Count(), 4u);
    EXPECT_FLOAT_EQ(r->Health().Value(), 30);
  }

  EXPECT_TRUE(r->ReceiveDamage(10, beast));
  EXPECT_FLOAT_EQ(r->Health().Normalized(), 2.0f / 3);
  // 20 health is left, so a hit of 25 overshoots. Health stops at 0, while onDamaged still
  // receives the full 25, as the list of hits shows below.
  EXPECT_TRUE(r->ReceiveDamage(25, beast));
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(r->IsDead());
  EXPECT_FLOAT_EQ(r->Health().Value(), 0) << "health stops at zero";
  EXPECT_FALSE(r->ReceiveDamage(10, beast)) << "the dead take no more hits";
  // Setting a dead receiver to 0 again must not report a second death.
  r->SetHealth(0);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(hits, (std::vector<float>{10, 25}));

  r->FillHealth();  // a refill brings it back; a new death is reported again
  EXPECT_FALSE(r->IsDead());
  EXPECT_TRUE(r->ReceiveDamage(30, beast));
  EXPECT_EQ(deaths, 2);
}

// A volume on a beast's jaw and two bodies that walk into it.
class HitVolumeTest : public ::testing::Test {
 protected:
  // The jaw hangs under the beast, so the volume's own creature is its ancestor. The receivers
  // keep their default health of 100, from which the expected 90, 80 and 70 are counted.
  void SetUp() override {
    Object* beast = world.CreateObject("beast");
    beastHealth = beast->AddComponent<DamageReceiver>();
    Object* jaw = world.CreateObject("jaw", beast);
    jaw->AddComponent<BoxCollider>()->isTrigger = true;
    volume = jaw->AddComponent<HitVolume>();
    volume->damage = 10;
    volume->cooldown = 1;
    beastBody = beast->AddComponent<BoxCollider>();
    a = Body("croc", &aHealth);
    b = Body("dog", &bHealth);
  }
  // A receiver on a root and its collider on a child, as on a creature's body.
  BoxCollider* Body(const char* name, DamageReceiver** health) {
    Object* root = world.CreateObject(name);
    *health = root->AddComponent<DamageReceiver>();
    return world.CreateObject("body", root)->AddComponent<BoxCollider>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
  }

  World world;
  HitVolume* volume = nullptr;
  DamageReceiver* beastHealth = nullptr;
  BoxCollider* beastBody = nullptr;
  DamageReceiver* aHealth = nullptr;
  DamageReceiver* bHealth = nullptr;
  BoxCollider* a = nullptr;
  BoxCollider* b = nullptr;
};

TEST_F(HitVolumeTest, CooldownPerTarget) {
  Frames(1);
  volume->OnTriggerEnter(*a);
  EXPECT_FLOAT_EQ(aHealth->Health().Value(), 90) << "the receiver is found on the ancestor";
  volume->OnTriggerExit(*a);
  volume->OnTriggerEnter(*a);
  EXPECT_FLOAT_EQ(aHealth->Health().Value(), 90) << "within the cooldown";
  volume->OnTriggerEnter(*b);
  EXPECT_FLOAT_EQ(bHealth->Health().Value(), 90) << "each target has its own cooldown";

  // 59 frames after the first hit is 59/60 second, still inside the cooldown of 1. Two more make
  // 61/60, and the hit lands. The refused touch at frame 59 therefore must not restart the
  // cooldown.
  Frames(59);
  volume->OnTriggerEnter(*a);
  EXPECT_FLOAT_EQ(aHealth->Health().Value(), 90);
  Frames(2);
  volume->OnTriggerEnter(*a);
  EXPECT_FLOAT_EQ(aHealth->Health().Value(), 80) << "after the cooldown";

  // The beast has not been hit before, so no cooldown can explain the refusal.
  volume->OnTriggerEnter(*beastBody);
  EXPECT_FLOAT_EQ(beastHealth->Health().Value(), 100) << "never its own creature";

  // Lets the croc's cooldown run out, so that being disabled is the only reason left for the next
  // refusal.
  Frames(61);
  volume->SetEnabled(false);
  volume->OnTriggerEnter(*a);
  EXPECT_FLOAT_EQ(aHealth->Health().Value(), 80) << "a disabled volume hurts nobody";
  volume->SetEnabled(true);

  // A refused hit (the croc is busy) does not start the cooldown.
  aHealth->SetEnabled(false);
  volume->OnTriggerEnter(*a);
  aHealth->SetEnabled(true);
  volume->OnTriggerEnter(*a);
  EXPECT_FLOAT_EQ(aHealth->Health().Value(), 70);
}

// One enter call is enough: later hits come from stepping the world. After 50 frames (0.83 s) no
// second hit is due; after 70 (1.17 s) exactly one has landed.
TEST_F(HitVolumeTest, HurtWhileInsideRepeatsEachCooldownUntilLeaving) {
  volume->hurtWhileInside = true;
  volume->OnTriggerEnter(*a);
  EXPECT_FLOAT_EQ(aHealth->Health().Value(), 90);
  Frames(50);
  EXPECT_FLOAT_EQ(aHealth->Health().Value(), 90);
  Frames(20);
  EXPECT_FLOAT_EQ(aHealth->Health().Value(), 80);
  volume->OnTriggerExit(*a);
  Frames(200);
  EXPECT_FLOAT_EQ(aHealth->Health().Value(), 80);

  volume->OnTriggerEnter(*b);
  // Disabling must forget who is inside. Were the dog still remembered, 200 frames (3.3 s) would
  // bring about three more hits.
  volume->SetEnabled(false);  // leaving is not reported while disabled
  volume->SetEnabled(true);
  Frames(200);
  EXPECT_FLOAT_EQ(bHealth->Health().Value(), 90);
}

TEST(HitVolumeSetupTest, WarnsWithoutATriggerCollider) {
  World world;
  test::LogCapture log;
  world.CreateObject("jaw")->AddComponent<HitVolume>();
  world.Step(1.0 / 60);
  EXPECT_TRUE(log.Contains("no trigger collider"));
}

}  // namespace
}  // namespace dc

/*
 * Checks which beast the crocodile's bite picks, and how a PlayerDetector finds the mouth trigger.
 * The bite tests place beasts around the origin, call FindEnemies once per check and read
 * currentEnemyIndex, the position of the chosen beast among those collected. Health is compared as
 * well when the scene's probe found that a hurt beast loses some.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/AttackRadius.h"
#include "creatures/PlayerDetector.h"
#include "tests/creatures/CrocFixture.h"
#include "tests/support/TestSupport.h"

namespace dc {
namespace {

using test::CreatureSpec;
using test::CrocScene;

// A creature around the crocodile (at the origin), at full health.
Object* At(CrocScene& s, const std::string& name, const std::string& tag, Vec3 where) {
  Object* o =
      s.MakeCreature({.name = name, .mode = ModeType::Career, .tag = tag, .position = where});
  // MakeCreature sets only the full health, so the current health and the alive flag are filled in
  // here.
  s.Controller(o).health = 1.0f;
  s.Controller(o).isalive = true;
  return o;
}
float Health(CrocScene& s, Object* o) { return s.Controller(o).health; }

TEST(Bite, HurtsTheNearestBeastWithin3AndIgnoresFartherOnesAndOtherTags) {
  CrocScene s(2);
  // Created in this order, so a stray entry in the collected list would shift the index.
  Object* prey = At(s, "Chicken", "SmallEnemy", {0.5f, 0, 0});
  // At 0.5 and 0.8 the chicken and this wolf are nearer than either beast, so only their tags keep
  // them from being bitten.
  Object* untagged = At(s, "Wolf", "Untagged", {0, 0, -0.8f});
  Object* wolf = At(s, "Wolf", "Enemy", {2.5f, 0, 0});
  Object* dog = At(s, "dog", "Enemy", {0, 0, 1.6f});
  Object* gorilla = At(s, "Gorilla", "Enemy", {-4.0f, 0, 0});  // box reaches to 3.5: outside
  s.bite->FindEnemies();
  // The collected list is wolf (2.5 away), then dog (1.6). Had the chicken slipped in, the dog
  // would be at 2.
  EXPECT_EQ(s.bite->currentEnemyIndex, 1) << "the dog, second of the two beasts in reach";
  EXPECT_TRUE(s.bite->collidedObjects.empty());
  if (s.biteHurts) {
    EXPECT_LT(Health(s, dog), 1.0f);
    for (Object* o : {prey, untagged, wolf, gorilla}) EXPECT_FLOAT_EQ(Health(s, o), 1.0f);
  }
}

TEST(Bite, ALoneBeastInReachIsHurtOnceEvenWithTwoColliders) {
  CrocScene s(2);
  Object* wolf = At(s, "Wolf", "Enemy", {2.0f, 0, 0});
  // Two colliders make two finds, so the search runs and replaces the 6 with 0. The wolf still
  // loses 0.2 only once, going from 1.0 to 0.8.
  wolf->AddComponent<BoxCollider>()->center = {0, 0.5f, 0};
  s.bite->currentEnemyIndex = 6;
  s.bite->FindEnemies();
  EXPECT_EQ(s.bite->currentEnemyIndex, 0);
  if (s.biteHurts) {
    EXPECT_FLOAT_EQ(Health(s, wolf), 0.8f);
  }

  Object* alone = At(s, "dog", "Enemy", {0, 0, -2.0f});
  s.bite->currentEnemyIndex = 6;
  // With the wolf inactive the dog is the only find. That path leaves the index alone, so the 6
  // stays.
  wolf->SetActive(false);
  s.bite->FindEnemies();
  EXPECT_EQ(s.bite->currentEnemyIndex, 6) << "a single beast is bitten without a search";
  if (s.biteHurts) {
    EXPECT_FLOAT_EQ(Health(s, alone), 0.8f);
  }
}

TEST(Bite, EquallyNearBeastsGoToTheFirstInQueryOrder) {
  CrocScene s(2);
  Object* first = At(s, "Wolf", "Enemy", {2.0f, 0, 0});
  Object* second = At(s, "dog", "Enemy", {-2.0f, 0, 0});
  s.bite->FindEnemies();
  // Both stand 2.0 away, and a tie keeps the earlier entry.
  EXPECT_EQ(s.bite->currentEnemyIndex, 0);
  if (s.biteHurts) {
    EXPECT_LT(Health(s, first), 1.0f);
    EXPECT_FLOAT_EQ(Health(s, second), 1.0f);
  }
}

TEST(Bite, BigBeastsReachingInFromFarPivotsStillGetTheNearestBitten) {
  CrocScene s(2);
  Object* far = At(s, "Gorilla", "Enemy", {6.5f, 0, 0});
  Object* near = At(s, "EnemyCrocodile", "Enemy", {0, 0, -5.5f});
  // Scaled by 8, a box reaches 4 from its pivot, so the boxes come within 2.5 and 1.5 of the
  // origin. The pivots stay 6.5 and 5.5 away: a search that began with 3 as its best distance
  // would accept neither and leave the index at 7.
  far->SetLocalScale({8, 2, 8});  // boxes reach well inside the bite
  near->SetLocalScale({8, 2, 8});
  s.bite->currentEnemyIndex = 7;  // left over from an earlier search
  s.bite->FindEnemies();
  EXPECT_EQ(s.bite->currentEnemyIndex, 1);
  if (s.biteHurts) {
    EXPECT_LT(Health(s, near), 1.0f);
    EXPECT_FLOAT_EQ(Health(s, far), 1.0f);
  }
}

TEST(Bite, NothingInReachHurtsNothing) {
  CrocScene s(2);
  Object* wolf = At(s, "Wolf", "Enemy", {5.0f, 0, 0});
  s.bite->currentEnemyIndex = 3;
  s.bite->FindEnemies();
  // The old index survives an empty search, so it does not prove that something was bitten.
  EXPECT_EQ(s.bite->currentEnemyIndex, 3);
  // Needs no biteHurts guard, as the wolf must stay unhurt either way.
  EXPECT_FLOAT_EQ(Health(s, wolf), 1.0f);
  EXPECT_TRUE(s.bite->collidedObjects.empty());
}

TEST(PlayerDetector, FindsTheScenesMouthTriggerBeforeTheFirstFrame) {
  World world;
  Object* hidden = world.CreateObject("OldMouth");
  hidden->AddComponent<SmallEnemyDetector>();
  // The inactive mouth was created first and must be skipped; of the two active ones the earlier
  // is taken.
  hidden->SetActive(false);
  auto* mouth = world.CreateObject("Mouth")->AddComponent<SmallEnemyDetector>();
  world.CreateObject("Other")->AddComponent<SmallEnemyDetector>();
  auto* detector = world.CreateObject("Gorilla")->AddComponent<PlayerDetector>();
  EXPECT_EQ(detector->SED.Get(), nullptr);
  world.Step(1.0 / 60.0);
  EXPECT_EQ(detector->SED.Get(), mouth);

  // The first world still holds mouths, so a null here also shows that the lookup stays within the
  // detector's own world.
  World empty;
  auto* lonely = empty.CreateObject("Wolf")->AddComponent<PlayerDetector>();
  empty.Step(1.0 / 60.0);
  EXPECT_EQ(lonely->SED.Get(), nullptr);
}

}  // namespace
}  // namespace dc

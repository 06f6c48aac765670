/*
 * Burns creatures in a CrocScene and checks what the fire does to the creature, to the crocodile
 * and to the score. A test builds the scene with a stored mode number, sets the level's kind,
 * makes a creature and calls Burn, then reads the instant effects. Run moves the scene's time on,
 * so later effects are checked just before and just after they fall due. Credit is tested from a
 * table, apart from the timing, and the other tests cover creatures that must not burn and burns
 * that overlap.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Anim.h"
#include "core/Creatures.h"
#include "tests/creatures/CrocFixture.h"
#include "tests/support/TestSupport.h"

namespace dc {
namespace {

using test::CreatureSpec;
using test::CrocScene;

// Holds when each renderer under the part carries exactly one material and it is the same shared
// object as black. An equal copy or an extra material fails, while a part without renderers
// passes.
bool Charred(Object* part, const std::shared_ptr<Material>& black) {
  for (MeshRenderer* r : part->GetComponentsInChildren<MeshRenderer>(true))
    if (r->materials != std::vector<std::shared_ptr<Material>>{black}) return false;
  return true;
}

TEST(Fire, BurntBeastDiesAtOnceFreezesAfter3sAndGoesAfter6s) {
  CrocScene s(2);
  s.level->enemychck = EnemyCheck::Wolf;
  Object* wolf = s.MakeCreature({.name = "Wolf", .mode = ModeType::Career, .tag = "Enemy"});
  // The label is switched on by hand first, so finding it off after the burn shows that the burn
  // itself hides it.
  s.points->GameObject().SetActive(true);
  s.Burn(wolf);

  auto& ec = s.Controller(wolf);
  EXPECT_TRUE(s.pc->IsOneRun);
  EXPECT_FALSE(s.mouthBox->Enabled());
  EXPECT_FALSE(s.damage->Enabled());
  EXPECT_FALSE(ec.isalive);
  EXPECT_EQ(s.level->currentCareerTarget, 1);
  EXPECT_TRUE(Charred(wolf->Child(0), s.black)) << "every renderer of the body";
  EXPECT_TRUE(Charred(wolf->Child(1), s.black));
  // Charring stops at the first two children; child 2 keeps its own materials.
  EXPECT_FALSE(Charred(wolf->Child(2), s.black));
  EXPECT_TRUE(wolf->Child(2)->ActiveSelf()) << "only small prey lose child 2";
  EXPECT_EQ(wolf->GetComponent<Animator>()->GetInteger(anim_names::animState), 4);
  EXPECT_FALSE(wolf->GetComponent<AudioSource>()->Enabled());
  EXPECT_FALSE(wolf->GetComponent<BoxCollider>()->Enabled());
  EXPECT_FALSE(wolf->GetComponent<PathFollower>()->Enabled());
  EXPECT_EQ(wolf->GetComponent<PathFollower>()->Path(), nullptr);
  EXPECT_TRUE(wolf->GetComponent<MinimapMarker>()->IsHidden());
  EXPECT_FALSE(s.points->GameObject().ActiveSelf());

  // The checks bracket both deadlines: 2.9 s and 3.1 s for the freeze, then 5.9 s and 6.1 s for
  // the removal.
  s.Run(2.9);
  EXPECT_TRUE(s.pc->IsOneRun);
  EXPECT_TRUE(ec.Enabled());
  s.Run(0.2);
  EXPECT_FALSE(s.pc->IsOneRun);
  EXPECT_TRUE(s.mouthBox->Enabled());
  EXPECT_TRUE(s.damage->Enabled());
  EXPECT_FALSE(ec.Enabled());
  EXPECT_FALSE(wolf->GetComponent<Animator>()->Enabled());
  EXPECT_FALSE(wolf->GetComponent<NavMeshAgent>()->Enabled());
  // Freezing disables the components but leaves the object active, so the carcass stays in the
  // scene for another three seconds.
  EXPECT_TRUE(wolf->ActiveSelf());
  s.Run(2.8);
  EXPECT_TRUE(wolf->ActiveSelf());
  s.Run(0.2);
  EXPECT_FALSE(wolf->ActiveSelf());
}

// One row of inputs with the credit expected from them; career and career1 are the totals of the
// level's two counters after one burn.
struct BurnCase {
  std::string name;
  // Goes to the scene and is independent of the creature's own mode. With 0 stored, a Career
  // chicken still earns quest credit, but a Career zebra earns nothing.
  int storedMode;
  ModeType mode;  // the creature's credit mode
  EnemyCheck levelKind;
  bool twoKinds;
  int career;
  int career1;
  bool quest;  // the objective of the creature's kind gains one
  int points;
};

TEST(Fire, CreditsByItsOwnTable) {
  using M = ModeType;
  using K = EnemyCheck;
  // With 2 stored and two kinds wanted, a chicken adds 2 to the first counter instead of 1, while
  // a duck in a Chickenduck level adds 1 to both. A rabbit scores in a Chickenduck level but not
  // in a Rabbit level.
  const BurnCase cases[] = {
      {"Chicken", 0, M::QuestMode, K::Chicken, false, 0, 0, true, 0},
      {"Chicken", 0, M::Career, K::Chicken, false, 0, 0, true, 0},
      {"Chicken", 2, M::Career, K::Chicken, false, 1, 0, false, 0},
      {"Chicken", 2, M::Career, K::Chicken, true, 2, 0, false, 0},
      {"Chicken", 2, M::Career, K::Chickenduck, false, 1, 0, false, 0},
      {"Chicken", 2, M::Career, K::Chickenduck, true, 2, 0, false, 0},
      {"Chicken", 2, M::QuestMode, K::Chicken, true, 0, 0, false, 0},
      {"Chicken", 1, M::Career, K::Chicken, true, 0, 0, false, 0},
      {"duck", 0, M::QuestMode, K::duck, false, 0, 0, true, 0},
      {"duck", 2, M::Career, K::duck, false, 1, 0, false, 0},
      {"duck", 2, M::Career, K::Chickenduck, false, 1, 0, false, 0},
      {"duck", 2, M::Career, K::Chickenduck, true, 1, 1, false, 0},
      {"Rabbit", 0, M::QuestMode, K::Rabbit, false, 0, 0, true, 0},
      {"Rabbit", 2, M::Career, K::Rabbit, true, 0, 0, false, 0},
      {"Rabbit", 2, M::Career, K::Chickenduck, false, 1, 0, false, 0},
      {"Zebra", 0, M::QuestMode, K::zebra, false, 0, 0, true, 50},
      {"Zebra", 0, M::Career, K::zebra, false, 0, 0, false, 0},
      {"Zebra", 2, M::Career, K::zebra, false, 1, 0, false, 0},
      {"Character2", 0, M::QuestMode, K::Human, false, 0, 0, true, 0},
      {"Character1", 2, M::Career, K::Human, false, 1, 0, false, 0},
      {"Character3", 2, M::Career, K::jetski, false, 0, 0, false, 0},
      {"dog", 0, M::QuestMode, K::Dog, false, 0, 0, true, 0},
      {"dog", 2, M::Career, K::Dog, false, 1, 0, false, 0},
      {"dog", 2, M::Career, K::Gorilladog, false, 1, 0, false, 0},
      {"dog", 2, M::Career, K::Gorilla, false, 0, 0, false, 0},
      {"Gorilla", 0, M::QuestMode, K::Gorilla, false, 0, 0, true, 0},
      {"Gorilla", 2, M::Career, K::Gorilla, false, 1, 0, false, 0},
      {"Gorilla", 2, M::Career, K::Gorilladog, false, 1, 0, false, 0},
      {"Gorilla", 2, M::Career, K::Dog, false, 0, 0, false, 0},
      {"Wolf", 0, M::QuestMode, K::Wolf, false, 0, 0, true, 0},
      {"Wolf", 2, M::Career, K::Wolf, false, 1, 0, false, 0},
      {"EnemyCrocodile", 0, M::QuestMode, K::Crcodile, false, 0, 0, true, 0},
      {"EnemyCrocodile", 2, M::Career, K::Crcodile, false, 1, 0, false, 0},
      {"EnemyCrocodile", 2, M::Career, K::Wolf, false, 0, 0, false, 0},
      {"Turtle", 0, M::QuestMode, K::Chicken, false, 0, 0, false, 0},
      {"Turtle", 2, M::Career, K::Chicken, true, 0, 0, false, 0},
  };
  for (const BurnCase& c : cases) {
    SCOPED_TRACE(c.name + " stored mode " + std::to_string(c.storedMode) + " creature mode " +
                 std::to_string(static_cast<int>(c.mode)) + " level kind " +
                 std::to_string(static_cast<int>(c.levelKind)) + (c.twoKinds ? " two kinds" : ""));
    // A new scene per row keeps counters, slots and the label from carrying over into the next
    // row.
    CrocScene s(c.storedMode);
    // Three replacements are allowed for, so the later check for zero copies would notice any
    // spawn.
    s.gm->SpawnCount = 3;
    s.level->enemychck = c.levelKind;
    s.level->IsTwoEnemiesEat = c.twoKinds;
    // Slot 2 names the creature's kind and slot 3 too; slot 1 names another kind.
    const QuestEnemy kind = QuestEnemyFromName(c.name).value_or(QuestEnemy::Chicken);
    // The first slot must differ from the creature's kind, so a wolf gets Chicken there and the
    // others get Wolf. A name without a quest kind falls back to Chicken, which gives its wrongly
    // placed credit a slot to show up in.
    s.slots[0]->enemyType = kind == QuestEnemy::Wolf ? QuestEnemy::Chicken : QuestEnemy::Wolf;
    s.slots[1]->enemyType = kind;
    s.slots[2]->enemyType = kind;
    const bool small = c.name == "Chicken" || c.name == "duck" || c.name == "Rabbit";
    // The zebra shares the small prey's tag but is not counted as small, so it must keep child 2.
    Object* creature = s.MakeCreature({.name = c.name,
                                       .mode = c.mode,
                                       .tag = small || c.name == "Zebra" ? "SmallEnemy" : "Enemy"});

    s.Burn(creature);

    EXPECT_EQ(s.level->currentCareerTarget, c.career);
    EXPECT_EQ(s.level->currentCareerTarget1, c.career1);
    EXPECT_EQ(s.gm->CurrentLevelProgress, c.points);
    EXPECT_FALSE(s.points->GameObject().ActiveSelf()) << "a +50 is never left showing";
    if (c.points > 0) {
      // The text is still written although the label is already hidden.
      EXPECT_EQ(s.points->text, "+50");
    }
    if (s.questCounts) {
      EXPECT_EQ(s.slots[1]->Target, c.quest ? 1 : 0);
      // The third slot matches the kind as well, so a zero sum shows that credit stops at the
      // first match.
      EXPECT_EQ(s.slots[0]->Target + s.slots[2]->Target, 0);
    }
    EXPECT_EQ(s.CopyCount(), 0) << "fire spawns no replacement";
    EXPECT_EQ(creature->Child(2)->ActiveSelf(), !small);
    EXPECT_FALSE(s.Controller(creature).isalive) << "burnt whatever the credit";
  }
}

TEST(Fire, BurnsOnlySmallPreyAndBeastsAndNeverTheSameCreatureTwice) {
  CrocScene s(2);
  s.level->enemychck = EnemyCheck::Gorilla;
  Object* gorilla = s.MakeCreature({.name = "Gorilla", .mode = ModeType::Career, .tag = "Enemy"});
  Object* rider = s.MakeCreature({.name = "Character1", .mode = ModeType::Career, .tag = "Jetski"});
  Object* untagged =
      s.MakeCreature({.name = "Gorilla", .mode = ModeType::Career, .tag = "Untagged"});
  // Both are alive and differ from burnable creatures by their tag, so the tag alone must turn the
  // fire away.
  s.Burn(rider);
  s.Burn(untagged);
  EXPECT_TRUE(s.Controller(rider).isalive);
  EXPECT_TRUE(s.Controller(untagged).isalive);
  EXPECT_FALSE(s.pc->IsOneRun);

  // A beast dying from a bite keeps its collider while its carcass is eaten.
  s.Controller(gorilla).isalive = false;
  // With isalive already false the burn must neither score nor make the crocodile busy.
  s.Burn(gorilla);
  EXPECT_EQ(s.level->currentCareerTarget, 0);
  EXPECT_FALSE(s.pc->IsOneRun);

  // Reviving it lets the next burn count once; that burn clears isalive again, which makes the
  // repeat a no-op.
  s.Controller(gorilla).isalive = true;
  s.Burn(gorilla);
  s.Burn(gorilla);  // its second collider, or the same one again in a later step
  EXPECT_EQ(s.level->currentCareerTarget, 1);

  test::LogCapture log;
  Object* prop = s.world.CreateObject("Barrel");
  prop->SetTag("Enemy");
  // The tag passes as a beast's, so the trigger gets as far as looking for the controller and must
  // log its absence.
  s.fireDetector->OnTriggerEnter(*prop->AddComponent<BoxCollider>());
  EXPECT_TRUE(log.Contains("has no EnemyController"));
}

// The burns start at 0 s and 1 s. At 3.1 s the first has freed the crocodile while the second
// creature still runs until 4 s; they vanish at 6 s and 7 s, checked at 6.1 s and 7.1 s.
TEST(Fire, EachBurnFreesTheCrocodile3sAfterItself) {
  CrocScene s(0);
  Object* a = s.MakeCreature({.name = "duck"});
  Object* b = s.MakeCreature({.name = "Rabbit"});
  s.Burn(a);
  s.Run(1.0);
  s.Burn(b);
  s.Run(2.1);
  EXPECT_FALSE(s.pc->IsOneRun) << "freed by the first burn while the second still smoulders";
  EXPECT_TRUE(s.Controller(b).Enabled());
  s.Run(1.0);
  EXPECT_FALSE(s.Controller(b).Enabled());
  s.Run(2.0);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_TRUE(b->ActiveSelf());
  s.Run(1.0);
  EXPECT_FALSE(b->ActiveSelf());
}

}  // namespace
}  // namespace dc

/*
 * Tests how an EnemyController notices the crocodile, picks a waypoint, flees, attacks, turns back
 * at water and moves on a navigation mesh. A test builds a Stage, adds creatures, steps the world
 * in frames of 1/64 s and reads the creature's fields, its Target and its animState pose. The
 * alert, attack and danger tests give their creatures no agent, so they move them by hand and send
 * the trigger events themselves. The EnemyNav tests add an agent and mostly leave contacts to
 * movement and physics. Where a reaction is delayed or periodic, frames have to run between a
 * change and its check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "creatures/EnemyController.h"
#include "creatures/enemy_fixture.h"
#include "engine/anim/PathFollower.h"
#include "engine/nav/NavMeshAgent.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

using enemy_test::Advance;
using enemy_test::Frames;
using enemy_test::Stage;

// Compares by object identity, not position. The result is -1 for a target outside the group, such
// as a calm creature targeting itself.
int IndexIn(const Object* group, const Ref<Object>& target) {
  for (int i = 0; i < group->ChildCount(); ++i)
    if (group->Child(i) == target.Get()) return i;
  return -1;
}

// Four waypoints in a row, 10 apart, along +X.
void RowOfWaypoints(Stage& s, Object* group, float x0 = 0) {
  for (int i = 0; i < 4; ++i) s.AddWaypoint(group, {x0 + 10.0f * i, 0, 0});
}

TEST(EnemyAlert, DefenderNoticesInsideEightFleesAndStopsAtItsWaypoint) {
  Stage s;
  RowOfWaypoints(s, s.waypoints);
  EnemyController* hen = s.AddCreature("Chicken", {10, 0, 0});  // on waypoint 1
  s.croc->SetPosition({10, 0, 30});
  // The next test sees an alarm after this same wait, so a calm hen here is due to the distance of
  // 30 and not to a check that has yet to run.
  Advance(s.world, 2.5);
  EXPECT_FALSE(hen->AlertTriggered);
  EXPECT_EQ(hen->Target.Get(), &hen->GameObject()) << "a calm creature targets itself";

  s.croc->SetPosition({10, 0, 8});
  Advance(s.world, 1);
  EXPECT_FALSE(hen->AlertTriggered) << "exactly 8 units away is not close";

  s.croc->SetPosition({10, 0, 7.9f});
  Advance(s.world, 1);
  ASSERT_TRUE(hen->AlertTriggered);
  EXPECT_EQ(Stage::AnimState(*hen), 1);
  // Waypoint 1 is where it stands; of the two at 10 units the lower index ranks first.
  EXPECT_EQ(IndexIn(s.waypoints, hen->Target), 0);

  // Passing through a waypoint it is not heading for changes nothing.
  hen->GameObject().SendTriggerEnter(*s.waypoints->Child(2)->GetComponent<Collider>());
  // The stop comes through a delayed call, so a frame must pass before this check could see a
  // wrong one.
  Frames(s.world, 1);
  EXPECT_TRUE(hen->AlertTriggered);

  hen->GameObject().SetPosition(s.waypoints->Child(0)->Position());
  hen->GameObject().SendTriggerEnter(*s.waypoints->Child(0)->GetComponent<Collider>());
  EXPECT_TRUE(hen->AlertTriggered) << "the stop is a delayed call, outside the trigger handler";
  Frames(s.world, 1);
  EXPECT_FALSE(hen->AlertTriggered);
  EXPECT_EQ(Stage::AnimState(*hen), 3);

  // Noticed again at its new waypoint, it moves on along the row.
  s.croc->SetPosition({0, 0, 5});
  Advance(s.world, 1);
  EXPECT_TRUE(hen->AlertTriggered);
  EXPECT_EQ(IndexIn(s.waypoints, hen->Target), 1);
}

// Noticing needs a distance below 8 and calming one above 8. At exactly 8 neither happens and the
// creature keeps the state it had, which is why 8 leaves it calm in the test above and alarmed in
// this one.
TEST(EnemyAlert, CalmsDownOnlyBeyondEightAndStopsItsCry) {
  Stage s;
  RowOfWaypoints(s, s.waypoints);
  auto cry = std::make_shared<AudioClip>("cry", 8000, std::vector<float>(8000, 0.1f));
  EnemyController* hen =
      s.AddCreature("Chicken", {10, 0, 0}, [&](EnemyController& e) { e.ScreamSound = cry; });
  auto* source = hen->GameObject().GetComponent<AudioSource>();
  s.croc->SetPosition({10, 0, 4});
  Advance(s.world, 2.5);
  ASSERT_TRUE(hen->AlertTriggered);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(source->loop);
  EXPECT_FLOAT_EQ(source->volume, 0.3f);

  s.croc->SetPosition({10, 0, 8});
  Advance(s.world, 1);
  EXPECT_TRUE(hen->AlertTriggered) << "exactly 8 units away does not calm it either";
  s.croc->SetPosition({10, 0, 8.01f});
  Advance(s.world, 1);
  EXPECT_FALSE(hen->AlertTriggered);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FALSE(source->loop);
}

// The waypoint choice: second-nearest, never the one it came from.
struct SearchCase {
  const char* what;
  std::vector<float> waypointsX;
  float creatureX;
  int lastTarget;  // index, -1 for none
  int expected;    // index, -1: the target stays the creature itself
};

// GoogleTest finds this through argument-dependent lookup; without it a case would be printed as
// raw bytes.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.what; }

class EnemyWaypointChoice : public testing::TestWithParam<SearchCase> {};

TEST_P(EnemyWaypointChoice, PicksAsExpected) {
  const SearchCase& c = GetParam();
  Stage s;
  for (float x : c.waypointsX) s.AddWaypoint(s.waypoints, {x, 0, 0});
  EnemyController* hen = s.AddCreature("Chicken", {c.creatureX, 0, 0});
  Frames(s.world, 1);
  if (c.lastTarget >= 0) hen->lastTarget = s.waypoints->Child(c.lastTarget);
  test::LogCapture log;
  hen->SearchNextPoint();
  if (c.expected < 0) {
    EXPECT_EQ(hen->Target.Get(), &hen->GameObject());
    EXPECT_TRUE(log.Contains("no waypoint"));
  } else {
    EXPECT_EQ(IndexIn(s.waypoints, hen->Target), c.expected);
    EXPECT_EQ(hen->currentTarget, hen->Target);
  }
}

// In the first case the creature stands at 20 and waypoint 1 is skipped, which leaves distances
// 20, 0 and 10 for waypoints 0, 2 and 3, so 3 is second-nearest. If waypoint 1 counted, it would
// tie with 3 and win by its lower index. Where a single candidate is left, it is taken although it
// is also the nearest.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyWaypointChoice,
    testing::Values(SearchCase{"on W2 from W1 moves on to W3", {0, 10, 20, 30}, 20, 1, 3},
                    SearchCase{"equal distances: lower index", {0, 10, 20, 30}, 10, -1, 0},
                    SearchCase{"500 away never qualifies", {0, 500}, 0, -1, 0},
                    SearchCase{"one candidate left: that one", {0, 10}, 0, 1, 0},
                    SearchCase{"nothing to flee to", {}, 0, -1, -1},
                    SearchCase{"only the last waypoint", {10}, 0, 0, -1}),
    [](const testing::TestParamInfo<SearchCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "500 away never
      // qualifies" becomes 500_away_never_qualifies.
      std::string n = info.param.what;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// Path walkers only change pace; the alarm pose depends on the kind of walker.
struct PaceCase {
  const char* name;
  bool run, swim, runAnimal, follower;
  // Checked only where there is a follower, which starts at 1. A run character goes to 2 and back
  // to 1; the swimmer goes to 2 as well but stays there after calming.
  float alarmedSpeed, calmSpeed;
  int alarmedPose, calmPose;
};

TEST(EnemyAlert, PathWalkersChangePace) {
  const PaceCase cases[] = {
      {"Character1", true, false, false, true, 2, 1, 1, 5},
      {"Character2", false, true, false, true, 2, 2, 0, 0},  // a swimmer keeps its pose and pace
      {"Rabbit", false, false, true, true, 2, 1, 1, 5},
      {"Zebra", false, false, true, false, 1, 1, 1, 1},  // no follower: an ordinary defender
  };
  for (const PaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Stage s;
    RowOfWaypoints(s, s.waypoints);
    EnemyController* e = s.AddCreature(c.name, {10, 0, 0}, [&](EnemyController& x) {
      x.IsRunCharacter = c.run;
      x.IsSwimCharacter = c.swim;
      x.IsRunAnimal = c.runAnimal;
      if (c.follower) x.GameObject().AddComponent<PathFollower>()->speed = 1;
    });
    auto* follower = e->GameObject().GetComponent<PathFollower>();
    s.croc->SetPosition({10, 0, 3});
    Advance(s.world, 2.5);
    ASSERT_TRUE(e->AlertTriggered);
    EXPECT_EQ(Stage::AnimState(*e), c.alarmedPose);
    if (follower) {
      EXPECT_FLOAT_EQ(follower->speed, c.alarmedSpeed);
    }
    s.croc->SetPosition({10, 0, 40});
    Advance(s.world, 1);
    EXPECT_FALSE(e->AlertTriggered);
    // The zebra still has pose 1 here: calming alone does not stop a defender, and this test sends
    // no arrival at its waypoint.
    EXPECT_EQ(Stage::AnimState(*e), c.calmPose);
    if (follower) {
      EXPECT_FLOAT_EQ(follower->speed, c.calmSpeed);
    }
  }
}

TEST(EnemyAlert, DuckTakesItsAlarmPoseAfterATenthOfASecond) {
  Stage s;
  RowOfWaypoints(s, s.waypoints);
  EnemyController* duck = s.AddCreature("duck", {10, 0, 0});
  s.croc->SetPosition({10, 0, 3});
  Advance(s.world, 2.0);
  while (!duck->AlertTriggered) Frames(s.world, 1);
  EXPECT_EQ(Stage::AnimState(*duck), 1);
  // Six frames, 0.094 s, so still under a tenth of a second; the next wait adds four more and
  // reaches 0.156 s, past it.
  Advance(s.world, 0.08);
  EXPECT_EQ(Stage::AnimState(*duck), 1);
  Advance(s.world, 0.05);
  EXPECT_EQ(Stage::AnimState(*duck), -1);
}

TEST(EnemyAttack, AttacksOncePerCooldownAndItsJawsHurtTheCrocodile) {
  Stage s;
  EnemyController* dog = s.AddCreature("dog", {0, 0, 0}, [](EnemyController& e) {
    e.animalBehavior = EnemyController::AnimalType::aggressive;
    e.attackTimer = 2;
  });
  // Too far away to be noticed, so that attacks come from the direct calls below and not from the
  // creature's own checks.
  s.croc->SetPosition({0, 0, 50});
  Frames(s.world, 1);
  Object* jaws = Stage::Jaws(*dog);
  auto* anim = dog->GameObject().GetComponent<Animator>();
  const float before = s.crocHealth->Health().Value();

  dog->Attack();
  EXPECT_TRUE(dog->isAttacking);
  EXPECT_TRUE(jaws->ActiveSelf());
  Frames(s.world, 1);
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "Attack");
  jaws->SendTriggerEnter(*s.crocCollider);
  EXPECT_FLOAT_EQ(s.crocHealth->Health().Value(), before - 10);

  Advance(s.world, 1.5);
  // Ends the animation and shuts the jaws while the 2 s cool-down still has about half a second to
  // run. The jaws must be off before the second call, or their state would not tell whether it
  // attacked.
  dog->ResetAnimAfterAttack();
  jaws->SetActive(false);
  dog->Attack();
  EXPECT_FALSE(jaws->ActiveSelf()) << "no second attack inside the cool-down";
  Advance(s.world, 0.6);
  EXPECT_FALSE(dog->isAttacking);
  EXPECT_FLOAT_EQ(dog->attackCounter, 0);

  s.pc->IsOneRun = true;  // the crocodile is busy: the attack plays with its volumes off
  // Turned on beforehand so that the check below shows the attack switching them off, not merely
  // leaving them off.
  jaws->SetActive(true);
  dog->Attack();
  EXPECT_TRUE(dog->isAttacking);
  EXPECT_FALSE(jaws->ActiveSelf());
}

TEST(EnemyDanger, TurnsBackAtWaterToTheDangerWaypoints) {
  Stage s;
  RowOfWaypoints(s, s.danger, 50);  // 50, 60, 70, 80
  EnemyController* wolf = s.AddCreature("Wolf", {45, 0, 0}, [](EnemyController& e) {
    e.animalBehavior = EnemyController::AnimalType::aggressive;
    e.IsDangerEnemy = true;
  });
  EnemyController* calmDog = s.AddCreature("dog", {45, 0, 5});  // not a danger beast
  Frames(s.world, 1);

  wolf->GameObject().SendTriggerEnter(*s.waterVolume);
  calmDog->GameObject().SendTriggerEnter(*s.waterVolume);
  EXPECT_EQ(IndexIn(s.danger, wolf->Target), 1) << "second-nearest danger waypoint";
  // The flag does not report a distance: it is true while the beast retreats and false once it
  // chases, even with the crocodile 3 units away.
  EXPECT_TRUE(wolf->IsCrocoNear) << "a retreating beast does not attack";
  EXPECT_EQ(Stage::AnimState(*wolf), 1);
  EXPECT_EQ(calmDog->Target.Get(), &calmDog->GameObject());

  wolf->GameObject().SetPosition({60, 0, 0});
  wolf->GameObject().SendTriggerEnter(*s.danger->Child(1)->GetComponent<Collider>());
  EXPECT_EQ(Stage::AnimState(*wolf), 3);
  Frames(s.world, 1);
  EXPECT_FALSE(wolf->AlertTriggered);

  // The crocodile comes close: the beast chases again; it goes away: the beast retreats.
  s.croc->SetPosition({60, 0, 3});
  Advance(s.world, 2.5);
  ASSERT_TRUE(wolf->AlertTriggered);
  EXPECT_FALSE(wolf->IsCrocoNear);
  EXPECT_EQ(wolf->Target.Get(), s.croc);
  s.croc->SetPosition({60, 0, 30});
  Advance(s.world, 1);
  EXPECT_FALSE(wolf->AlertTriggered);
  EXPECT_TRUE(wolf->IsCrocoNear);
  // From danger waypoint 1, waypoints 0 and 2 are equally near: the lower index.
  EXPECT_EQ(IndexIn(s.danger, wolf->Target), 0);
  EXPECT_EQ(Stage::AnimState(*wolf), 1);
}

TEST(EnemyDanger, ACarcassIgnoresWater) {
  Stage s;
  RowOfWaypoints(s, s.danger, 50);
  EnemyController* wolf = s.AddCreature("Wolf", {45, 0, 0}, [](EnemyController& e) {
    e.IsDangerEnemy = true;
    e.FullHealth = 0.2f;
    // The plain Stage has no level, and a kill in this mode credits nobody.
    e.modetype = EnemyController::ModeType::Destruction;
  });
  Frames(s.world, 1);
  wolf->OnHurt();
  ASSERT_FALSE(wolf->isalive);
  wolf->GameObject().SendTriggerEnter(*s.waterVolume);
  EXPECT_EQ(wolf->Target.Get(), &wolf->GameObject());
  EXPECT_EQ(Stage::AnimState(*wolf), 4);
}

// On a navigation mesh, with physics delivering the trigger volumes.

TEST(EnemyNav, DefenderRunsToItsWaypointAndStandsThere) {
  Stage s;
  s.Ground();
  RowOfWaypoints(s, s.waypoints);
  // The stopping distance of 0.2 is well inside the waypoint's trigger box, which reaches 1 unit
  // from its centre, so the hen enters it before it halts.
  EnemyController* hen =
      s.AddCreature("Chicken", {10, 0, 0}, [](EnemyController& e) { Stage::Walks(e, 5, 0.2f); });
  s.croc->SetPosition({10, 0, 6});
  Advance(s.world, 2.1);
  ASSERT_TRUE(hen->AlertTriggered);
  ASSERT_EQ(IndexIn(s.waypoints, hen->Target), 0);

  // It calms down on the way (the crocodile is left behind) but still runs on to the waypoint.
  for (int i = 0; i < 5 * 64 && Stage::AnimState(*hen) != 3; ++i) Frames(s.world, 1);
  EXPECT_EQ(Stage::AnimState(*hen), 3) << "never reached its waypoint";
  // Near waypoint 0 the crocodile at (10, 0, 6) is about 11.7 units away, beyond the 8 that calms.
  EXPECT_FALSE(hen->AlertTriggered);
  const Vec3 stood = hen->GameObject().Position();
  EXPECT_LT(Distance(stood, s.waypoints->Child(0)->Position()), 2.0f);
  Advance(s.world, 1);
  EXPECT_LT(Distance(hen->GameObject().Position(), stood), 0.3f) << "it stops where it is";
}

TEST(EnemyNav, AggressiveBeastChasesAndBitesOnItsCooldown) {
  Stage s;
  s.Ground();
  s.crocHealth->SetMaxHealth(1000);
  EnemyController* dog = s.AddCreature("dog", {0, 0, 0}, [](EnemyController& e) {
    e.animalBehavior = EnemyController::AnimalType::aggressive;
    e.attackTimer = 3;
    e.minimumDistanceForAttack = 2.5f;
    Stage::Walks(e, 4, 1.5f);
  });
  auto* agent = dog->GameObject().GetComponent<NavMeshAgent>();
  agent->SetEnabled(false);
  s.croc->SetPosition({0, 0, 7});

  // An attack starts when the cool-down is wound up again (it may end and restart in a frame).
  std::vector<double> starts;
  float counter = 0;
  // Steps the world itself instead of using Advance, since it has to look after each frame. The
  // counter runs down during the cool-down, so a rise, say from 0 to 3, marks a new attack, while
  // a fall from 3 to 2.98 does not.
  auto watch = [&](double seconds) {
    const double until = s.world.GetTime().gameTime + seconds;
    while (s.world.GetTime().gameTime < until) {
      s.world.Step(enemy_test::kDt);
      if (dog->attackCounter > counter) starts.push_back(s.world.GetTime().gameTime);
      counter = dog->attackCounter;
    }
  };
  watch(2.1);
  EXPECT_TRUE(agent->Enabled()) << "an alerted beast takes up its agent";
  watch(10);
  ASSERT_GE(starts.size(), 3u);
  EXPECT_LT(Distance(dog->GameObject().Position(), s.croc->Position()), 2.5f) << "it chased";
  EXPECT_LT(s.crocHealth->Health().Value(), 1000) << "its jaws hurt the crocodile";

  // Noticed twice more: three attack checks a second, still one attack per cool-down.
  for (int i = 0; i < 2; ++i) {
    s.croc->SetPosition(dog->GameObject().Position() + Vec3(0, 0, 30));
    watch(1.1);
    s.croc->SetPosition(dog->GameObject().Position() + Vec3(0, 0, 3));
    watch(1.1);
  }
  watch(10);
  // Compares neighbours over the whole run, so a second series of attack checks left over from an
  // earlier alarm would show up as a short gap. The 1e-6 allows for rounding.
  for (size_t i = 1; i < starts.size(); ++i)
    EXPECT_GE(starts[i] - starts[i - 1], 3.0 - 1e-6) << "attack " << i;
}

TEST(EnemyNav, DangerBeastTurnsBackAtTheWaterAndCalmsAtADangerWaypoint) {
  Stage s;
  s.Ground();
  s.water->SetPosition({-22.5f, 0, 0});  // the lake begins at x = -5
  s.waterVolume->size = {35, 4, 100};
  s.AddWaypoint(s.danger, {20, 0, 10});
  s.AddWaypoint(s.danger, {20, 0, -10});
  s.AddWaypoint(s.danger, {30, 0, 0});
  EnemyController* wolf = s.AddCreature("Wolf", {-1, 0, 0}, [](EnemyController& e) {
    e.animalBehavior = EnemyController::AnimalType::aggressive;
    e.IsDangerEnemy = true;
    // Below the stopping distance of 1.5, so the approach does not bring the wolf into attack
    // range and the last check can expect no attack.
    e.minimumDistanceForAttack = 0.5f;
    Stage::Walks(e, 4, 1.5f);
  });
  // Seven units from the wolf, near enough to be noticed, and 3 past the shore, so that the chase
  // leads into the water.
  s.croc->SetPosition({-8, 0, 0});  // in the water

  float deepest = 0;
  bool turned = false;
  for (int i = 0; i < 20 * 64; ++i) {
    Frames(s.world, 1);
    deepest = std::min(deepest, wolf->GameObject().Position().x);
    turned |= wolf->IsCrocoNear;
    // Without turned, a calm, standing wolf could end the loop before the chase has begun.
    if (turned && !wolf->AlertTriggered && Stage::AnimState(*wolf) == 3) break;
  }
  EXPECT_TRUE(turned) << "never touched the water";
  // A wolf that did not turn would run on to its stopping distance from the crocodile, at about x
  // = -6.5.
  EXPECT_GT(deepest, -6.0f) << "it went on into the water";
  EXPECT_EQ(Stage::AnimState(*wolf), 3);
  EXPECT_GE(IndexIn(s.danger, wolf->Target), 0);
  EXPECT_LT(Distance(wolf->GameObject().Position(), wolf->Target->Position()), 2.5f);
  EXPECT_FALSE(wolf->isAttacking);
}

TEST(EnemyNav, SinkingStepsDownTheLadderAndGlidesWhileRaised) {
  Stage s;
  s.Ground();
  EnemyController* zebra =
      s.AddCreature("Zebra", {0, 0, 20}, [](EnemyController& e) { Stage::Walks(e, 3, 0.5f); });
  auto* agent = zebra->GameObject().GetComponent<NavMeshAgent>();
  Frames(s.world, 1);
  for (int i = 1; i <= 20; ++i) {
    zebra->BaseOffsetChange();
    EXPECT_FLOAT_EQ(agent->baseOffset, -0.05f * i) << "step " << i;
  }
  EXPECT_EQ(agent->baseOffset, -1.0f);
  zebra->BaseOffsetChange();
  EXPECT_EQ(agent->baseOffset, -1.0f) << "the ladder ends at -1";
  // Lies between the rungs -0.05 and -0.10, so the call finds nothing to step down from.
  agent->baseOffset = -0.07f;
  zebra->BaseOffsetChange();
  EXPECT_EQ(agent->baseOffset, -0.07f) << "off the ladder nothing changes";

  agent->baseOffset = 0;
  zebra->IsBaseChange = true;
  zebra->StartCoroutine(zebra->BaseBooloff());
  Frames(s.world, 1);
  // One frame covers 1 - exp(-5/64), about 0.075 of the way to -1.
  EXPECT_FLOAT_EQ(agent->baseOffset, -(1.0f - std::exp(-5.0f / 64)))
      << "an exponential glide toward -1 at a rate of 5 a second";
  Advance(s.world, 2.1);
  EXPECT_FALSE(zebra->IsBaseChange);
  const float settled = agent->baseOffset;
  EXPECT_LT(settled, -0.99f);
  Frames(s.world, 3);
  EXPECT_EQ(agent->baseOffset, settled);
}

}  // namespace
}  // namespace dc

// Creatures and combat through the real scene: the bite and its victim, death and the carcass
// eat, beasts chasing and attacking on their cool-down, defenders fleeing along the waypoints,
// danger beasts turning back at the water, the jet-ski strike, the fire ration and the kill cam.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Anim.h"
#include "core/Creatures.h"
#include "core/Tags.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/creature/CreatureController.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "play/KillCamManager.h"
#include "scene_play_fixture.h"
#include "scenes/Terrain.h"

namespace dc {
namespace {

namespace cn = creature_names;
using CombatPlay = test::ScenePlay;

// Mode number given to Load along with a level index. The Quest tests pass 0 and no level.
constexpr int kCareer = 2;

// Puts a creature at `pos` whether or not it walks a navigation mesh.
void Place(Object& creature, Vec3 pos) {
  // An active agent is moved through Warp so that it and its object change place together. Without
  // an agent, or with one switched off, the position is written directly.
  if (auto* agent = creature.GetComponent<NavMeshAgent>(); agent && agent->IsActiveAndEnabled())
    agent->Warp(pos);
  else
    creature.SetPosition(pos);
}

// Only the direct parent counts, so a grandchild gives false, as does a null on either side.
bool ChildOf(const Ref<Object>& group, const Ref<Object>& o) {
  return o && group && o->Parent() == group.Get();
}

// True once the bite button can be pressed again.
bool ReadyToBite(GameManager& gm) {
  // All three must hold: the button is enabled, the blocker is hidden and the player's IsOneRun is
  // down. Tests wait for this before a tap so that it does not fall into the previous move.
  return gm.AttackBttn->Enabled() && !gm.FirebuttonBlocker->ActiveSelf() &&
         !gm.CurrentPlayer->GetComponent<PlayerController>()->IsOneRun;
}

TEST_F(CombatPlay, BiteHurtsTheBeastInReachAndTheSixthKillsAndIsEaten) {
  Load(0);  // Quest: the farm dog has full health 1
  Run(3);
  std::vector<EnemyController*> dogs = Creatures(cn::dog, gm->QuestScneAI.Get());
  ASSERT_FALSE(dogs.empty());
  EnemyController* dog = dogs.front();
  ASSERT_FLOAT_EQ(dog->FullHealth, 1.0f);

  // Out of reach nothing is hurt, and the move frees the buttons again at its end.
  ASSERT_GT(Distance(dog->GameObject().Position(), Croc()->Position()), 5);
  // The blocker must appear even with nobody in reach. That shows the move really started, so the
  // unchanged health below comes from a miss and not from an ignored tap.
  Tap(gm->AttackBttn->GameObject());
  ASSERT_TRUE(RunUntil([&] { return gm->FirebuttonBlocker->ActiveSelf(); }, 0.5));
  ASSERT_TRUE(RunUntil([&] { return ReadyToBite(*gm); }, 1.0));
  EXPECT_FLOAT_EQ(dog->health, 1.0f);

  // The score is taken before the first hit, so the 200 points are checked as a gain whatever the
  // level started with.
  const int points = gm->CurrentLevelProgress;
  for (int bite = 1; bite <= 6; ++bite) {
    // The dog is put back 2 units in front of the crocodile on every round, since it may have
    // moved since the last bite.
    Place(dog->GameObject(), Croc()->Position() + Croc()->Forward() * 2.0f);
    ASSERT_TRUE(RunUntil([&] { return ReadyToBite(*gm); }, 2)) << "bite " << bite;
    const float before = dog->health;
    Tap(gm->AttackBttn->GameObject());
    // Either sign ends the wait, so the killing bite is noticed even if it shows only in isalive.
    ASSERT_TRUE(RunUntil([&] { return dog->health < before || !dog->isalive; }, 0.6))
        << "bite " << bite;
    // Bites 1 to 5 must leave the dog alive and the sixth must kill it. If each takes the same
    // part of the full health of 1, that part is at least about 1/6 and less than 1/5.
    EXPECT_EQ(dog->isalive, bite < 6) << "bite " << bite;
  }
  EXPECT_EQ(gm->CurrentLevelProgress, points + 200) << "a Quest kill gives 200 points";
  // Slot 4 holds the carcass for this dog. It must be showing while the dog is eaten and be hidden
  // again by the time the dog's own object goes inactive.
  Object* carcass = gm->SED->ColideObject[4].Get();
  ASSERT_TRUE(RunUntil([&] { return carcass->ActiveSelf(); }, 0.5)) << "the dog is eaten";
  ASSERT_TRUE(RunUntil([&] { return !dog->GameObject().ActiveSelf(); }, 3));
  EXPECT_FALSE(carcass->ActiveSelf());
  EXPECT_FALSE(Player()->IsOneRun) << "the crocodile is free again";
}

TEST_F(CombatPlay, BeastComesByItselfAndAttacksOnItsCooldown) {
  Load(kCareer, 6);
  PlayLevel();
  // The waits below can add up to 44 seconds (25 + 10 + 9), so the level clock is set far beyond
  // them.
  Level()->CurrentTime = 1000;  // this test watches the fight for a while
  auto* dog = Level()->Enemy->GetComponent<EnemyController>();
  // Both parts are needed: an alert alone does not say that the crocodile is the target.
  ASSERT_TRUE(RunUntil([&] { return dog->AlertTriggered && dog->Target == gm->CurrentPlayer; }, 25))
      << "the dog comes and notices the crocodile";
  auto* health = Croc()->GetComponent<DamageReceiver>();
  ASSERT_TRUE(RunUntil([&] { return health->Health().Value() < health->Health().Max(); }, 10));
  // The hit just seen is the first entry, so the first gap is measured from a real hit and not
  // from the start of the watch.
  std::vector<double> hits{Now()};
  float last = health->Health().Value();
  const double until = Now() + 9;
  // The watch also ends once Loaded() has an entry, because the fight is then no longer the scene
  // to measure.
  while (Now() < until && Loaded().empty()) {
    // One frame at a time, so each hit is timed to within 1/60 of a second.
    Run(1.0 / 60);
    if (health->Health().Value() < last) hits.push_back(Now());
    // Updated on every frame, also when health rises, so a refill is not counted as a hit and does
    // not hide the next one.
    last = health->Health().Value();
  }
  // The first hit and at least two more within 9 seconds show that the attack repeats; the gaps
  // below show that it does not repeat too soon.
  ASSERT_GE(hits.size(), 3u);
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i] - hits[i - 1], 1.9);
}

TEST_F(CombatPlay, DefenderFleesAlongTheWaypointsAndCalmsThere) {
  Load(kCareer, 0);
  PlayLevel();
  std::vector<EnemyController*> chickens = Creatures(cn::Chicken, &Level()->GameObject());
  ASSERT_FALSE(chickens.empty());
  EnemyController* chicken = chickens.front();
  // 6 units away is inside the 8 at which the chicken notices.
  Croc()->SetPosition(chicken->GameObject().Position() + Vec3{6, 0, 0});
  ASSERT_TRUE(RunUntil([&] { return chicken->AlertTriggered; }, 2.5)) << "noticed within 8 units";
  EXPECT_TRUE(ChildOf(gm->AIWayPoints, chicken->Target)) << "it runs to a waypoint";
  // Kept now because Target may change once the chicken calms down. The distance below is then
  // still measured to the waypoint it first ran to.
  const Ref<Object> goal = chicken->Target;
  ASSERT_TRUE(
      RunUntil([&] { return chicken->AnimController->GetInteger(anim_names::animState) == 3; }, 30))
      << "and stands at the waypoint";
  EXPECT_LT(Distance(chicken->GameObject().Position(), goal->Position()), 3.0f);
  EXPECT_FALSE(chicken->AlertTriggered);
}

TEST_F(CombatPlay, DangerBeastTurnsBackAtTheWater) {
  Load(kCareer, 9);
  PlayLevel();
  auto* wolf = Level()->Enemy->GetComponent<EnemyController>();
  ASSERT_TRUE(wolf->IsDangerEnemy);
  Croc()->SetPosition({-31, 0, 0});                      // in the shallows
  Place(wolf->GameObject(), terrain::OnGround(-38, 0));  // on the shore, 7 units away
  // The alert has to come first: it shows that the wolf had noticed the crocodile before it turned
  // back.
  ASSERT_TRUE(RunUntil([&] { return wolf->AlertTriggered; }, 2.5));
  ASSERT_TRUE(RunUntil([&] { return wolf->IsCrocoNear; }, 10)) << "the water turns it back";
  EXPECT_TRUE(ChildOf(gm->DangerEnemyAIWaypoint, wolf->Target)) << "to a danger waypoint";
}

TEST_F(CombatPlay, JetskiStrikeFreesItsRiderAsPreyTwoSecondsLater) {
  Load(kCareer, 8);
  PlayLevel();
  Object* jetski = nullptr;
  // The tag search covers the whole world, so only jet-skis under the current level count. With
  // several, the last one found is used.
  for (Object* o : world().FindAllWithTag(tags::Jetski))
    if (o->IsChildOf(&Level()->GameObject())) jetski = o;
  ASSERT_NE(jetski, nullptr);
  // The test relies on the child order: 0 is the hull, 1 is the rider.
  Object* rider = jetski->Child(1);
  IntoMouth(*jetski);
  ASSERT_TRUE(RunUntil([&] { return !MouthOpen(); }, 0.5)) << "struck";
  const double struck = Now();
  ASSERT_TRUE(RunUntil([&] { return rider->CompareTag(tags::SmallEnemy); }, 3));
  EXPECT_NEAR(Now() - struck, 2.0, 0.1);
  EXPECT_FALSE(jetski->Child(0)->ActiveSelf()) << "the hull is gone";
  EXPECT_TRUE(rider->GetComponent<EnemyController>()->Enabled());
  ASSERT_TRUE(Feed(*rider));
  // The count is 1 after both the strike and the meal, so the strike must not count as a catch of
  // its own.
  EXPECT_EQ(Level()->currentCareerTarget, 1) << "the rider counts in the jet-ski level";
}

TEST_F(CombatPlay, FireRationLocksAfterTwoBreathsUntilTheRewardRefillsIt) {
  Load(kCareer, 0);
  PlayLevel();
  Object& fire = gm->FireBttn->GameObject();
  Object* lock = fire.Child(1);
  auto* controller = Croc()->GetComponent<CreatureController>();
  // One whole breath: press, hold for 0.4 s, release, then wait up to 2 s for the buttons. Press
  // and release use the same pointer number, 3, so that they belong together. The result is false
  // if the buttons stay blocked.
  auto breathe = [&] {
    world().GetSystem<UiSystem>().PointerDown(CentreOf(fire), 3);
    Run(0.4);
    world().GetSystem<UiSystem>().PointerUp(CentreOf(fire), 3);
    return RunUntil([&] { return ReadyToBite(*gm) && gm->FireBttn->Enabled(); }, 2);
  };
  ASSERT_TRUE(breathe()) << "the end of the breath frees the buttons";
  EXPECT_EQ(Prefs::GetInt(keys::fireCount), 1);
  EXPECT_EQ(Prefs::GetString(keys::Fire), keys::fire_values::Unlock);
  EXPECT_FALSE(lock->ActiveSelf());
  ASSERT_TRUE(breathe());
  EXPECT_EQ(Prefs::GetInt(keys::fireCount), 2);
  EXPECT_EQ(Prefs::GetString(keys::Fire), keys::fire_values::Lock);
  EXPECT_TRUE(lock->ActiveSelf());

  // The lock covers the button: a press reaches the ad offer, not the fire.
  world().GetSystem<UiSystem>().PointerDown(CentreOf(fire), 3);
  // Held for almost as long as a real breath, so a fire mode that started would show up here.
  Run(0.3);
  EXPECT_EQ(controller->ActiveMode(), 0);
  world().GetSystem<UiSystem>().PointerUp(CentreOf(fire), 3);

  // Called directly, in place of watching the ad. It must reset the count as well as the lock: the
  // next breath then gives 1 and not 3.
  gm->FireLoad();  // the "FireLoad" reward
  EXPECT_FALSE(lock->ActiveSelf());
  EXPECT_EQ(Prefs::GetInt(keys::fireCount), 0);
  EXPECT_EQ(Prefs::GetString(keys::Fire), keys::fire_values::Unlock);
  ASSERT_TRUE(breathe());
  EXPECT_EQ(Prefs::GetInt(keys::fireCount), 1);
}

TEST_F(CombatPlay, KillCamHoldsSlowMotionUntilItsTimelineEnds) {
  Load(0);
  Run(3);
  auto* killCam = world().FindFirst<KillCamManager>();
  ASSERT_NE(killCam, nullptr);
  // The scope is opened by hand so that its Shoot button can be tapped.
  killCam->Scope->SetActive(true);
  Object* shoot = killCam->Scope->Find("Shoot");
  ASSERT_NE(shoot, nullptr);
  Tap(*shoot);
  EXPECT_TRUE(killCam->IsCutSceneOn);
  EXPECT_FALSE(killCam->Maincamera->ActiveSelf()) << "the play camera hides during the shot";
  Run(0.5);
  EXPECT_FLOAT_EQ(world().GetTime().timeScale, 0.5f);
  ASSERT_TRUE(RunUntil([&] { return !killCam->IsCutSceneOn; }, 10));
  // Speed and camera must both come back, or play would go on at half speed or without its view.
  EXPECT_FLOAT_EQ(world().GetTime().timeScale, 1.0f);
  EXPECT_TRUE(killCam->Maincamera->ActiveSelf());
}

}  // namespace
}  // namespace dc

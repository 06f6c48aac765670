// Career play through the real scene: a level's opening, clock and time-out, catching its prey
// to the closing sequence, races, the two-kind level, the first-play tutorial, and the Career
// crediting rules (creature x way x level kind).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/Creatures.h"
#include "core/Tags.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "scene_play_fixture.h"
#include "scenes/CareerAndQuestMode.h"

namespace dc {
namespace {

namespace cn = creature_names;
using test::ScenePlay;

// The mode number that Load takes for Career play.
constexpr int kCareer = 2;

using CareerPlay = ScenePlay;

TEST_F(CareerPlay, LevelStartsAfterItsOpeningAndTimesOut) {
  Load(kCareer, 0);
  // Still inside the 5 s opening, so the player, the canvas and the clock have not been handed
  // over yet.
  Run(2.5);
  LevelManager* level = Level();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(&level->GameObject(), gm->Careerlevels[0].Get());
  EXPECT_TRUE(level->startCutscene->ActiveSelf()) << "the opening plays";
  EXPECT_FALSE(Croc()->ActiveSelf()) << "the crocodile waits for the opening";
  EXPECT_FALSE(gm->GameCanvas->ActiveSelf());

  PlayLevel();
  EXPECT_GT(Now(), 7.0) << "play begins after the 5 s opening";
  EXPECT_FALSE(level->startCutscene->ActiveSelf());
  EXPECT_TRUE(gm->GameCanvas->ActiveSelf());
  EXPECT_TRUE(gm->SceneCamera->ActiveSelf());
  EXPECT_TRUE(gm->ObjectivePanel->GameObject().ActiveInHierarchy()) << "the objective shows";
  EXPECT_EQ(gm->ObjectiveCareerTxt->text, career_levels::Level(0).objective);
  const float before = level->CurrentTime;
  // One second of play must take one second off the clock.
  Run(1);
  EXPECT_NEAR(level->CurrentTime, before - 1, 0.05);
  char shown[8];
  // Builds the expected text from the same clock value: 83.4 s gives 1 whole minute and a
  // remainder of 23.4, shown as "01:23". Both parts are cut down, not rounded.
  std::snprintf(shown, sizeof shown, "%02d:%02d", static_cast<int>(level->CurrentTime / 60),
                static_cast<int>(std::fmod(level->CurrentTime, 60.0f)));
  EXPECT_EQ(gm->CurrentTimeTxt->text, shown);

  // Less than the 3 s run that follows, so the time-out and the load of the failure scene both
  // fall within it.
  level->CurrentTime = 1.5f;  // fast-forward the clock
  Run(3);
  EXPECT_EQ(Loaded(), scene_names::LvlFailScene);
}

// Feeds the five chickens one at a time, checking the level's count and the text on screen after
// each, then measures the gap between the last catch and the completion screen.
TEST_F(CareerPlay, CatchingTheLevelsPreyEndsItAfterTheClosingSequence) {
  Load(kCareer, 0);
  PlayLevel();
  LevelManager* level = Level();
  std::vector<EnemyController*> chickens = Creatures(cn::Chicken, &level->GameObject());
  ASSERT_EQ(level->LevelCareerTarget, 5);
  ASSERT_GE(chickens.size(), 5u);
  double lastCredit = 0;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(Feed(chickens[static_cast<size_t>(i)]->GameObject())) << "chicken " << i;
    EXPECT_EQ(level->currentCareerTarget, i + 1);
    EXPECT_EQ(gm->CurrentTargetTxt->text, std::to_string(i + 1));
    // Overwritten on each pass, so after the loop it holds the time of the fifth catch.
    lastCredit = Now();
  }
  EXPECT_FALSE(gm->IsTimeRun) << "the clock stops when the target is met";
  ASSERT_TRUE(RunUntilLoad(8));
  EXPECT_EQ(Loaded(), scene_names::LvlCompScene);
  // The closing sequence has a fixed length; the 8 s above is only an upper bound for the wait.
  // Changing a delay between the last catch and the load means changing this number.
  EXPECT_NEAR(LoadedAt() - lastCredit, 5.18, 0.05);
}

// Takes the gates in order by placing the crocodile on each. Passing one hides it, and the next
// pass of the loop requires the following gate to be the one showing.
TEST_F(CareerPlay, RaceEndsAtItsSixthCheckpoint) {
  Load(kCareer, 2);
  PlayLevel();
  Object* chain = Level()->CheckPoint.Get();
  ASSERT_NE(chain, nullptr);
  EXPECT_TRUE(chain->ActiveSelf());
  EXPECT_FALSE(gm->CareerModePanels->Child(0)->ActiveSelf()) << "a race shows no target counter";
  for (int i = 0; i < 6; ++i) {
    Object* gate = chain->Child(i);
    ASSERT_TRUE(gate->ActiveSelf()) << "checkpoint " << i << " is the one shown";
    Croc()->SetPosition(gate->Position());
    ASSERT_TRUE(RunUntil([&] { return !gate->ActiveSelf(); }, 1)) << "checkpoint " << i;
    // Holds after the sixth gate too, because the end of the race is delayed by a second.
    EXPECT_TRUE(Loaded().empty());
  }
  const double reached = Now();
  ASSERT_TRUE(RunUntilLoad(2));
  EXPECT_EQ(Loaded(), scene_names::LvlCompScene);
  EXPECT_NEAR(LoadedAt() - reached, 1.0, 0.05);
}

// Fills one counter completely, shows that the level goes on, and then fills the other. Both
// targets are read from the level, so rebalancing it does not break the test.
TEST_F(CareerPlay, TwoKindLevelEndsOnlyWhenBothCountsAreMet) {
  Load(kCareer, 3);
  PlayLevel();
  LevelManager* level = Level();
  EXPECT_TRUE(level->ChickenProgressContainer->ActiveSelf());
  EXPECT_TRUE(level->DuckProgressContainer->ActiveSelf());
  // Feeding this many creatures could outlast the real limit, and a time-out would load the
  // failure scene instead.
  level->CurrentTime = 1000;  // this test takes its time
  const int chickenTarget = level->LevelCareerTarget, duckTarget = level->LevelCareerTarget1;
  std::vector<EnemyController*> chickens = Creatures(cn::Chicken, &level->GameObject());
  std::vector<EnemyController*> ducks = Creatures(cn::duck, &level->GameObject());
  ASSERT_GE(static_cast<int>(chickens.size()), chickenTarget);
  ASSERT_GE(static_cast<int>(ducks.size()), duckTarget);
  for (int i = 0; i < chickenTarget; ++i)
    ASSERT_TRUE(Feed(chickens[static_cast<size_t>(i)]->GameObject()));
  EXPECT_EQ(level->currentCareerTarget, chickenTarget);
  EXPECT_EQ(level->ChickenCurrentTargetTxt->text, std::to_string(chickenTarget));
  // Longer than the closing sequence of about 5.2 s, so an ending wrongly started by the chickens
  // alone would have loaded its scene by now.
  Run(6);
  EXPECT_TRUE(Loaded().empty()) << "the chickens alone do not end the level";
  EXPECT_TRUE(gm->IsTimeRun);
  for (int i = 0; i < duckTarget; ++i)
    ASSERT_TRUE(Feed(ducks[static_cast<size_t>(i)]->GameObject()));
  EXPECT_EQ(level->currentCareerTarget1, duckTarget);
  EXPECT_EQ(level->DuckCurrentTargetTxt->text, std::to_string(duckTarget));
  ASSERT_TRUE(RunUntilLoad(8));
  EXPECT_EQ(Loaded(), scene_names::LvlCompScene);
}

// Follows the freeze from both sides: the clock must not move behind the tutorial, and must run
// again after the button is tapped.
TEST_F(CareerPlay, FirstPlayShowsTheTutorialAndFreezesUntilItsButton) {
  Load(kCareer, 0, /*firstPlay=*/true);
  // Waits for the freeze itself and not for a set time, giving up after 12 s.
  ASSERT_TRUE(RunUntil([&] { return world().GetTime().timeScale == 0; }, 12));
  for (const Ref<Object>& t : gm->TutorialStart) EXPECT_TRUE(t->ActiveInHierarchy());
  EXPECT_NE(gm->TutorialStart[1]->Find("Body")->GetComponent<Text>()->text.find("Beat the clock"),
            std::string::npos);
  EXPECT_FALSE(gm->IsTimeRun);
  const float clock = Level()->CurrentTime;
  Run(2);
  // Exact equality is right for these floats, since a frozen clock has nothing subtracted from it.
  EXPECT_EQ(Level()->CurrentTime, clock) << "frozen behind the tutorial";

  Object* go = gm->TutorialStart[1]->Find("GotIt");
  ASSERT_NE(go, nullptr);
  Tap(*go);
  EXPECT_EQ(world().GetTime().timeScale, 1);
  EXPECT_FALSE(gm->TutorialStart[1]->ActiveSelf());
  EXPECT_EQ(Prefs::GetInt(keys::SecondTimeRun), 1);
  // The clock need not start on the tap itself; it has 1.5 s to do so.
  ASSERT_TRUE(RunUntil([&] { return gm->IsTimeRun; }, 1.5));
  Run(1);
  EXPECT_LT(Level()->CurrentTime, clock);
}

TEST_F(CareerPlay, TheCrocodilesDeathFailsTheLevel) {
  Load(kCareer, 0);
  PlayLevel();
  // Sets the health directly, so the result does not depend on how the damage was dealt.
  Croc()->GetComponent<DamageReceiver>()->SetHealth(0);
  Run(0.1);
  EXPECT_EQ(Loaded(), scene_names::LvlFailScene);
}

// On a level marked IslevelFailed the time-out takes a different path: the closing sequence first,
// and the failure screen only afterwards.
TEST_F(CareerPlay, TimeOutOfTheRivalLevelPlaysItsEndingInstead) {
  Load(kCareer, 12);
  PlayLevel();
  LevelManager* level = Level();
  ASSERT_TRUE(level->IslevelFailed);
  level->CurrentTime = 0.5f;
  ASSERT_TRUE(RunUntil([&] { return level->endingCutscene->ActiveSelf(); }, 2));
  EXPECT_FALSE(gm->GameCanvas->ActiveSelf());
  // Read at the moment the sequence appears, to show that the load waits for it.
  EXPECT_TRUE(Loaded().empty());
  ASSERT_TRUE(RunUntilLoad(5));
  EXPECT_EQ(Loaded(), scene_names::LvlFailScene) << "the ending shows the rival escape, then fails";
}

// ---------------------------------------------------------------------------------------------
// Career crediting: a creature of the level's mode caught by the mouth or burnt by the flame,
// in levels of different kinds.

enum class Way { Mouth, Fire };
// One row of the crediting table: which creature is killed, how, in which level, and by how much
// each of the level's two counters must change.
struct CreditCase {
  int level;
  std::string_view creature;
  Way way;
  int target;   // change of currentCareerTarget
  int target1;  // change of currentCareerTarget1
};
// Rows with 0, 0 matter as much as the others, since they show that a kill can go uncounted. In
// level 14 a chicken caught by the mouth adds nothing, while a burnt one adds 1.
constexpr CreditCase kCareerCredits[] = {
    {0, cn::Chicken, Way::Mouth, 1, 0},     // a Chicken level counts chickens
    {0, cn::duck, Way::Mouth, 0, 0},        // ... not ducks
    {0, cn::Rabbit, Way::Mouth, 0, 0},      // rabbits never count in Career
    {1, cn::duck, Way::Mouth, 1, 0},        // a duck level
    {3, cn::Chicken, Way::Mouth, 1, 0},     // two kinds: chickens on the first counter
    {3, cn::duck, Way::Mouth, 0, 1},        // ... ducks on the second
    {3, cn::duck, Way::Fire, 0, 1},         // the flame too
    {4, cn::Character2, Way::Mouth, 1, 0},  // people
    {5, cn::Zebra, Way::Mouth, 1, 0},       // zebras
    {5, cn::Zebra, Way::Fire, 1, 0},        // burnt zebras
    {8, cn::Character1, Way::Mouth, 1, 0},  // any person counts in the jet-ski level
    {14, cn::Chicken, Way::Mouth, 0, 0},    // the fire level counts only the flame's victims
    {14, cn::Chicken, Way::Fire, 1, 0},
    {14, cn::duck, Way::Fire, 1, 0},
    {14, cn::Rabbit, Way::Fire, 1, 0},
    {10, cn::Gorilla, Way::Fire, 1, 0},  // a Gorilla level
    {13, cn::Gorilla, Way::Fire, 1, 0},  // a gorilla-and-dog level
    {13, cn::dog, Way::Fire, 1, 0},
    {6, cn::Gorilla, Way::Fire, 0, 0},  // a Dog level does not count a burnt gorilla
    {9, cn::Wolf, Way::Fire, 1, 0},
    {12, cn::EnemyCrocodile, Way::Fire, 1, 0},
};

// Template index of each creature in GameManager.Enemies.
int TemplateOf(std::string_view name) {
  // Slot 11 is the chicken that walks freely; slot 0 holds one that follows a path. Ducks likewise
  // use 12 and not 2.
  if (name == cn::Chicken) return 11;
  if (name == cn::duck) return 12;
  if (name == cn::Rabbit) return 13;
  if (name == cn::Zebra) return 21;
  if (name == cn::Character1) return 4;
  if (name == cn::Character2) return 5;
  if (name == cn::Gorilla) return 7;
  if (name == cn::dog) return 1;
  if (name == cn::Wolf) return 20;
  // The enemy crocodile, and also the answer for a name not listed above. A new creature in the
  // table needs its own line here, or the test will copy a crocodile.
  return 3;
}

class CareerCredits : public ScenePlay, public testing::WithParamInterface<CreditCase> {};

// Copies one creature into a running level, kills it by mouth or by flame, and compares both
// counters with their values from just before.
TEST_P(CareerCredits, FollowTheLevelsKind) {
  const CreditCase& c = GetParam();
  Load(kCareer, c.level);
  PlayLevel();
  LevelManager* level = Level();
  // A fresh creature of the level's mode, far from everything until it is moved in.
  Object* original = gm->Enemies[static_cast<size_t>(TemplateOf(c.creature))].Get();
  Object* creature = world().Instantiate(*original, {80, 0, 80}, Quat::Identity());
  auto* ec = creature->GetComponent<EnemyController>();
  // Set on the copy before any frame runs, so that its kill is judged by the Career rules.
  ec->modetype = ModeType::Career;
  Run(0.1);
  // Only the differences are checked, so what the counters held earlier does not matter.
  const int before = level->currentCareerTarget, before1 = level->currentCareerTarget1;
  if (c.way == Way::Mouth) {
    ASSERT_TRUE(Feed(*creature));
  } else {
    Object& fire = gm->FireBttn->GameObject();
    // The button is pressed and held, because the flame lasts only while it is down. Pointer 5 has
    // to be the one released later.
    world().GetSystem<UiSystem>().PointerDown(CentreOf(fire), 5);
    // The creature is brought in only once the flame is playing; moved earlier, it would stand
    // there unburnt.
    ASSERT_TRUE(RunUntil([&] { return Player()->FireParticle->IsPlaying(); }, 1));
    // Six units straight ahead, in the path of the flame.
    creature->SetPosition(Croc()->Position() + Croc()->Forward() * 6.0f);
    // Makes sure that the creature really died. Without it, a row expecting no credit would pass
    // even if the flame had missed.
    ASSERT_TRUE(RunUntil([&] { return !ec->isalive; }, 0.5)) << "burnt";
    world().GetSystem<UiSystem>().PointerUp(CentreOf(fire), 5);
  }
  // Gives the credit a moment to reach the level before the counters are read.
  Run(0.1);
  EXPECT_EQ(level->currentCareerTarget - before, c.target);
  EXPECT_EQ(level->currentCareerTarget1 - before1, c.target1);
}

// Names are built from level, creature and way, such as Level14_Chicken_Burnt. They must be
// unique, so two rows cannot share all three.
INSTANTIATE_TEST_SUITE_P(CreatureWayAndLevel, CareerCredits, testing::ValuesIn(kCareerCredits),
                         [](const testing::TestParamInfo<CreditCase>& info) {
                           return "Level" + std::to_string(info.param.level) + "_" +
                                  std::string(info.param.creature) +
                                  (info.param.way == Way::Fire ? "_Burnt" : "_Caught");
                         });

}  // namespace
}  // namespace dc

/*
 * Checks what happens when the crocodile's mouth meets prey or a jet-ski: the catch, its credit,
 * the replacements it spawns and the timed release. Tests trigger the mouth through Catch, through
 * OnTriggerEnter or by moving prey into it, read the instant effects and then let Run pass the
 * timers. The replacement tests share one global random sequence with the code under test: they
 * seed it, replay the draws in the same order, seed it again and compare the spawned copies.
 * Adding, dropping or reordering a draw in the spawning code therefore changes what these tests
 * expect.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Anim.h"
#include "core/Creatures.h"
#include "engine/services/Random.h"
#include "tests/creatures/CrocFixture.h"
#include "tests/support/TestSupport.h"

namespace dc {
namespace {

using test::CreatureSpec;
using test::CrocScene;

// Stored mode numbers for building the scene; a creature's own ModeType is set separately and may
// differ.
constexpr int kQuest = 0;
constexpr int kCareer = 2;

// Busy and Free each demand that all the switches agree, so a half-switched crocodile satisfies
// neither. Assert the state wanted rather than the negation of the other.
bool Busy(CrocScene& s) {
  return s.pc->IsOneRun && !s.mouthBox->Enabled() && !s.damage->Enabled() &&
         !s.fireButton->Enabled() && !s.attackButton->Enabled() && s.blocker->ActiveSelf();
}
bool Free(CrocScene& s) {
  return !s.pc->IsOneRun && s.mouthBox->Enabled() && s.damage->Enabled() &&
         s.fireButton->Enabled() && s.attackButton->Enabled() && !s.blocker->ActiveSelf();
}
// As with Busy and Free, a mix of enabled and disabled modes fails both this check and
// BusyModesOn.
bool BusyModesOff(CrocScene& s) {
  return !s.animal->IsModeEnabled(1) && !s.animal->IsModeEnabled(3) && !s.animal->IsModeEnabled(4);
}
bool BusyModesOn(CrocScene& s) {
  return s.animal->IsModeEnabled(1) && s.animal->IsModeEnabled(3) && s.animal->IsModeEnabled(4);
}

// Time adds up to 0.12 s, 1.12 s, 2.12 s, 4.02 s and 4.12 s. The prey is gone and the animal modes
// are back by 2.12 s, but the crocodile stays busy until the 4.1 s mark, which the last two steps
// bracket.
TEST(PreyCatch, SwitchesThePreyOffHoldsItInTheMouthAndFreesTheCrocodileAfter4Point1s) {
  CrocScene s(kQuest);
  s.gm->SpawnCount = 0;
  Object* hen = s.MakeCreature({.name = "Chicken", .runAnimal = true});
  s.Catch(hen);

  EXPECT_TRUE(Busy(s));
  EXPECT_FALSE(hen->GetComponent<NavMeshAgent>()->Enabled());
  EXPECT_FALSE(hen->GetComponent<BoxCollider>()->Enabled());
  EXPECT_FALSE(hen->GetComponent<EnemyController>()->Enabled());
  EXPECT_FALSE(hen->GetComponent<Animator>()->Enabled());
  EXPECT_TRUE(hen->GetComponent<MinimapMarker>()->IsHidden());
  auto* walk = hen->GetComponent<PathFollower>();
  EXPECT_FALSE(walk->Enabled());
  EXPECT_EQ(walk->Path(), nullptr);
  EXPECT_TRUE(s.blood->IsPlaying());
  EXPECT_FALSE(s.managerAudio->loop);
  EXPECT_FLOAT_EQ(s.Hunger(), 10.0f) << "the prey's stat change 0 feeds the crocodile";

  // Held in the mouth in the mouth pose.
  EXPECT_EQ(hen->Parent(), s.mouthHolder);
  EXPECT_FALSE(s.sed->IsEat);
  // The first prop supplies the pose: the prey takes over its position, rotation and scale.
  EXPECT_LT(Distance(hen->Position(), s.props[0]->Position()), 1e-4f);
  // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1.
  EXPECT_NEAR(std::fabs(Dot(hen->Rotation(), s.props[0]->Rotation())), 1.0f, 1e-5f);
  EXPECT_LT(Distance(hen->LossyScale(), s.props[0]->LocalScale()), 1e-4f);
  EXPECT_EQ(s.mouthAudio->clip, s.clips[0]);
  EXPECT_FLOAT_EQ(s.mouthAudio->volume, 0.5f);
  EXPECT_TRUE(s.mouthAudio->IsPlaying());

  // The eating move.
  EXPECT_EQ(s.crocAnim->GetInteger(anim_names::Mode), 4002);
  EXPECT_TRUE(BusyModesOff(s));
  s.Run(0.12);
  EXPECT_EQ(s.crocAnim->GetInteger(anim_names::ModeStatus), -1);
  EXPECT_TRUE(s.points->GameObject().ActiveSelf()) << "the +50 shows for a moment";
  s.Run(1.0);
  EXPECT_FALSE(s.points->GameObject().ActiveSelf());
  EXPECT_TRUE(hen->ActiveSelf());
  EXPECT_EQ(hen->Parent(), s.mouthHolder) << "shown in the mouth until the eat ends";
  // The Ref reads as null once the object is destroyed, whereas the raw hen pointer must not be
  // used after that step.
  const Ref<Object> eaten = hen;
  s.Run(1.0);
  EXPECT_EQ(eaten.Get(), nullptr) << "eaten prey is destroyed, not kept under the mouth";
  EXPECT_EQ(s.mouthHolder->ChildCount(), 0);
  EXPECT_FALSE(s.blood->IsPlaying());
  EXPECT_FALSE(s.mouthAudio->IsPlaying());
  EXPECT_TRUE(BusyModesOn(s));
  for (Object* prop : s.props) EXPECT_FALSE(prop->ActiveSelf()) << prop->Name();
  EXPECT_TRUE(Busy(s));
  s.Run(1.9);
  EXPECT_TRUE(Busy(s)) << "still eating just before 4.1 s";
  s.Run(0.1);
  EXPECT_TRUE(Free(s));
}

TEST(PreyCatch, PreyMovedIntoTheMouthTriggerIsCaughtAndCountsForTheLevel) {
  CrocScene s(kCareer);
  s.level->enemychck = EnemyCheck::duck;
  Object* duck = s.MakeCreature({.name = "duck", .mode = ModeType::Career});
  // A short run at a distance first shows that the duck is not caught until it is moved.
  s.Run(0.1);
  EXPECT_EQ(s.level->currentCareerTarget, 0);
  duck->SetPosition(s.mouth->Position());
  // Here the running scene has to deliver the trigger itself; the test calls no handler.
  s.Run(0.05);
  EXPECT_EQ(s.level->currentCareerTarget, 1);
  EXPECT_EQ(duck->Parent(), s.mouthHolder);
  EXPECT_TRUE(Busy(s));
  EXPECT_EQ(s.CopyCount(), 0) << "Career catches spawn nothing";
  EXPECT_EQ(s.gm->CurrentLevelProgress, 0) << "and give no level points";
}

// One row of inputs with the result expected from a single catch in a new scene.
struct CatchCase {
  std::string name;
  ModeType mode;
  EnemyCheck levelKind;
  bool twoKinds;
  int career;   // currentCareerTarget gained
  int career1;  // currentCareerTarget1 gained
  bool quest;   // the objective of the creature's kind gains one
  int points;
  // Copies expected with the scene's own SpawnCount, which the table test leaves alone. A quest
  // zebra earns points but brings no copy.
  int spawned;
  int clip;  // catch sound, -1: whatever played last
};

TEST(PreyCatch, CreditsByNameModeAndLevelKind) {
  using M = ModeType;
  using K = EnemyCheck;
  // In a two-kind level ducks fill the second counter: with level kind Chicken a duck gives 0 and
  // 1, with level kind duck it gives 1 and 1. A chicken with level kind Chicken gives 2 to the
  // first counter. Quest people are worth 150 points, the other credited quest prey 50.
  const CatchCase cases[] = {
      {"Chicken", M::QuestMode, K::Chicken, false, 0, 0, true, 50, 1, 0},
      {"Chicken", M::Career, K::Chicken, false, 1, 0, false, 0, 0, 0},
      {"Chicken", M::Career, K::Chicken, true, 2, 0, false, 0, 0, 0},
      {"Chicken", M::Career, K::duck, false, 0, 0, false, 0, 0, 0},
      {"Chicken", M::Career, K::Chickenduck, true, 1, 0, false, 0, 0, 0},
      {"Chicken", M::Destruction, K::Chicken, false, 0, 0, false, 0, 0, 0},
      {"duck", M::QuestMode, K::duck, false, 0, 0, true, 50, 1, 1},
      {"duck", M::Career, K::duck, false, 1, 0, false, 0, 0, 1},
      {"duck", M::Career, K::Chicken, true, 0, 1, false, 0, 0, 1},
      {"duck", M::Career, K::duck, true, 1, 1, false, 0, 0, 1},
      {"Rabbit", M::QuestMode, K::Rabbit, false, 0, 0, true, 50, 1, 2},
      {"Rabbit", M::Career, K::Rabbit, false, 0, 0, false, 0, 0, 2},
      {"Zebra", M::QuestMode, K::zebra, false, 0, 0, true, 50, 0, 5},
      {"Zebra", M::Career, K::zebra, false, 1, 0, false, 0, 0, 5},
      {"Zebra", M::Career, K::Chicken, true, 0, 0, false, 0, 0, 5},
      {"Character1", M::QuestMode, K::Human, false, 0, 0, true, 150, 1, 4},
      {"Character2", M::Career, K::Human, false, 1, 0, false, 0, 0, 3},
      {"Character3", M::Career, K::jetski, false, 1, 0, false, 0, 0, 3},
      {"Character1", M::Career, K::Chicken, true, 0, 0, false, 0, 0, 4},
      {"Turtle", M::QuestMode, K::Chicken, false, 0, 0, false, 0, 0, -1},
      {"Turtle", M::Career, K::Chicken, true, 0, 0, false, 0, 0, -1},
  };
  for (const CatchCase& c : cases) {
    SCOPED_TRACE(c.name + " mode " + std::to_string(static_cast<int>(c.mode)) + " level kind " +
                 std::to_string(static_cast<int>(c.levelKind)) + (c.twoKinds ? " two kinds" : ""));
    // Only Career rows store the Career mode; the Destruction row runs with the quest mode stored
    // and must still earn nothing.
    CrocScene s(c.mode == ModeType::Career ? kCareer : kQuest);
    s.level->enemychck = c.levelKind;
    s.level->IsTwoEnemiesEat = c.twoKinds;
    const QuestEnemy kind = QuestEnemyFromName(c.name).value_or(QuestEnemy::Chicken);
    // No row catches a wolf or a gorilla, so the outer slots must stay at zero. A name without a
    // quest kind puts Chicken in the middle slot, where false credit would show.
    s.slots[0]->enemyType = QuestEnemy::Wolf;
    s.slots[1]->enemyType = kind;
    s.slots[2]->enemyType = QuestEnemy::Gorilla;
    Object* prey = s.MakeCreature({.name = c.name, .mode = c.mode});

    s.Catch(prey);

    EXPECT_EQ(s.level->currentCareerTarget, c.career);
    EXPECT_EQ(s.level->currentCareerTarget1, c.career1);
    EXPECT_EQ(s.gm->CurrentLevelProgress, c.points);
    if (c.points > 0) {
      EXPECT_EQ(s.points->text, "+" + std::to_string(c.points));
      EXPECT_TRUE(s.points->GameObject().ActiveSelf());
    } else {
      EXPECT_FALSE(s.points->GameObject().ActiveSelf());
    }
    if (s.questCounts) {
      EXPECT_EQ(s.slots[1]->Target, c.quest ? 1 : 0);
      EXPECT_EQ(s.slots[0]->Target + s.slots[2]->Target, 0);
    }
    EXPECT_EQ(s.CopyCount(), c.spawned);
    // The scene is new for each row, so no earlier sound exists and prey without its own sound
    // leaves the clip null.
    if (c.clip >= 0)
      EXPECT_EQ(s.mouthAudio->clip, s.clips[c.clip]);
    else
      EXPECT_EQ(s.mouthAudio->clip, nullptr);
    // Every catch is eaten the same way, credited or not.
    EXPECT_TRUE(Busy(s));
    EXPECT_EQ(prey->Parent(), s.mouthHolder);
  }
}

// Two slots ask for Human and one catch of Character3 must fill only the earlier one, giving 0, 1,
// 0.
TEST(PreyCatch, QuestCreditGoesToTheFirstMatchingSlotOnly) {
  CrocScene s(kQuest);
  if (!s.questCounts) GTEST_SKIP() << "Quest::TotalTargetShow does not count yet";
  s.slots[0]->enemyType = QuestEnemy::duck;
  s.slots[1]->enemyType = QuestEnemy::Human;
  s.slots[2]->enemyType = QuestEnemy::Human;
  s.Catch(s.MakeCreature({.name = "Character3"}));
  EXPECT_EQ(s.slots[0]->Target, 0);
  EXPECT_EQ(s.slots[1]->Target, 1);
  EXPECT_EQ(s.slots[2]->Target, 0);
}

TEST(PreyCatch, PeopleHeldInTheMouthAndZebraWhole) {
  CrocScene s(kCareer);
  s.Catch(s.MakeCreature({.name = "Character2", .mode = ModeType::Career}));
  EXPECT_TRUE(s.props[2]->ActiveSelf());
  // The catch keeps the mouth shut for 4.1 s, so the zebra can be caught only after this wait.
  s.Run(4.2);
  EXPECT_FALSE(s.props[2]->ActiveSelf());
  Object* zebra = s.MakeCreature({.name = "Zebra", .mode = ModeType::Career});
  s.Catch(zebra);
  // Unlike the hen, the zebra itself is hidden and a prop stands in for it.
  EXPECT_FALSE(zebra->ActiveSelf());
  EXPECT_TRUE(s.props[8]->ActiveSelf());
  EXPECT_FLOAT_EQ(s.Hunger(), 0.0f) << "a zebra applies no stat change";
}

TEST(PreyCatch, NothingIsCaughtWhileTheMouthIsShut) {
  CrocScene s(kCareer);
  s.level->enemychck = EnemyCheck::Chicken;
  s.Catch(s.MakeCreature({.name = "Chicken", .mode = ModeType::Career}));
  Object* second = s.MakeCreature({.name = "Chicken", .mode = ModeType::Career});
  // The second hen meets the mouth at 1.0 s and must be left whole. A further 3.2 s makes 4.2 s,
  // past the release at 4.1 s, and the same hen then counts.
  s.Run(1.0);
  s.Catch(second);
  EXPECT_EQ(s.level->currentCareerTarget, 1);
  EXPECT_EQ(second->Parent(), nullptr);
  EXPECT_TRUE(second->GetComponent<EnemyController>()->Enabled());
  s.Run(3.2);
  s.Catch(second);
  EXPECT_EQ(s.level->currentCareerTarget, 2) << "ready again after the eat";
}

TEST(PreyCatch, PreyWithoutAControllerIsLeftAloneAndTheCrocodileStaysFree) {
  CrocScene s(kQuest);
  Object* odd = s.world.CreateObject("Decoy");
  // The tag marks it as prey, so the mouth gets as far as needing a controller. The refusal must
  // leave no busy state behind, because no eat follows that would clear it.
  odd->SetTag(std::string(tags::SmallEnemy));
  auto* box = odd->AddComponent<BoxCollider>();
  test::LogCapture log;
  s.sed->OnTriggerEnter(*box);
  EXPECT_TRUE(log.Contains("has no EnemyController"));
  EXPECT_TRUE(Free(s));
  EXPECT_EQ(odd->Parent(), nullptr);
}

TEST(PreyCatch, CareerPreyWithNoLevelRunningIsEatenWithoutCredit) {
  CrocScene s(kQuest);
  // The level object still exists in the scene, so its counter can be read to show that nothing
  // was credited.
  s.gm->CurrentLvlMnger = nullptr;
  test::LogCapture log;
  Object* hen = s.MakeCreature({.name = "Chicken", .mode = ModeType::Career});
  s.Catch(hen);
  EXPECT_TRUE(log.Contains("no Career level"));
  EXPECT_EQ(hen->Parent(), s.mouthHolder);
  EXPECT_EQ(s.level->currentCareerTarget, 0);
}

// Replays the mouth's draws for one repetition of a family, so tests know what it will pick.
struct SmallPreyFamily {
  std::string name;
  // Position of the template in the GameManager's Enemies list.
  int templateIndex;
  int pathIndex;
  // Upper bound handed to Random::Range when the start point is drawn.
  int startHigh;
  // A repeat of exactly this start point goes to 1; any other repeat goes up by one, even a higher
  // one, so for chickens 28 becomes 1 but 29 becomes 30.
  int wrapAt;
  // Member pointer to the field where the mouth remembers this family's last start point, so one
  // test body can read or preset it for each family.
  int SmallEnemyDetector::*previous;
};

const SmallPreyFamily kFamilies[] = {
    {"Chicken", 0, 4, 30, 28, &SmallEnemyDetector::Chickentemp},
    {"duck", 2, 6, 24, 22, &SmallEnemyDetector::Ducktemp},
    {"Rabbit", 13, 5, 15, 13, &SmallEnemyDetector::Rabbittemp},
};

TEST(PreyReplacements, SpawnAtADrawnWaypointOnTheFamilyPathWithoutRepeatingTheStartPoint) {
  for (const SmallPreyFamily& f : kFamilies) {
    SCOPED_TRACE(f.name);
    CrocScene s(kQuest);
    s.gm->SpawnCount = 40;                      // enough repetitions that raw draws repeat
    std::vector<std::pair<int, int>> expected;  // start point, waypoint
    uint32_t seed = 0;
    // Tries seeds 1, 2 and so on until the forty repetitions contain at least two repeated start
    // points; otherwise the rule for repeats might go untested.
    for (int repeats = 0; repeats < 2;) {
      Random::Seed(++seed);
      expected.clear();
      repeats = 0;
      // Zero lies below the drawn range, so the first draw never counts as a repeat.
      int previous = 0;
      for (int i = 0; i < 40; ++i) {
        // The start point is drawn before the waypoint, and this order must match the spawning
        // code.
        int start = Random::Range(1, f.startHigh);
        const int waypoint = Random::Range(1, 22);
        if (start == previous) {
          ++repeats;
          start = start == f.wrapAt ? 1 : start + 1;
        }
        // The adjusted value is remembered, not the raw draw: draws of 5, 5, 6 give 5, 6, 7.
        previous = start;
        expected.emplace_back(start, waypoint);
      }
    }

    // Seeding again lets the catch see the replayed draws. Nothing between this line and the spawn
    // may draw from Random, and that includes making the creature.
    Random::Seed(seed);
    s.Catch(s.MakeCreature({.name = f.name}));
    const std::vector<Object*> copies = s.CopiesOf(f.templateIndex);
    ASSERT_EQ(copies.size(), expected.size());
    for (size_t i = 0; i < copies.size(); ++i) {
      auto* walk = copies[i]->GetComponent<PathFollower>();
      EXPECT_EQ(walk->Path(), s.paths[f.pathIndex]);
      EXPECT_EQ(walk->startPoint, expected[i].first) << i;
      Object* at = s.waypoints->Child(expected[i].second);
      EXPECT_LT(Distance(copies[i]->Position(), at->Position()), 1e-4f) << i;
      if (i > 0) {
        EXPECT_NE(walk->startPoint, expected[i - 1].first);
      }
    }
    EXPECT_EQ(s.sed->*f.previous, expected.back().first);
    EXPECT_EQ(s.CopyCount(), 40);
  }
}

// The seed whose `k`-th draw (with the ranges before it) lands on `value`.
uint32_t SeedHitting(const std::vector<std::pair<int, int>>& ranges, int value) {
  // Draws all the ranges in order for each seed but compares only the last value. The search
  // leaves Random advanced, so callers must seed it with the result before use.
  for (uint32_t seed = 1; seed < 100000; ++seed) {
    Random::Seed(seed);
    int v = 0;
    for (auto [lo, hi] : ranges) v = Random::Range(lo, hi);
    if (v == value) return seed;
  }
  // Records a failure without stopping the test, so the caller carries on with seed 0.
  ADD_FAILURE() << "no seed draws " << value;
  return 0;
}

TEST(PreyReplacements, ARepeatedStartPointMovesUpOneOrWrapsToOne) {
  struct Case {
    std::string family;
    // Serves both as the remembered start point and as the next draw, which forces a repeat.
    int previousAndDraw;
    int expected;
  } cases[] = {{"Chicken", 28, 1}, {"Chicken", 29, 30}, {"Chicken", 5, 6}, {"duck", 22, 1},
               {"duck", 23, 24},   {"Rabbit", 13, 1},   {"Rabbit", 14, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family + " " + std::to_string(c.previousAndDraw));
    // The result is dereferenced unchecked, so each family named in the cases must exist in
    // kFamilies.
    const SmallPreyFamily& f = *std::find_if(std::begin(kFamilies), std::end(kFamilies),
                                             [&](const auto& x) { return x.name == c.family; });
    CrocScene s(kQuest);
    s.sed->*f.previous = c.previousAndDraw;
    // The start point is the first draw of a spawn, so one range is enough; the waypoint drawn
    // after it may be anything.
    const uint32_t seed = SeedHitting({{1, f.startHigh}}, c.previousAndDraw);
    Random::Seed(seed);
    s.Catch(s.MakeCreature({.name = f.name}));
    const std::vector<Object*> copies = s.CopiesOf(f.templateIndex);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->GetComponent<PathFollower>()->startPoint, c.expected);
    EXPECT_EQ(s.sed->*f.previous, c.expected);
  }
}

TEST(PreyReplacements, PeopleDrawFiveValuesAndTheCaughtPersonPicksTheKind) {
  struct Case {
    const char* what;
    bool run, swim;
  } cases[] = {{"runner", true, false}, {"swimmer", false, true}, {"bather", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CrocScene s(kQuest);
    s.gm->SpawnCount = 2;
    // Presets the last waypoint to match prevWay below, so the replay starts from the same memory
    // as the mouth.
    s.sed->Humantemp3 = 9;
    Random::Seed(99);
    struct Draw {
      int run, swim, runStart, swimStart, waypoint, plain = -1;
    };
    std::vector<Draw> draws;
    int prevRun = 0, prevSwim = 0, prevWay = 9;
    // Applies the repeat rule and stores the adjusted value through prev. With a wrap of 20, a
    // repeated 9 becomes 10 and a repeated 20 becomes 1.
    auto avoid = [](int v, int& prev, int wrap) {
      if (v == prev) v = v == wrap ? 1 : v + 1;
      prev = v;
      return v;
    };
    for (int i = 0; i < 2; ++i) {
      Draw d{};
      // Runner and swimmer values are drawn in each repetition whichever kind was caught. Skipping
      // the unused ones would shift all later draws.
      d.run = Random::Range(14, 17);
      d.swim = Random::Range(17, 20);
      d.runStart = avoid(Random::Range(1, 70), prevRun, 68);
      d.swimStart = avoid(Random::Range(1, 75), prevSwim, 73);
      d.waypoint = avoid(Random::Range(1, 22), prevWay, 20);
      // Someone who neither runs nor swims costs a sixth draw, taken after the other five.
      if (!c.run && !c.swim) d.plain = Random::Range(4, 7);
      draws.push_back(d);
    }
    Random::Seed(99);
    s.Catch(s.MakeCreature({.name = "Character1", .run = c.run, .swim = c.swim}));
    const std::vector<Object*> copies = s.Copies();
    ASSERT_EQ(copies.size(), draws.size());
    for (size_t i = 0; i < draws.size(); ++i) {
      const Draw& d = draws[i];
      Object* copy = copies[i];
      // The caught person's flags decide which of the drawn template numbers is used, with running
      // tested before swimming.
      const int index = c.run ? d.run : c.swim ? d.swim : d.plain;
      EXPECT_EQ(copy->Name(), "Enemy" + std::to_string(index));
      EXPECT_LT(Distance(copy->Position(), s.waypoints->Child(d.waypoint)->Position()), 1e-4f);
      auto* walk = copy->GetComponent<PathFollower>();
      if (c.run) {
        EXPECT_EQ(walk->Path(), s.paths[0]);
        EXPECT_EQ(walk->startPoint, d.runStart);
      } else if (c.swim) {
        EXPECT_EQ(walk->Path(), s.paths[1]);
        EXPECT_EQ(walk->startPoint, d.swimStart);
      } else {
        EXPECT_EQ(walk->Path(), nullptr);
      }
    }
    // The start points of both kinds are remembered even when only one of them, or neither, was
    // used for the copies.
    EXPECT_EQ(s.sed->Humantemp1, draws.back().runStart);
    EXPECT_EQ(s.sed->Humantemp2, draws.back().swimStart);
    EXPECT_EQ(s.sed->Humantemp3, draws.back().waypoint);
    if (c.run) {
      EXPECT_EQ(s.sed->HumanStore1.Get(), copies.back());
    }
    if (c.swim) {
      EXPECT_EQ(s.sed->HumanStore2.Get(), copies.back());
    }
  }
}

TEST(PreyReplacements, MissingSceneEntriesSkipTheSpawnButNotTheCatch) {
  CrocScene s(kQuest);
  s.gm->SpawnCount = 3;
  // Just entry 0 remains, while a duck's template is entry 2. The missing template must stop the
  // copies but not the points, the hold in the mouth or the release.
  s.gm->Enemies.resize(1);  // no duck template
  test::LogCapture log;
  Object* duck = s.MakeCreature({.name = "duck"});
  s.Catch(duck);
  EXPECT_TRUE(log.Contains("no GameManager Enemies entry 2"));
  EXPECT_EQ(s.CopyCount(), 0);
  EXPECT_EQ(s.gm->CurrentLevelProgress, 50);
  EXPECT_EQ(duck->Parent(), s.mouthHolder);
  s.Run(4.2);
  EXPECT_TRUE(Free(s));
}

// A jet-ski riding paths[2] with its rider, as the scene places them.
Object* MakeJetski(CrocScene& s, const std::string& riderName) {
  World::BuildScope build(s.world);
  Object* js = s.world.CreateObject("Jetski");
  js->SetTag(std::string(tags::Jetski));
  js->SetPosition({-20, 0, 20});
  js->AddComponent<BoxCollider>();
  auto* ride = js->AddComponent<PathFollower>();
  ride->SetPath(s.paths[2]);
  ride->speed = 5;
  ride->startPoint = 3;
  ride->moveOnEnable = true;
  // The hull must be created before the rider, because the tests reach them as child 0 and child
  // 1.
  Object* hull = s.world.CreateObject("Hull", js);
  auto* body = hull->AddComponent<Rigidbody>();
  body->useGravity = false;
  hull->AddComponent<BoxCollider>();
  Object* rider = s.world.CreateObject("Rider", js);
  rider->SetLocalPosition({0, 1, 0});
  // Collider, controller and agent start disabled and are switched on when the rider is freed; the
  // test below checks all three.
  rider->AddComponent<BoxCollider>()->SetEnabled(false);
  auto* ec = rider->AddComponent<EnemyController>();
  ec->EnemyName = riderName;
  ec->modetype = ModeType::Career;
  ec->SetEnabled(false);
  rider->AddComponent<NavMeshAgent>()->SetEnabled(false);
  rider->AddComponent<Animator>();
  // The rider carries its own path, separate from the one its jet-ski rides.
  rider->AddComponent<PathFollower>()->SetPath(s.paths[3]);
  return js;
}

// After the strike the checks fall at 0.12 s, 0.52 s, 0.62 s, 1.92 s and 2.02 s. They bracket the
// mouth opening again at about 0.6 s and the rider becoming prey at 2 s.
TEST(JetskiStrike, FreesTheRiderWhoBecomesPreyAfterTwoSeconds) {
  CrocScene s(kCareer);
  s.level->enemychck = EnemyCheck::jetski;
  Object* js = MakeJetski(s, "Character2");
  s.Run(1.0);
  auto* ride = js->GetComponent<PathFollower>();
  ASSERT_TRUE(ride->IsMoving());
  // Read before the strike, since the strike clears the ride's path. The rider must go on from the
  // point reached and not from the ride's own start point 3.
  const int reached = ride->CurrentPoint();
  Object* hull = js->Child(0);
  Object* rider = js->Child(1);

  s.sed->OnTriggerEnter(*js->GetComponent<BoxCollider>());
  EXPECT_FALSE(s.mouthBox->Enabled());
  EXPECT_FALSE(js->GetComponent<BoxCollider>()->Enabled());
  EXPECT_FALSE(ride->IsMoving());
  EXPECT_EQ(ride->Path(), nullptr);
  auto* walk = rider->GetComponent<PathFollower>();
  EXPECT_EQ(walk->startPoint, reached);
  EXPECT_TRUE(walk->moveOnEnable);
  EXPECT_TRUE(walk->IsMoving());
  EXPECT_EQ(rider->GetComponent<Animator>()->GetInteger(anim_names::animState), 8);
  EXPECT_EQ(s.crocAnim->GetInteger(anim_names::Mode), 1002);
  EXPECT_TRUE(BusyModesOff(s));
  EXPECT_EQ(s.sed->StoreColideGO.Get(), js);
  // A strike leaves the busy flag, the buttons and the damage receiver alone.
  EXPECT_FALSE(s.pc->IsOneRun);
  EXPECT_TRUE(s.damage->Enabled());
  EXPECT_TRUE(s.fireButton->Enabled());
  EXPECT_EQ(s.CopyCount(), 0) << "no replacement in Career";
  EXPECT_EQ(s.gm->CurrentLevelProgress, 0);

  s.Run(0.12);
  EXPECT_EQ(s.crocAnim->GetInteger(anim_names::ModeStatus), -1);
  s.Run(0.4);
  EXPECT_FALSE(s.mouthBox->Enabled());
  s.Run(0.1);
  EXPECT_TRUE(s.mouthBox->Enabled());
  EXPECT_TRUE(BusyModesOn(s));

  // Not yet prey: the mouth ignores it.
  s.sed->OnTriggerEnter(*rider->GetComponent<BoxCollider>());
  // The mouth is enabled again by now, so it is the rider's own state that must keep it from being
  // caught.
  EXPECT_EQ(s.level->currentCareerTarget, 0);
  s.Run(1.3);
  EXPECT_LT(Angle(hull->Rotation(), Quat::Euler(0, 0, 180)), 1.0f) << "the hull turns over";
  EXPECT_TRUE(hull->ActiveSelf());
  EXPECT_FALSE(rider->CompareTag(tags::SmallEnemy));
  s.Run(0.1);
  EXPECT_FALSE(hull->ActiveSelf());
  EXPECT_TRUE(hull->GetComponent<Rigidbody>()->useGravity);
  EXPECT_TRUE(rider->CompareTag(tags::SmallEnemy));
  EXPECT_TRUE(rider->GetComponent<BoxCollider>()->Enabled());
  EXPECT_TRUE(rider->GetComponent<EnemyController>()->Enabled());
  EXPECT_TRUE(rider->GetComponent<NavMeshAgent>()->Enabled());

  // The same call that was ignored earlier now catches the rider, because it has become tagged and
  // enabled prey.
  s.sed->OnTriggerEnter(*rider->GetComponent<BoxCollider>());
  EXPECT_EQ(s.level->currentCareerTarget, 1) << "the freed rider counts in a jet-ski level";
  EXPECT_EQ(rider->Parent(), s.mouthHolder);
}

TEST(JetskiStrike, AnEatenFreedRiderGoesWithItsSunkJetskiAndBringsNoOtherReplacement) {
  CrocScene s(kQuest);
  s.gm->SpawnCount = 1;
  Object* js = MakeJetski(s, "Character2");
  // MakeJetski gives its rider the Career mode, so a quest rider has to be set here.
  js->Child(1)->GetComponent<EnemyController>()->modetype = ModeType::QuestMode;
  // Both objects are destroyed later in the test, and a Ref can still be asked about them then.
  const Ref<Object> jetski = js, rider = js->Child(1);
  s.sed->OnTriggerEnter(*js->GetComponent<BoxCollider>());
  EXPECT_EQ(s.CopyCount(), 1) << "the strike brings a new jet-ski with its rider";
  s.Run(2.1);
  ASSERT_TRUE(rider->CompareTag(tags::SmallEnemy));
  ASSERT_EQ(rider->Parent(), js) << "the freed rider stays on its sunk jet-ski until eaten";

  s.sed->OnTriggerEnter(*rider->GetComponent<BoxCollider>());
  EXPECT_EQ(rider->Parent(), s.mouthHolder);
  // A quest catch of a person normally brings a copy; here the strike has already brought the
  // replacement, so the count must stay at one.
  EXPECT_EQ(s.CopyCount(), 1) << "no person on top of the new jet-ski's rider";
  s.Run(2.2);
  EXPECT_EQ(rider.Get(), nullptr);
  EXPECT_EQ(jetski.Get(), nullptr) << "the sunk jet-ski goes with its eaten rider";
  EXPECT_EQ(s.CopyCount(), 1) << "the new jet-ski stays";
}

TEST(JetskiStrike, InQuestSpawnsANewJetskiWithItsRiderOnThePathsAndGives150) {
  CrocScene s(kQuest);
  s.sed->jetskiTemp = 41;
  // A strike draws the template first and the start point second. The seed found makes the second
  // draw 41, equal to the remembered value, which forces the repeat.
  const uint32_t seed = SeedHitting({{8, 11}, {0, 60}}, 41);
  Random::Seed(seed);
  // Replays the first draw alone to learn which template will be copied, then seeds again so that
  // the strike starts from the same place.
  const int index = Random::Range(8, 11);
  Random::Seed(seed);
  // This rider keeps its Career mode, yet a new jet-ski and points are expected, so the strike
  // must not go by the rider's mode.
  Object* js = MakeJetski(s, "Character1");
  s.sed->OnTriggerEnter(*js->GetComponent<BoxCollider>());
  const std::vector<Object*> copies = s.CopiesOf(index);
  ASSERT_EQ(copies.size(), 1u);
  Object* copy = copies[0];
  EXPECT_EQ(s.sed->StoreGO.Get(), copy);
  EXPECT_LT(Distance(copy->Position(), s.paths[8]->Position()), 1e-4f);
  EXPECT_NEAR(std::fabs(Dot(copy->Rotation(), s.paths[8]->Rotation())), 1.0f, 1e-5f);
  auto* ride = copy->GetComponent<PathFollower>();
  auto* walk = copy->Child(1)->GetComponent<PathFollower>();
  EXPECT_EQ(ride->Path(), s.paths[2]);
  EXPECT_EQ(walk->Path(), s.paths[3]);
  EXPECT_EQ(ride->startPoint, 42) << "a repeated start point moves up one";
  // Ride and rider share one adjusted start point, so they set off from the same number on their
  // separate paths.
  EXPECT_EQ(walk->startPoint, 42);
  EXPECT_EQ(s.sed->jetskiTemp, 42);
  EXPECT_EQ(s.gm->CurrentLevelProgress, 150);
  EXPECT_EQ(s.points->text, "+150");
  s.Run(0.7);
  EXPECT_FALSE(s.points->GameObject().ActiveSelf());
}

TEST(JetskiStrike, ARepeated58WrapsToOne) {
  CrocScene s(kQuest);
  s.sed->jetskiTemp = 58;
  // The second draw repeats the remembered 58, which goes to 1 where the 41 in the test above went
  // to 42.
  Random::Seed(SeedHitting({{8, 11}, {0, 60}}, 58));
  s.sed->OnTriggerEnter(*MakeJetski(s, "Character1")->GetComponent<BoxCollider>());
  EXPECT_EQ(s.sed->jetskiTemp, 1);
  EXPECT_EQ(s.sed->StoreGO->GetComponent<PathFollower>()->startPoint, 1);
}

TEST(JetskiStrike, TwoStrikesWithinTwoSecondsFreeBothRiders) {
  CrocScene s(kCareer);
  Object* first = MakeJetski(s, "Character1");
  Object* second = MakeJetski(s, "Character3");
  s.sed->OnTriggerEnter(*first->GetComponent<BoxCollider>());
  s.Run(1.0);
  s.sed->OnTriggerEnter(*second->GetComponent<BoxCollider>());
  // The field holds just the latest strike, so freeing the first rider must not depend on it.
  EXPECT_EQ(s.sed->StoreColideGO.Get(), second);
  // This makes 2.05 s since the first strike but 1.05 s since the second, so only the first rider
  // is due. One more second brings the second to 2.05 s.
  s.Run(1.05);
  EXPECT_TRUE(first->Child(1)->CompareTag(tags::SmallEnemy));
  EXPECT_FALSE(first->Child(0)->ActiveSelf());
  EXPECT_FALSE(second->Child(1)->CompareTag(tags::SmallEnemy));
  s.Run(1.0);
  EXPECT_TRUE(second->Child(1)->CompareTag(tags::SmallEnemy));
  EXPECT_FALSE(second->Child(0)->ActiveSelf());
}

}  // namespace
}  // namespace dc

/*
 * Follows quest objectives from the first credit to the payout and on to the next entry. Each of
 * the three slots shows one entry; credits raise its count, a full count makes the claim button
 * usable and lights the bell, and a claim pays, resets the entry and moves the slot on. Further
 * tests check the beasts and zebras that certain descriptions bring into the scene. Spawns depend
 * on random draws, so those tests seed the generator, note the draws they expect and seed it again
 * with the same value before calling the manager.
 */
#include "play/Quest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Keys.h"
#include "engine/services/Random.h"
#include "play/GameManager.h"
#include "play/game_manager_fixture.h"

namespace dc {
namespace {

using test::PlayScene;

// Starts every test as a returning player in Quest mode, so neither the tutorial nor the first
// values get in the way.
class QuestTest : public test::PlayTest {
 protected:
  void SetUp() override {
    test::PlayTest::SetUp();
    Prefs::SetInt(keys::CurrentMode, 0);
    Prefs::SetInt(keys::FirstTimeRun, 1);
    Prefs::SetInt(keys::SecondTimeRun, 1);
    Prefs::SetInt(keys::TargetLevlTxt, 300);
  }
  // Reads just the button's state. That is not proof of a complete objective, as the count is
  // checked separately when a claim is made.
  static bool ClaimUsable(const Quest* q) {
    return q->ClaimButton->GetComponent<Button>()->interactable;
  }
  // Each credit adds one, so the loop ends at the total; an entry that is already complete gets no
  // further credit.
  static void Complete(Quest* q) {
    while (q->Target < q->TotalTarget) q->TotalTargetShow();
  }
};

TEST_F(QuestTest, CreditsCountToTheTotalThenLightTheBell) {
  PlayScene s;
  s.Load();
  // EntryQuest counts slots from 1 and entries from 0, while s.slots counts both from 0:
  // EntryQuest(1, 3) belongs to s.slots[0][3].
  Quest* q = s.EntryQuest(1, 0);
  q->Description = "Eat 2 Rabbit";
  EXPECT_EQ(s.Str(q->TargetTxt), "0") << "an entry fills its texts when first shown";

  q->TotalTargetShow();
  EXPECT_EQ(q->Target, 1);
  EXPECT_EQ(s.Str(q->TargetTxt), "1");
  EXPECT_TRUE(s.remaining->ActiveSelf());
  EXPECT_EQ(s.Str(s.gm->TargetDiscription), "Eat 2 Rabbit");
  EXPECT_EQ(s.Str(s.gm->TotalRemainTargetTxt), "/ 2");
  EXPECT_EQ(s.Str(s.gm->CurrentRemainTargetTxt), "1");
  // One credit out of two fills half of the bar.
  EXPECT_FLOAT_EQ(s.gm->CurrentRemainTargetBar->FillAmount(), 0.5f);
  EXPECT_FALSE(s.bell->ActiveSelf());
  EXPECT_FALSE(ClaimUsable(q));
  s.Run(2.05);
  EXPECT_FALSE(s.remaining->ActiveSelf()) << "the popup hides after 2 s";

  q->TotalTargetShow();
  EXPECT_EQ(q->Target, 2);
  EXPECT_TRUE(s.bell->ActiveSelf());
  EXPECT_TRUE(ClaimUsable(q));
  EXPECT_FALSE(s.remaining->ActiveSelf()) << "a completing credit shows no popup";

  // Switched off by hand, so that the next credit has to light it again for the check to hold.
  s.bell->SetActive(false);
  q->TotalTargetShow();
  EXPECT_EQ(q->Target, 2) << "a complete objective does not count on";
  EXPECT_TRUE(s.bell->ActiveSelf()) << "but lights the bell again";
}

TEST_F(QuestTest, PopupHidesTwoSecondsAfterTheFirstOfQuickCredits) {
  PlayScene s;
  s.Load();
  Quest* q = s.EntryQuest(2, 0);
  // A total of five keeps both credits from completing the objective, since a completing credit
  // shows no popup.
  q->TotalTarget = 5;
  q->TotalTargetShow();
  s.Run(1.0);
  q->TotalTargetShow();
  // Now 2.05 s after the first credit but only 1.05 s after the second, so the second did not
  // restart the hiding delay.
  s.Run(1.05);
  EXPECT_FALSE(s.remaining->ActiveSelf());
}

TEST_F(QuestTest, ShownEntriesAreWhatCreditsLookUpSlotBySlot) {
  // Makes the second slot show its entry 3, which leaves entry 0 of that slot hidden although it
  // wants the same enemy.
  Prefs::SetInt(keys::Temp2, 3);
  PlayScene s;
  s.EntryQuest(1, 0)->enemyType = Quest::Enemy::Gorilla;
  s.EntryQuest(2, 0)->enemyType = Quest::Enemy::Wolf;  // not shown
  s.EntryQuest(2, 3)->enemyType = Quest::Enemy::Wolf;
  s.EntryQuest(3, 0)->enemyType = Quest::Enemy::Wolf;
  s.Load();

  // The creatures credit the first shown objective of the kind, in slot order.
  Quest* credited = nullptr;
  // Walks the shown entries as a creature's credit would. Slot 1 wants a gorilla and is passed
  // over, slot 2 matches, and the break keeps slot 3 from being credited as well.
  for (const Ref<Object>* shown :
       {&s.gm->QuestObjectiveStore1, &s.gm->QuestObjectiveStore2, &s.gm->QuestObjectiveStore3}) {
    Quest* q = (*shown)->GetComponent<Quest>();
    if (q && q->enemyType == Quest::Enemy::Wolf) {
      credited = q;
      break;
    }
  }
  ASSERT_EQ(credited, s.EntryQuest(2, 3));
  credited->TotalTargetShow();
  EXPECT_EQ(s.EntryQuest(2, 3)->Target, 1);
  EXPECT_EQ(s.EntryQuest(2, 0)->Target, 0);
  EXPECT_EQ(s.EntryQuest(3, 0)->Target, 0);
}

TEST_F(QuestTest, ClaimPaysRotatesTheSlotAndStoresIt) {
  Prefs::SetInt(keys::Temp1, 3);
  // Must be gone after loading; otherwise the first payout below would end at 170 and not at 130.
  Prefs::SetInt(keys::Questcash, 40);
  PlayScene s;
  s.Load();
  ASSERT_EQ(Prefs::GetInt(keys::Questcash), 0) << "a Quest play starts its cash at 0";
  Quest* third = s.EntryQuest(1, 3);
  Complete(third);
  Complete(s.EntryQuest(2, 0));  // another slot is complete too
  ASSERT_TRUE(s.bell->ActiveSelf());

  // The claim pays 130, empties the entry's count and moves the slot from entry 3 to entry 4, both
  // on screen and in the store.
  s.gm->giveObjective1();
  EXPECT_EQ(Prefs::GetInt(keys::Questcash), 130);
  EXPECT_EQ(s.Str(s.gm->CashTxt), "130");
  EXPECT_EQ(s.Str(s.gm->QuestObjectClaimTxt), "+130");
  EXPECT_TRUE(s.claimCaption->ActiveSelf());
  EXPECT_EQ(third->Target, 0);
  EXPECT_FALSE(s.slots[0][3]->ActiveSelf());
  EXPECT_TRUE(s.slots[0][4]->ActiveSelf());
  EXPECT_EQ(s.gm->QuestObjectiveStore1.Get(), s.slots[0][4]);
  EXPECT_FALSE(s.bell->ActiveSelf()) << "any claim turns the bell off";
  EXPECT_EQ(Prefs::GetInt(keys::Temp1), 4);

  // Entry 4 pays 140, which brings the cash from 130 to 270, and as the last of five it leads back
  // to entry 0.
  Complete(s.EntryQuest(1, 4));
  s.gm->giveObjective1();
  EXPECT_EQ(Prefs::GetInt(keys::Questcash), 270);
  EXPECT_EQ(s.gm->QuestObjectiveStore1.Get(), s.slots[0][0])
      << "the fifth entry wraps to the first";
  EXPECT_TRUE(s.slots[0][0]->ActiveSelf());
  EXPECT_EQ(Prefs::GetInt(keys::Temp1), 0);

  // Relies on the second slot having been completed near the top: that survived two claims in slot
  // 1. It pays 200, from 270 to 470, and moves Temp2 without touching Temp1.
  s.gm->giveObjective2();
  EXPECT_EQ(Prefs::GetInt(keys::Questcash), 470);
  EXPECT_EQ(Prefs::GetInt(keys::Temp2), 1);
  EXPECT_EQ(Prefs::GetInt(keys::Temp1), 0);
}

TEST_F(QuestTest, IncompleteObjectivePaysNothing) {
  PlayScene s;
  s.Load();
  Quest* q = s.EntryQuest(3, 0);
  q->TotalTargetShow();  // 1 of 2
  // Forces the button on, so that the refusal has to come from the count of 1 out of 2 and not
  // from a disabled button.
  q->ClaimButton->GetComponent<Button>()->interactable = true;
  test::LogCapture log;
  s.gm->giveObjective3();
  EXPECT_EQ(Prefs::GetInt(keys::Questcash), 0);
  EXPECT_EQ(Prefs::GetInt(keys::Temp3), 0);
  EXPECT_EQ(s.gm->QuestObjectiveStore3.Get(), s.slots[2][0]);
  EXPECT_EQ(log.Warnings().size(), 1u);

  // Around the cycle once, the first entry comes back with a count of 0 and must be earned again.
  for (int i = 0; i < test::kEntriesPerSlot; ++i) {
    Complete(s.gm->QuestObjectiveStore3->GetComponent<Quest>());
    s.gm->giveObjective3();
  }
  ASSERT_EQ(s.gm->QuestObjectiveStore3.Get(), s.slots[2][0]);
  const int cash = Prefs::GetInt(keys::Questcash);
  EXPECT_EQ(q->Target, 0);
  // The button is still usable from the earlier round, but the count is 0, and the count decides:
  // the next claim leaves the cash as it is.
  EXPECT_TRUE(ClaimUsable(q));
  s.gm->giveObjective3();
  EXPECT_EQ(Prefs::GetInt(keys::Questcash), cash);
}

TEST_F(QuestTest, StoredEntryOutsideTheSlotShowsTheFirst) {
  // The entries run from 0 to 4, so 9 is reported and entry 0 is shown in its place.
  Prefs::SetInt(keys::Temp2, 9);
  test::LogCapture log;
  PlayScene s;
  s.Load();
  EXPECT_EQ(s.gm->QuestObjectiveStore2.Get(), s.slots[1][0]);
  EXPECT_TRUE(s.slots[1][0]->ActiveSelf());
  EXPECT_TRUE(log.Contains("\"Temp2\" holds 9"));
  Complete(s.EntryQuest(2, 0));
  s.gm->giveObjective2();
  // The slot goes on from the entry that was shown, 0, and not from the stored 9.
  EXPECT_EQ(Prefs::GetInt(keys::Temp2), 1);
}

// A slot, the description given to its first entry and the expected result. The zebra test uses
// templateIndex differently, as the number of zebras to expect.
struct SpawnCase {
  int slot;
  const char* description;
  int templateIndex;  // -1: nothing appears
};

TEST_F(QuestTest, FightObjectivesCloneTheirBeastAtADrawnDangerPoint) {
  // The text must match exactly and belong to the slot: lower case, an added full stop or another
  // slot's description all bring nothing.
  const SpawnCase cases[] = {{1, "Fight With Gorilla", 7},     {2, "Fight With Crocodile", 3},
                             {2, "Kill The Dog", 1},           {3, "Fight With Wild Wolf", 20},
                             {2, "Fight With Gorilla", -1},    {1, "fight with gorilla", -1},
                             {3, "Fight With Wild Wolf.", -1}, {1, "Kill The Dog", -1}};
  for (const SpawnCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.slot) + " " + c.description);
    PlayScene s;
    s.Load();
    // Set after loading, so what appears comes from the EnemiesChck call below and not from the
    // start of the scene.
    s.EntryQuest(c.slot, 0)->Description = c.description;

    Random::Seed(11);
    // Two separate draws: the first picks the danger point that gives the position, the second the
    // one that gives the rotation. The seed is then set again so that the manager draws the same
    // pair.
    const int p = Random::Range(0, 5);
    const int q = Random::Range(0, 5);
    Random::Seed(11);
    if (c.slot == 1) s.gm->EnemiesChck1();
    if (c.slot == 2) s.gm->EnemiesChck2();
    if (c.slot == 3) s.gm->EnemiesChck3();

    // Goes through all templates, so a second beast cloned by mistake is found too; with -1 none
    // may have a copy.
    for (int i = 0; i < test::kTemplateCount; ++i) {
      const std::vector<Object*> copies = s.Copies(i);
      if (i != c.templateIndex) {
        EXPECT_TRUE(copies.empty()) << "template " << i;
        continue;
      }
      ASSERT_EQ(copies.size(), 1u);
      EXPECT_LT(Distance(copies[0]->Position(), s.danger->Child(p)->Position()), 1e-4f);
      EXPECT_LT(Angle(copies[0]->Rotation(), s.danger->Child(q)->Rotation()), 0.01f);
    }
  }
}

TEST_F(QuestTest, ZebraObjectivesSendZebrasAlongTheZebraPath) {
  // The last value is a count here: slot 1 answers to the two-zebra text with its full stop, slot
  // 3 to the five-zebra text without one, and slot 2 to neither of them.
  const SpawnCase cases[] = {{1, "Eat 2 Zebra.", 2},
                             {3, "Eat 5 Zebra", 5},
                             {3, "Eat 2 Zebra.", 0},
                             {1, "Eat 5 Zebra", 0},
                             {2, "Eat 2 Zebra.", 0}};
  for (const SpawnCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.slot) + " " + c.description);
    PlayScene s;
    s.Load();
    s.EntryQuest(c.slot, 0)->Description = c.description;

    Random::Seed(5);
    // The start on the path is drawn before the danger point, so one draw after seeding is enough
    // to foretell it for the first zebra.
    const int firstStart = Random::Range(1, 24);
    Random::Seed(5);
    if (c.slot == 1) s.gm->EnemiesChck1();
    if (c.slot == 2) s.gm->EnemiesChck2();
    if (c.slot == 3) s.gm->EnemiesChck3();

    const std::vector<Object*> zebras = s.Copies(21);
    ASSERT_EQ(int(zebras.size()), c.templateIndex);
    for (size_t z = 0; z < zebras.size(); ++z) {
      PathFollower* follower = zebras[z]->GetComponent<PathFollower>();
      ASSERT_NE(follower, nullptr);
      EXPECT_EQ(follower->Path(), s.paths[7]);
      EXPECT_GE(follower->startPoint, 1);
      EXPECT_LE(follower->startPoint, 24);
      if (z == 0) {
        EXPECT_EQ(follower->startPoint, firstStart);
      }
      // Finds the danger point the zebra stands on. It stays -1 if there is none, which fails the
      // check below just as point 0 does.
      int at = -1;
      for (int i = 0; i < 5; ++i)
        if (Distance(zebras[z]->Position(), s.danger->Child(i)->Position()) < 1e-4f) at = i;
      EXPECT_GE(at, 1) << "zebras never start at danger point 0";
      if (at >= 1) {
        // Position and rotation come from the same danger point here, unlike the beasts, which
        // draw them separately.
        EXPECT_LT(Angle(zebras[z]->Rotation(), s.danger->Child(at)->Rotation()), 0.01f);
      }
    }
  }
}

// Draws of two zebras in a row: start, point, start, point.
bool SecondStartRepeats(uint32_t seed, int wanted) {
  Random::Seed(seed);
  const int first = Random::Range(1, 24);
  // Stands for the first zebra's danger point. Without this discarded draw the next one would not
  // line up with the second zebra's start.
  Random::Range(0, 5);
  const int second = Random::Range(1, 24);
  return first == second && (wanted == 0 || first == wanted);
}

TEST_F(QuestTest, ZebraStartPointNeverRepeatsThePreviousDraw) {
  struct Case {
    int repeated;  // 0: any value
    int expected;  // 0: repeated + 1
  };
  // A repeated draw is normally moved on by one; a repeated 22 goes to 1 instead.
  for (const Case c : {Case{0, 0}, Case{22, 1}}) {
    // Tries seeds from 0 upwards until the second start equals the first, as this case needs.
    uint32_t seed = 0;
    while (!SecondStartRepeats(seed, c.repeated)) ++seed;
    Random::Seed(seed);
    const int drawn = Random::Range(1, 24);
    SCOPED_TRACE("seed " + std::to_string(seed) + " draws " + std::to_string(drawn) + " twice");

    PlayScene s;
    s.Load();
    s.EntryQuest(1, 0)->Description = "Eat 2 Zebra.";
    // Seeded after loading and right before the call, so that no other draw comes in between.
    Random::Seed(seed);
    s.gm->EnemiesChck1();
    const std::vector<Object*> zebras = s.Copies(21);
    ASSERT_EQ(zebras.size(), 2u);
    EXPECT_EQ(zebras[0]->GetComponent<PathFollower>()->startPoint, drawn);
    EXPECT_EQ(zebras[1]->GetComponent<PathFollower>()->startPoint,
              c.expected ? c.expected : drawn + 1);
  }
}

TEST_F(QuestTest, ClaimSpawnsWhatTheNextObjectiveNeeds) {
  PlayScene s;
  // Entry 1 is not shown at the start, so no gorilla may exist until the claim on entry 0 makes it
  // the current objective.
  s.EntryQuest(1, 1)->Description = "Fight With Gorilla";
  s.Load();
  EXPECT_TRUE(s.Copies(7).empty());
  Complete(s.EntryQuest(1, 0));
  s.gm->giveObjective1();
  EXPECT_EQ(s.Copies(7).size(), 1u);
}

TEST_F(QuestTest, CashAddAddsToTheStoredQuestCash) {
  PlayScene s;
  // Written after the scene is built and without loading it, since a Quest start would set the
  // cash back to 0; 25 and 75 then make 100.
  Prefs::SetInt(keys::Questcash, 25);
  s.EntryQuest(1, 0)->CashAdd(75);
  EXPECT_EQ(Prefs::GetInt(keys::Questcash), 100);
}

}  // namespace
}  // namespace dc

// Quest play through the real scene: credits reach the first matching slot, a claim pays,
// rotates and stores the slot and brings in the fighter its next objective names, the crocodile
// levels up, chests pay and skin-changer pads offer their skin.

#include <algorithm>
#include <string>

#include "core/Creatures.h"
#include "core/Tags.h"
#include "creatures/materialChangerscpt.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "play/Quest.h"
#include "scene_play_fixture.h"

namespace dc {
namespace {

namespace cn = creature_names;
using QuestPlay = test::ScenePlay;

// Plays Quest in its real scene and checks the outcome in three places: the manager's slots and
// labels, the creatures in the world and the stored Prefs. Values a test wants the scene to start
// from are written to Prefs before Load, and a short run then lets the scene settle before slots
// or creatures are read. Catches go through Feed, while claims and panels go through taps on the
// real buttons. Chests and skin pads are set off by placing the crocodile on them.
constexpr int kQuest = 0;

// Null for an empty slot and also for an object without a Quest, so check the result before using
// it where either can happen.
Quest* Shown(const Ref<Object>& store) { return store ? store->GetComponent<Quest>() : nullptr; }

TEST_F(QuestPlay, ClaimPaysRotatesAndStoresTheSlotAndSpawnsItsFighter) {
  Load(kQuest);
  Run(3);
  Quest* first = Shown(gm->QuestObjectiveStore1);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->enemyType, QuestEnemy::Chicken);
  const size_t chickens = Creatures(cn::Chicken).size();
  for (int i = 0; i < first->TotalTarget; ++i) {
    // Fetched anew for each catch, because feeding removes one chicken and brings in another,
    // which would leave an older list out of date.
    std::vector<EnemyController*> prey = Creatures(cn::Chicken);
    ASSERT_FALSE(prey.empty());
    ASSERT_TRUE(Feed(prey.front()->GameObject()));
    EXPECT_EQ(first->Target, i + 1);
  }
  Run(0.5);
  EXPECT_EQ(Creatures(cn::Chicken).size(), chickens) << "each catch brings a replacement";
  EXPECT_TRUE(gm->BellIcon->ActiveSelf());
  Button* claim = first->ClaimButton->GetComponent<Button>();
  ASSERT_TRUE(claim->interactable);

  // With no gorilla anywhere before the claim, the single one found after it must be the one the
  // claim brought in.
  ASSERT_TRUE(Creatures(cn::Gorilla).empty());
  Tap(*first->ClaimButton);
  EXPECT_EQ(Prefs::GetInt(keys::Questcash), first->ClaimCash);
  // The stored number is the index of the objective now shown: 1 here, matching QuestObjective1[1]
  // in the next check.
  EXPECT_EQ(Prefs::GetInt(keys::Temp1), 1);
  EXPECT_EQ(gm->QuestObjectiveStore1.Get(), gm->QuestObjective1[1].Get());
  EXPECT_FALSE(gm->BellIcon->ActiveSelf());
  EXPECT_EQ(gm->CashTxt->text, std::to_string(first->ClaimCash));
  EXPECT_EQ(Shown(gm->QuestObjectiveStore1)->Description, "Fight With Gorilla");
  std::vector<EnemyController*> gorillas = Creatures(cn::Gorilla);
  ASSERT_EQ(gorillas.size(), 1u) << "the fight objective brings its gorilla";
  // Read straight after the tap with no frame in between, so the gorilla has had no time to walk
  // off its spawn point.
  const Vec3 at = gorillas[0]->GameObject().Position();
  bool onSpawnPoint = false;
  for (int i = 0; i < 5; ++i)
    onSpawnPoint |= Distance(gm->DangerEnemyAIWaypoint->Child(i)->Position(), at) < 0.5f;
  EXPECT_TRUE(onSpawnPoint);
}

TEST_F(QuestPlay, StoredSlotsAreShownAndTheirFightersComeAtTheStart) {
  // Stored before Load, because the slots are filled from these indices as the scene starts.
  Prefs::SetInt(keys::Temp2, 3);  // "Kill The Dog"
  Prefs::SetInt(keys::Temp3, 3);  // "Eat 5 Zebra"
  Load(kQuest);
  Run(3);
  EXPECT_EQ(Shown(gm->QuestObjectiveStore2)->Description, "Kill The Dog");
  EXPECT_EQ(Shown(gm->QuestObjectiveStore3)->Description, "Eat 5 Zebra");
  // The spawns come on top of the quest world's own creatures.
  Object* questWorld = gm->QuestScneAI.Get();
  // The whole-world count less the count under the quest world leaves the spawned ones: one dog
  // for the kill, five zebras for the meal.
  EXPECT_EQ(Creatures(cn::dog).size(), Creatures(cn::dog, questWorld).size() + 1);
  EXPECT_EQ(Creatures(cn::Zebra).size(), Creatures(cn::Zebra, questWorld).size() + 5);
}

// Quest credits: the first of the three shown objectives whose kind matches. At the start the
// slots show chickens, people and rabbits.
struct QuestCase {
  std::string_view creature;
  // Index into the manager's Enemies list, from which the test makes its own copy of the creature.
  int templateIndex;
  bool burnt;
  int slot;  // 0 when no slot is credited
};
// Rabbits appear twice to cover both the mouth and the flame. The duck and zebra rows match none
// of the starting objectives, so no slot may move.
constexpr QuestCase kQuestCredits[] = {
    {cn::Chicken, 0, false, 1}, {cn::Character1, 14, false, 2}, {cn::Character3, 19, false, 2},
    {cn::Rabbit, 13, false, 3}, {cn::Rabbit, 13, true, 3},      {cn::duck, 2, false, 0},
    {cn::Zebra, 21, false, 0},
};

TEST_F(QuestPlay, CreditsReachTheFirstMatchingSlot) {
  for (const QuestCase& c : kQuestCredits) {
    SCOPED_TRACE(std::string(c.creature) + (c.burnt ? " burnt" : " caught"));
    // Each case starts from an empty store and a new load, so credits from the case before cannot
    // show up in the slots.
    FreshStore();
    Load(kQuest);
    Run(3);
    Quest* slots[] = {Shown(gm->QuestObjectiveStore1), Shown(gm->QuestObjectiveStore2),
                      Shown(gm->QuestObjectiveStore3)};
    Object* original = gm->Enemies[static_cast<size_t>(c.templateIndex)].Get();
    Object* creature = world().Instantiate(*original, {80, 0, 80}, Quat::Identity());
    auto* ec = creature->GetComponent<EnemyController>();
    // Gives the new copy a few frames to start up before it is burnt or fed.
    Run(0.1);
    if (c.burnt) {
      Object& fire = gm->FireBttn->GameObject();
      world().GetSystem<UiSystem>().PointerDown(CentreOf(fire), 5);
      // The flame must be burning before the creature is put 6 m ahead, or part of the half second
      // allowed for the kill would go on waiting for it.
      ASSERT_TRUE(RunUntil([&] { return Player()->FireParticle->IsPlaying(); }, 1));
      creature->SetPosition(Croc()->Position() + Croc()->Forward() * 6.0f);
      ASSERT_TRUE(RunUntil([&] { return !ec->isalive; }, 0.5));
      world().GetSystem<UiSystem>().PointerUp(CentreOf(fire), 5);
    } else {
      ASSERT_TRUE(Feed(*creature));
    }
    // Slots are numbered from 1 in the table. For slot 2 the expected targets are 0, 1, 0; for
    // slot 0 all three stay at 0.
    for (int s = 0; s < 3; ++s)
      EXPECT_EQ(slots[s]->Target, s + 1 == c.slot ? 1 : 0) << "slot " << s + 1;
  }
}

TEST_F(QuestPlay, AFreshInstallStartsAtCrocodileLevelOneWithoutAWarningOrAClockPromised) {
  FreshStore();
  // Created before Load so that warnings logged while the scene starts are captured too.
  test::LogCapture log;
  Load(kQuest, 0, true);
  Run(3);
  EXPECT_EQ(gm->CrocLevlTxt->text, "1");
  EXPECT_EQ(gm->TargetLevelProgressTxt->text, std::to_string(Prefs::GetInt(keys::TargetLevlTxt)));
  EXPECT_GT(Prefs::GetInt(keys::TargetLevlTxt), 0);
  ASSERT_TRUE(gm->TutorialStart[1]->ActiveInHierarchy()) << "a first play shows the tutorial";
  const std::string& words = gm->TutorialStart[1]->Find("Body")->GetComponent<Text>()->text;
  EXPECT_EQ(words.find("timer"), std::string::npos) << "Quest has no clock: " << words;
  EXPECT_NE(words.find("No clock"), std::string::npos) << words;
  for (const std::string& w : log.Warnings())
    EXPECT_EQ(w.find("level target"), std::string::npos) << w;
}

TEST_F(QuestPlay, CrocodileLevelsUpWithDoubledTargetAndStoresIt) {
  // Leaves the crocodile one chicken short: 250 plus the 50 it pays is 300, and the doubled target
  // stored afterwards is 600. The points then start again from 0.
  Prefs::SetInt(keys::CurrentLevlTxt, 250);
  Load(kQuest);
  Run(3);
  EXPECT_EQ(gm->CrocLevlTxt->text, "1");
  std::vector<EnemyController*> chickens = Creatures(cn::Chicken);
  ASSERT_FALSE(chickens.empty());
  ASSERT_TRUE(Feed(chickens.front()->GameObject()));
  EXPECT_EQ(gm->PointTxt->text, "+50");
  Run(1.2);
  EXPECT_EQ(Prefs::GetInt(keys::CrocLvlStore), 2);
  EXPECT_EQ(Prefs::GetInt(keys::CurrentLevlTxt), 0);
  EXPECT_EQ(Prefs::GetInt(keys::TargetLevlTxt), 600);
  ASSERT_TRUE(RunUntil([&] { return gm->LevelupContainer->ActiveSelf(); }, 4));
  EXPECT_EQ(gm->CrocLevlNumberTxt->text, "2");
  Tap(*gm->LevelupContainer->Find("Continue"));
  EXPECT_FALSE(gm->LevelupContainer->ActiveSelf()) << "the panel's button closes it";
}

TEST_F(QuestPlay, ChestPaysOnceAndDisappears) {
  Load(kQuest);
  Run(3);
  Object* chest = world().FindWithTag(tags::chest);
  ASSERT_NE(chest, nullptr);
  Croc()->SetPosition(chest->Position());
  ASSERT_TRUE(RunUntil([&] { return Prefs::GetInt(keys::Questcash) == 100; }, 0.5));
  EXPECT_TRUE(chest->Child(0)->GetComponent<ParticleSystem>()->IsPlaying());
  // The crocodile stays on the chest until it vanishes, so a second payment during that time would
  // lift the cash above 100.
  ASSERT_TRUE(RunUntil([&] { return !chest->ActiveSelf(); }, 2));
  EXPECT_EQ(Prefs::GetInt(keys::Questcash), 100);
}

TEST_F(QuestPlay, SkinPadOffersItsSkinForTheRewardedAd) {
  Load(kQuest);
  Run(3);
  Object* pad = world().FindWithTag(tags::skinchanger);
  ASSERT_NE(pad, nullptr);
  Croc()->SetPosition(pad->Position());
  ASSERT_TRUE(RunUntil([&] { return gm->RewardBttn->ActiveSelf(); }, 0.5));
  // Called directly, so no ad has to play. The pad must still be under the crocodile, since the
  // offer goes away once it moves off.
  gm->skinChnged();  // what the ad manager calls once the ad was watched
  EXPECT_EQ(gm->BodyMatt->mainTexture, pad->GetComponent<materialChangerscpt>()->Bodytexture);
  EXPECT_EQ(gm->EyeMatt->mainTexture, pad->GetComponent<materialChangerscpt>()->Eyetexture);
  Croc()->SetPosition(pad->Position() + Vec3{12, 0, 0});
  ASSERT_TRUE(RunUntil([&] { return !gm->RewardBttn->ActiveSelf(); }, 0.5));
}

}  // namespace
}  // namespace dc

// What the play interface is handed beside the world: gains at their spot, the targets of the
// level or objective, and which beasts are in the current fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Creatures.h"
#include "core/Crediting.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/scene/World.h"
#include "play/PlayCues.h"
#include "play/Quest.h"
#include "scene_play_fixture.h"

namespace dc {
namespace {

namespace cn = creature_names;
using test::ScenePlay;

// Tests what PlayCues reports at two levels. The scene tests load a real level or Quest, feed the
// crocodile and compare the collected targets and the gain list with the creatures and the
// crediting table. The fight tests need no scene: one steps a bare World and asks PlayCues about a
// hurt beast, the other calls the distance and time rule directly with plain numbers. In the scene
// tests the cues are looked up after Load, since the search goes through the world then in play.
constexpr int kQuest = 0;
constexpr int kCareer = 2;

using PlayCuesPlay = ScenePlay;

// A world without PlayCues gives an empty list, not a failure, so a caller that relies on the
// count must assert that the cues exist.
std::vector<Object*> Targets(World& w) {
  std::vector<Object*> out;
  if (const PlayCues* cues = w.FindFirst<PlayCues>()) cues->CollectTargets(out);
  return out;
}

TEST_F(PlayCuesPlay, CareerTargetsAreTheLevelsPreyAndACatchRisesAsOneMore) {
  Load(kCareer, 0);  // five chickens at the farm
  PlayLevel();
  const PlayCues* cues = world().FindFirst<PlayCues>();
  ASSERT_NE(cues, nullptr);
  std::vector<Object*> targets = Targets(world());
  // Limited to creatures under the level's object. Equal counts here, plus the name check on each
  // target below, rule out both a missed chicken and a stray creature.
  std::vector<EnemyController*> chickens = Creatures(cn::Chicken, &Level()->GameObject());
  ASSERT_FALSE(chickens.empty());
  EXPECT_EQ(targets.size(), chickens.size()) << "the level's chickens and nothing else";
  for (Object* t : targets) EXPECT_EQ(t->GetComponent<EnemyController>()->EnemyName, cn::Chicken);

  Object& caught = chickens.front()->GameObject();
  ASSERT_TRUE(Feed(caught));
  ASSERT_FALSE(cues->Gains().empty());
  const PlayCues::GainCue& g = cues->Gains().back();
  EXPECT_EQ(g.kind, GainKind::Progress);
  EXPECT_EQ(g.amount, 1);
  EXPECT_LT((g.where - Croc()->Position()).Length(), 6.0f) << "at the jaws, where it was caught";
  // The first list is a snapshot from before the catch, so it is collected again. The comparison
  // is by address alone and never reads the caught object.
  targets = Targets(world());
  EXPECT_EQ(std::count(targets.begin(), targets.end(), &caught), 0) << "a caught one is no target";
  Run(2);
  EXPECT_TRUE(cues->Gains().empty()) << "gains fade";
}

TEST_F(PlayCuesPlay, QuestTargetsFollowTheOpenObjectivesAndACatchPaysPointsAndProgress) {
  FreshStore();
  Load(kQuest);
  Run(3);
  std::vector<QuestEnemy> open;
  // A slot may be empty or hold an object without a Quest; those are skipped, so the list has just
  // the kinds that can be credited now.
  for (const Ref<Object>* slot :
       {&gm->QuestObjectiveStore1, &gm->QuestObjectiveStore2, &gm->QuestObjectiveStore3})
    if (const Quest* q = slot->Get() ? slot->Get()->GetComponent<Quest>() : nullptr)
      open.push_back(q->enemyType);
  ASSERT_FALSE(open.empty());
  for (Object* t : Targets(world())) {
    const auto* ec = t->GetComponent<EnemyController>();
    ASSERT_NE(ec, nullptr) << t->Name();
    const CreditRow* row = crediting::Row(ec->EnemyName);
    // Two ways to count: the creature's credit row names an open kind, or it is tagged Enemy while
    // some open objective is of a beast kind. The row can be null, so it is tested before use.
    const bool counts = std::any_of(open.begin(), open.end(), [&](QuestEnemy k) {
      return (row && row->quest == k) || (t->CompareTag("Enemy") && crediting::IsBeastKind(k));
    });
    EXPECT_TRUE(counts) << ec->EnemyName << " counts for no open objective";
  }

  std::vector<EnemyController*> chickens = Creatures(cn::Chicken);
  ASSERT_FALSE(chickens.empty());
  const PlayCues* cues = world().FindFirst<PlayCues>();
  ASSERT_TRUE(Feed(chickens.front()->GameObject()));
  bool points = false, progress = false;
  for (const PlayCues::GainCue& g : cues->Gains()) {
    // One catch leaves several gains, so the flags gather over the whole list and no order among
    // them is assumed.
    points |= g.kind == GainKind::Points &&
              g.amount == crediting::Points(*crediting::Row(cn::Chicken), TakenBy::Mouth);
    progress |= g.kind == GainKind::Progress && g.amount == 1;
  }
  EXPECT_TRUE(points) << "the level points a chicken pays";
  EXPECT_TRUE(progress) << "one more toward the chicken objective";
}

TEST(PlayCuesFight, AHurtBeastLeavesTheFightWhenFarAndLeftAlone) {
  World w;
  Object* croc = w.CreateObject("Croc");
  auto* cues = w.CreateObject("Canvas")->AddComponent<PlayCues>();
  cues->player = croc;
  Object* beast = w.CreateObject("Wolf");
  auto* health = beast->AddComponent<DamageReceiver>();
  health->SetMaxHealth(100);
  health->FillHealth();
  beast->SetPosition({30, 0, 0});
  w.Step(1 / 60.0);
  EXPECT_FALSE(cues->InFight(*health)) << "unhurt";
  health->ReceiveDamage(30);
  // Twelve steps are 0.2 s, so the wound is still recent; the 300 steps that follow add 5 s at the
  // same 30 m.
  for (int i = 0; i < 12; ++i) w.Step(1 / 60.0);
  EXPECT_TRUE(cues->InFight(*health)) << "just hurt, though 30 m away";
  for (int i = 0; i < 5 * 60; ++i) w.Step(1 / 60.0);
  EXPECT_FALSE(cues->InFight(*health)) << "hurt long ago and far away";
  // No step runs between the move and the question, so the answer must come from the position at
  // the time of the call.
  beast->SetPosition({6, 0, 0});
  EXPECT_TRUE(cues->InFight(*health)) << "hurt and beside the crocodile";
  EXPECT_FALSE(cues->InFight(*croc->AddComponent<DamageReceiver>())) << "never the crocodile";
}

TEST(PlayCuesFight, ABeastIsInTheFightWhenHurtAndNearOrHurtLately) {
  // Share is the health left as a fraction: 1 is unhurt and 0 is dead, and neither is fighting,
  // however near or recent.
  struct Case {
    float distance;
    double sinceHurt;
    float share;
    bool fighting;
  };
  const Case cases[] = {
      {5, 100, 0.6f, true},     // hurt and beside the crocodile
      {40, 1, 0.6f, true},      // hurt a moment ago, fled far
      {40, 100, 0.6f, false},   // hurt long ago, far away: not this fight
      {5, 0, 1.0f, false},      // unhurt
      {5, 0, 0.0f, false},      // dead
      {14, 100, 0.5f, true},    // at the reach
      {14.5f, 4.5, 0.5f, false},
  };
  // The last arguments are a reach of 14 m and a memory of 4 s. At 40 m and 1 s the time alone
  // keeps the beast in; at 14.5 m and 4.5 s both limits are passed and it is out.
  for (const Case& c : cases)
    EXPECT_EQ(play_cues::IsFighting(c.distance, c.sinceHurt, c.share, 14, 4), c.fighting)
        << c.distance << " m, " << c.sinceHurt << " s, share " << c.share;
}

}  // namespace
}  // namespace dc

/*
 * Checks what a bite does to a creature: the loss of health, death, the carcass being eaten, and
 * who gets credit for the kill. A call to OnHurt stands for one bite, made after a first frame has
 * let the creature start. CreditStage extends the common Stage with a level, quest slots and a
 * points caption, which the tests read to see where the credit went. Some effects hold as soon as
 * OnHurt returns, others a frame later or only after about two seconds of eating, so the waits
 * between the checks are part of what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/Keys.h"
#include "creatures/EnemyController.h"
#include "creatures/enemy_fixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "play/LevelManager.h"
#include "play/Quest.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

using enemy_test::Advance;
using enemy_test::Frames;
using enemy_test::Stage;
using Mode = EnemyController::ModeType;

// The stage plus a Career level, three quest slots and the points caption. The level's and the
// slots' own hooks stay off: only the creature's credit is watched.
struct CreditStage : Stage {
  LevelManager* level = nullptr;
  std::vector<Quest*> slots;
  Text* points = nullptr;

  // Takes up to three kinds, one for each quest store of the GameManager. The targets of 99 kills
  // for the level and 5 for a slot are out of reach of a single kill, so a test does not complete
  // them by accident.
  explicit CreditStage(std::vector<QuestEnemy> slotKinds = {QuestEnemy::Chicken, QuestEnemy::duck,
                                                            QuestEnemy::zebra}) {
    // Components wake when this scope ends. By then the level and the quests are already disabled,
    // so their own hooks do not run.
    World::BuildScope build(world);
    Object* levelRoot = world.CreateObject("Level");
    level = levelRoot->AddComponent<LevelManager>();
    level->SetEnabled(false);
    level->LevelCareerTarget = 99;
    gm->CurrentLvlMnger = level;
    Ref<Object>* stores[] = {&gm->QuestObjectiveStore1, &gm->QuestObjectiveStore2,
                             &gm->QuestObjectiveStore3};
    for (size_t i = 0; i < slotKinds.size(); ++i) {
      Object* entry = world.CreateObject("Objective" + std::to_string(i + 1));
      Quest* q = entry->AddComponent<Quest>();
      q->SetEnabled(false);
      q->enemyType = slotKinds[i];
      q->TotalTarget = 5;
      slots.push_back(q);
      *stores[i] = entry;
    }
    Object* caption = world.CreateObject("PointTxt");
    points = caption->AddComponent<Text>();
    // Starts hidden, so that seeing it active proves points were given.
    caption->SetActive(false);
    gm->PointTxt = points;
    gm->TargetLevelProgress = 100000;
    Prefs::SetInt(keys::TargetLevlTxt, 100000);  // no level-up in the middle of a kill
    // Far from the beasts at z = 2, so no alarm mixes with the kill.
    croc->SetPosition({0, 0, 100});
  }

  // The default health of 0.2 equals one bite, so a single OnHurt kills.
  EnemyController* AddBeast(const std::string& name, Mode mode, float fullHealth = 0.2f) {
    return AddCreature(name, {0, 0, 2}, [&](EnemyController& e) {
      e.modetype = mode;
      e.FullHealth = fullHealth;
    });
  }
};

TEST(EnemyDamage, BitesToDeathFollowSinglePrecisionHealth) {
  // Health of exactly zero is death, as 0.2 gone in one bite shows. 0.5 goes to 0.3, 0.1 and below
  // zero in three bites. 0.6 would be used up by three in exact arithmetic but takes four, because
  // a remainder above zero is left in float.
  struct Case {
    float fullHealth;
    int bites;
  };
  // Each bite takes 0.2 off a float; 1.0 keeps a tiny remainder after five bites.
  for (Case c : {Case{1.0f, 6}, Case{0.5f, 3}, Case{2.0f, 10}, Case{0.6f, 4}, Case{0.8f, 5},
                 Case{1.2f, 7}, Case{0.2f, 1}}) {
    SCOPED_TRACE(c.fullHealth);
    Stage s;
    EnemyController* gorilla = s.AddCreature("Gorilla", {0, 0, 2}, [&](EnemyController& e) {
      e.modetype = Mode::Destruction;
      e.FullHealth = c.fullHealth;
    });
    Frames(s.world, 1);
    int bites = 0;
    // The limit of 50 ends the loop if the creature does not die, so the count fails instead of
    // the test hanging.
    while (gorilla->isalive && bites < 50) {
      s.crocHealth->SetEnabled(true);  // the crocodile's bite ends between bites
      gorilla->OnHurt();
      ++bites;
      if (gorilla->isalive) {
        EXPECT_FALSE(s.crocHealth->Enabled()) << "no damage mid-bite";
      }
    }
    EXPECT_EQ(bites, c.bites);
  }
}

TEST(EnemyDamage, ABiteOnACarcassOnlyGivesTheCrocodileItsDamageBack) {
  CreditStage s;
  EnemyController* dog = s.AddBeast("dog", Mode::Career);
  Frames(s.world, 1);
  dog->OnHurt();
  ASSERT_FALSE(dog->isalive);
  EXPECT_EQ(s.level->currentCareerTarget, 1);
  // The killing bite still switches the crocodile's damage off; it is the next one, on the
  // carcass, that switches it on again.
  EXPECT_FALSE(s.crocHealth->Enabled());
  dog->OnHurt();
  EXPECT_TRUE(s.crocHealth->Enabled());
  EXPECT_EQ(s.level->currentCareerTarget, 1) << "no second death";
}

TEST(EnemyDamage, NormalizedHealthIsHealthOverFullAndZeroWithoutFullHealth) {
  Stage s;
  EnemyController* wolf = s.AddCreature("Wolf", {0, 0, 2}, [](EnemyController& e) {
    e.FullHealth = 2;
    e.modetype = Mode::Destruction;
  });
  EnemyController* unset = s.AddCreature("Wolf", {0, 0, 3});
  Frames(s.world, 1);
  // One bite leaves 1.8 of 2, which is 0.9.
  wolf->OnHurt();
  EXPECT_FLOAT_EQ(wolf->NormalizedHealth(), 0.9f);
  EXPECT_EQ(unset->NormalizedHealth(), 0.0f) << "no division by a zero full health";
}

TEST(EnemyDeath, TheCarcassIsEatenOverTwoSecondsThenTheCrocodileIsFree) {
  CreditStage s;
  CreatureMode* bite = s.crocBody->AddMode(4);
  // Longer than the meal, so the move being over at about 2.1 s comes from the kill and not from
  // the clip running out.
  bite->clipLength = 10;
  EnemyController* gorilla = s.AddBeast("Gorilla", Mode::Career);
  Object& body = gorilla->GameObject();
  auto* rigid = body.AddComponent<Rigidbody>();
  rigid->isKinematic = true;
  rigid->constraints = RigidbodyConstraints::FreezeAll;
  Object* carcass = s.sed->ColideObject[5].Get();
  Frames(s.world, 1);
  s.crocBody->ActivateMode(4);

  gorilla->OnHurt();
  EXPECT_TRUE(s.pc->IsOneRun);
  EXPECT_FALSE(s.mouthBox->Enabled()) << "no catching while eating";
  EXPECT_EQ(Stage::AnimState(*gorilla), 4);
  EXPECT_FALSE(Stage::Jaws(*gorilla)->ActiveSelf());

  // The effects below are read a frame after the bite; those above hold as soon as OnHurt returns.
  Frames(s.world, 1);
  EXPECT_FALSE(body.Child(0)->ActiveSelf());
  EXPECT_FALSE(body.Child(1)->ActiveSelf());
  EXPECT_TRUE(body.GetComponent<MinimapMarker>()->IsHidden());
  EXPECT_TRUE(s.blood->IsPlaying());
  EXPECT_TRUE(carcass->ActiveSelf());
  EXPECT_FALSE(body.GetComponent<Animator>()->Enabled());
  EXPECT_EQ(s.crocAnim->GetInteger("Mode"), 4002);
  // The status follows the mode number after a short delay instead of changing along with it.
  EXPECT_NE(s.crocAnim->GetInteger("ModeStatus"), -1);
  Advance(s.world, 0.1);
  EXPECT_EQ(s.crocAnim->GetInteger("ModeStatus"), -1);

  Advance(s.world, 2.0);
  EXPECT_FALSE(s.crocBody->IsModeActive()) << "the crocodile's move is cleared";
  EXPECT_EQ(s.crocBody->ModeStatus(), 0);
  EXPECT_TRUE(s.pc->IsOneRun);
  EXPECT_TRUE(body.ActiveSelf());

  // The last checks were made 2.125 s after the bite, with the move cleared but the crocodile
  // still held. This wait goes on to 2.234 s, so the two together pin down the order: first the
  // move ends, then carcass, blood and hold go.
  Advance(s.world, 0.1);
  EXPECT_FALSE(carcass->ActiveSelf());
  EXPECT_FALSE(s.blood->IsPlaying());
  EXPECT_FALSE(gorilla->Enabled());
  EXPECT_EQ(rigid->constraints, RigidbodyConstraints::None) << "a disabled creature's body is free";
  EXPECT_FALSE(s.pc->IsOneRun);
  EXPECT_TRUE(s.mouthBox->Enabled());
  EXPECT_FALSE(body.ActiveSelf());
  EXPECT_TRUE(Stage::Jaws(*gorilla)->ActiveSelf()) << "ready if the object is shown again";
}

// The pixel is the same whatever the name, so the tests tell textures apart by pointer and not by
// content.
std::shared_ptr<Texture> Pixel(const char* name) {
  const uint8_t rgba[4] = {1, 2, 3, 255};
  return Texture::FromRGBA(1, 1, rgba, name);
}

// Who is credited for a kill: the creature's own mode decides, not the level's kind.
struct CreditCase {
  const char* what;
  const char* name;
  Mode mode;
  EnemyCheck levelKind;
  std::vector<QuestEnemy> slots;
  int careerDelta;
  int creditedSlot;  // -1: none
  int points;
  int carcassProp;  // index into ColideObject, -1: none
};

void PrintTo(const CreditCase& c, std::ostream* os) { *os << c.what; }

class EnemyKillCredit : public testing::TestWithParam<CreditCase> {};

TEST_P(EnemyKillCredit, CreditsByNameModeAndLevelKind) {
  const CreditCase& c = GetParam();
  CreditStage s(c.slots);
  s.level->enemychck = c.levelKind;
  EnemyController* beast = s.AddBeast(c.name, c.mode);
  Frames(s.world, 1);

  beast->OnHurt();
  EXPECT_EQ(s.level->currentCareerTarget, c.careerDelta);
  EXPECT_EQ(s.level->currentCareerTarget1, 0);
  // A creditedSlot of -1 matches no index, so then no slot may move. Otherwise the loop also shows
  // that one kill does not count in a second slot.
  for (int i = 0; i < static_cast<int>(s.slots.size()); ++i)
    EXPECT_EQ(s.slots[i]->Target, i == c.creditedSlot ? 1 : 0) << "slot " << i + 1;
  EXPECT_EQ(s.gm->CurrentLevelProgress, c.points);
  EXPECT_EQ(s.points->GameObject().ActiveSelf(), c.points > 0);
  if (c.points > 0) {
    EXPECT_EQ(s.points->text, "+200");
  }

  // The carcass prop appears a frame after the bite.
  Frames(s.world, 1);
  for (int i = 4; i <= 7; ++i)
    EXPECT_EQ(s.sed->ColideObject[i]->ActiveSelf(), i == c.carcassProp) << "prop " << i;
  Advance(s.world, 1.2);
  EXPECT_FALSE(s.points->GameObject().ActiveSelf()) << "the caption goes after a second";
}

// Career kills raise the level's count but give no points, and the gorilla counts the same in a
// chicken level. A quest kill gives 200 points and goes to the first slot that fits a large beast,
// not to the one of its own kind: the wolf is credited in slot 0, which asks for a gorilla,
// although slot 1 asks for a wolf. The dog finds no such slot and still earns the points.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyKillCredit,
    testing::Values(CreditCase{"career_gorilla_in_gorilla_level",
                               "Gorilla",
                               Mode::Career,
                               EnemyCheck::Gorilla,
                               {QuestEnemy::Gorilla, QuestEnemy::Wolf, QuestEnemy::Dog},
                               1,
                               -1,
                               0,
                               5},
                    CreditCase{"career_gorilla_in_chicken_level",
                               "Gorilla",
                               Mode::Career,
                               EnemyCheck::Chicken,
                               {QuestEnemy::Gorilla, QuestEnemy::Wolf, QuestEnemy::Dog},
                               1,
                               -1,
                               0,
                               5},
                    CreditCase{"career_dog_in_dog_level",
                               "dog",
                               Mode::Career,
                               EnemyCheck::Dog,
                               {QuestEnemy::Chicken, QuestEnemy::duck, QuestEnemy::zebra},
                               1,
                               -1,
                               0,
                               4},
                    CreditCase{"career_zebra_no_carcass_prop",
                               "Zebra",
                               Mode::Career,
                               EnemyCheck::zebra,
                               {QuestEnemy::Chicken, QuestEnemy::duck, QuestEnemy::zebra},
                               1,
                               -1,
                               0,
                               -1},
                    CreditCase{"quest_wolf_takes_first_large_slot",
                               "Wolf",
                               Mode::QuestMode,
                               EnemyCheck::Wolf,
                               {QuestEnemy::Gorilla, QuestEnemy::Wolf, QuestEnemy::Dog},
                               0,
                               0,
                               200,
                               6},
                    CreditCase{"quest_crocodile_in_third_slot",
                               "EnemyCrocodile",
                               Mode::QuestMode,
                               EnemyCheck::None,
                               {QuestEnemy::Chicken, QuestEnemy::duck, QuestEnemy::Crcodile},
                               0,
                               2,
                               200,
                               7},
                    CreditCase{"quest_dog_no_large_slot_still_points",
                               "dog",
                               Mode::QuestMode,
                               EnemyCheck::Dog,
                               {QuestEnemy::Chicken, QuestEnemy::Human, QuestEnemy::zebra},
                               0,
                               -1,
                               200,
                               4},
                    CreditCase{"destruction_credits_nothing",
                               "Gorilla",
                               Mode::Destruction,
                               EnemyCheck::Gorilla,
                               {QuestEnemy::Gorilla, QuestEnemy::Wolf, QuestEnemy::Dog},
                               0,
                               -1,
                               0,
                               5}),
    [](const testing::TestParamInfo<CreditCase>& info) { return std::string(info.param.what); });

TEST(EnemyDeath, CareerKillRetexturesTheLevelEnemyWhenItsTextureExists) {
  struct Case {
    // Counts from 1 into EnemyTexture, which has two entries here: 1 picks the first and 2 the
    // second. 3 points past the end, so the texture stays and a warning is logged, while 0 and 4
    // change nothing and log nothing.
    int enemyCrocCheck;
    int expectedTexture;  // -1: unchanged
    bool warns;
  };
  for (Case c : {Case{1, 0, false}, Case{2, 1, false}, Case{3, -1, true}, Case{0, -1, false},
                 Case{4, -1, false}}) {
    SCOPED_TRACE(c.enemyCrocCheck);
    CreditStage s;
    auto original = Pixel("original");
    s.level->EnemyMatt = std::make_shared<Material>("enemy");
    s.level->EnemyMatt->mainTexture = original;
    s.level->EnemyTexture = {Pixel("first"), Pixel("second")};
    EnemyController* croc = s.AddBeast("EnemyCrocodile", Mode::Career);
    croc->EnemyCrocCheck = c.enemyCrocCheck;
    Frames(s.world, 1);
    test::LogCapture log;
    croc->OnHurt();
    EXPECT_EQ(s.level->EnemyMatt->mainTexture,
              c.expectedTexture < 0 ? original : s.level->EnemyTexture[c.expectedTexture]);
    EXPECT_EQ(log.Contains("EnemyCrocCheck"), c.warns);
  }
}

TEST(EnemyDeath, QuestCrocodileKillPutsItsOwnTextureOnItsMaterial) {
  CreditStage s;
  EnemyController* croc = s.AddBeast("EnemyCrocodile", Mode::QuestMode);
  croc->EnemyMaterial = std::make_shared<Material>("enemy croc");
  croc->EnemyTxture = Pixel("quest kill");
  Frames(s.world, 1);
  croc->OnHurt();
  // The texture is read after a frame here, unlike the level's enemy texture in the test above,
  // which has changed once OnHurt returns.
  Frames(s.world, 1);
  EXPECT_EQ(croc->EnemyMaterial->mainTexture, croc->EnemyTxture);
}

TEST(EnemyDeath, SecondEnemyArmsOnceAfterTheFirstCarcassInCareer) {
  for (int storedMode : {2, 0}) {
    SCOPED_TRACE(storedMode);
    CreditStage s;
    // Both beasts are in Career mode, so the stored mode alone makes the difference: with 2 the
    // second beast's jaws are switched on and TwoEnemies is cleared, with 0 neither happens.
    Prefs::SetInt(keys::CurrentMode, storedMode);
    s.level->TwoEnemies = true;
    EnemyController* first = s.AddBeast("Gorilla", Mode::Career);
    EnemyController* second = s.AddBeast("dog", Mode::Career, 1.0f);
    s.level->SecondEnemy = &second->GameObject();
    Frames(s.world, 1);
    first->OnHurt();
    Advance(s.world, 2.1);
    EXPECT_TRUE(s.level->TwoEnemies) << "not before the carcass is eaten";
    EXPECT_FALSE(Stage::Jaws(*second)->ActiveSelf());
    Advance(s.world, 0.2);
    EXPECT_EQ(s.level->TwoEnemies, storedMode == 0);
    EXPECT_EQ(Stage::Jaws(*second)->ActiveSelf(), storedMode != 0);
  }
}

TEST(EnemyDeath, ADeadBeastNoLongerNoticesOrAttacks) {
  CreditStage s;
  EnemyController* wolf = s.AddCreature("Wolf", {0, 0, 2}, [](EnemyController& e) {
    e.animalBehavior = EnemyController::AnimalType::aggressive;
    e.modetype = Mode::Career;
    e.FullHealth = 0.2f;
  });
  s.croc->SetPosition({0, 0, 40});
  Frames(s.world, 1);
  wolf->OnHurt();
  ASSERT_FALSE(wolf->isalive);
  // Two units from the wolf, which would alarm a living one. The 2.1 s that follow still end
  // before the carcass is hidden, so the object is active throughout.
  s.croc->SetPosition({0, 0, 0});
  Advance(s.world, 2.1);  // alert checks run meanwhile
  EXPECT_FALSE(wolf->AlertTriggered);
  // Called directly, so that the refusal is shown to lie in these methods and not just in the
  // missing alarm.
  wolf->Attack();
  wolf->CheckForAttack();
  EXPECT_FALSE(wolf->isAttacking);
  EXPECT_FALSE(Stage::Jaws(*wolf)->ActiveSelf());
}

TEST(EnemyDeath, ReenablingACarcassRevivesItOnlyWhenItHasAnAgent) {
  CreditStage s;
  s.Ground();
  auto setup = [](bool walks) {
    return [walks](EnemyController& e) {
      e.modetype = Mode::Destruction;
      // Two bites of 0.2 bring this to zero, hence the two calls below.
      e.FullHealth = 0.4f;
      if (walks) Stage::Walks(e, 3, 0.5f);
    };
  };
  EnemyController* walker = s.AddCreature("Wolf", {0, 0, 2}, setup(true));
  EnemyController* statue = s.AddCreature("Wolf", {0, 0, 6}, setup(false));
  Frames(s.world, 1);
  for (EnemyController* e : {walker, statue}) {
    e->OnHurt();
    e->OnHurt();
    ASSERT_FALSE(e->isalive);
  }
  Advance(s.world, 2.3);
  for (EnemyController* e : {walker, statue}) {
    ASSERT_FALSE(e->GameObject().ActiveSelf());
    // Death has switched off both the object and the component, so both must be turned on again.
    e->GameObject().SetActive(true);
    e->SetEnabled(true);
    // Health is refilled for both, but that alone does not bring a creature back: the statue,
    // which has no agent, stays dead at full health.
    EXPECT_FLOAT_EQ(e->health, 0.4f);
  }
  EXPECT_TRUE(walker->isalive);
  EXPECT_FALSE(statue->isalive);
}

}  // namespace
}  // namespace dc

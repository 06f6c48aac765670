// The "CareerAndQuestMode" scene loaded by name, headless: what its components index is
// there, both modes load and run without a flood of warnings.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/CreatureCatalogue.h"
#include "core/Creatures.h"
#include "core/Keys.h"
#include "core/Scenes.h"
#include "core/Tags.h"
#include "creatures/AttackRadius.h"
#include "creatures/EnemyController.h"
#include "creatures/SmallEnemyDetector.h"
#include "creatures/enemyfiredetector.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PathFollower.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/OrbitFollowCamera.h"
#include "engine/creature/CreatureController.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/creature/StatModifier.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/Platform.h"
#include "engine/services/Prefs.h"
#include "engine/services/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "play/GameManager.h"
#include "play/LevelManager.h"
#include "play/PlayerController.h"
#include "play/Quest.h"
#include "scenes/CareerAndQuestMode.h"
#include "scenes/GameScenes.h"
#include "scenes/SharedMaterials.h"
#include "support/GameStateTest.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

// Loads the "CareerAndQuestMode" scene without a display and walks the object graph reachable from
// its GameManager, so a slot, child or reference that play code takes by index fails here first.
// Each test makes its own World, and Load writes the preferences, registers the scenes, loads at
// once and hands back the manager, or null if there is none. The first tests inspect the freshly
// built scene without stepping it. One loads the scene twice in the same World to see what
// survives, and the parameterised EveryPlay steps time through Run and counts warnings. The
// preferences live outside the World, so they must be written before the load.
class CareerAndQuestScene : public test::GameStateTest {
 protected:
  // Loads the scene in `mode` (and Career `level`) as a returning player.
  GameManager* Load(World& world, int mode, int level = 0) {
    Prefs::SetInt(keys::CurrentMode, mode);
    Prefs::SetInt(keys::CareerLevelSelct, level);
    Prefs::SetInt(keys::SecondTimeRun, 1);
    RegisterGameScenes(world);
    // EXPECT rather than ASSERT, because an ASSERT returns void and cannot be used in a function
    // that returns a pointer. A failed load is recorded and the function carries on, so callers
    // check the result for null before using it.
    EXPECT_TRUE(world.LoadSceneNow(scene_names::CareerAndQuestMode));
    return world.FindFirst<GameManager>();
  }

  // Steps at a fixed 1/60 s. The frame count is cut down to a whole number: 10 s gives 600 steps,
  // 0.99 s gives 59 (from 59.4), and zero or less gives none.
  static void Run(World& world, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.Step(1.0 / 60.0);
  }
};

// The creature templates at the indices the quest spawns and prey replacements copy.
struct TemplateRow {
  // The slot in GameManager::Enemies. The test looks up by this field, not by the row's position
  // in the table, so rows could be reordered without changing what is checked.
  int index;
  std::string_view name;
  // Selects the parts a template must carry. Free needs a NavMeshAgent and no PathFollower; Run
  // and Swim need the reverse; Jetski is a two-child object whose rider, child 1, has both.
  enum { Free, Run, Swim, Jetski } way;
};
// One name may fill several slots that differ in how the creature moves: Character1 sits at 4
// (Free), 8 (Jetski), 14 (Run) and 17 (Swim). The indices run from 0 to 21 without a gap, so a row
// for slot 22 also needs the size check in the test below raised to 23.
constexpr TemplateRow kTemplates[] = {
    {0, creature_names::Chicken, TemplateRow::Run},
    {1, creature_names::dog, TemplateRow::Free},
    {2, creature_names::duck, TemplateRow::Run},
    {3, creature_names::EnemyCrocodile, TemplateRow::Free},
    {4, creature_names::Character1, TemplateRow::Free},
    {5, creature_names::Character2, TemplateRow::Free},
    {6, creature_names::Character3, TemplateRow::Free},
    {7, creature_names::Gorilla, TemplateRow::Free},
    {8, creature_names::Character1, TemplateRow::Jetski},
    {9, creature_names::Character2, TemplateRow::Jetski},
    {10, creature_names::Character3, TemplateRow::Jetski},
    {11, creature_names::Chicken, TemplateRow::Free},
    {12, creature_names::duck, TemplateRow::Free},
    {13, creature_names::Rabbit, TemplateRow::Run},
    {14, creature_names::Character1, TemplateRow::Run},
    {15, creature_names::Character2, TemplateRow::Run},
    {16, creature_names::Character3, TemplateRow::Run},
    {17, creature_names::Character1, TemplateRow::Swim},
    {18, creature_names::Character2, TemplateRow::Swim},
    {19, creature_names::Character3, TemplateRow::Swim},
    {20, creature_names::Wolf, TemplateRow::Free},
    {21, creature_names::Zebra, TemplateRow::Run},
};

TEST_F(CareerAndQuestScene, CreatureTemplatesSitAtTheirIndices) {
  World world;
  GameManager* gm = Load(world, 0);
  ASSERT_NE(gm, nullptr);
  // Highest index in the table is 21, hence 22 entries. An ASSERT, since indexing past the end of
  // the vector in the loop would be undefined behaviour rather than a test failure.
  ASSERT_GE(gm->Enemies.size(), 22u);
  for (const TemplateRow& row : kTemplates) {
    SCOPED_TRACE("Enemies[" + std::to_string(row.index) + "]");
    Object* t = gm->Enemies[static_cast<size_t>(row.index)].Get();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsTemplate());
    // For most rows the template is the creature itself. The jet-ski branch moves this pointer to
    // the rider, so the controller and mesh checks after the branch serve both shapes.
    Object* creature = t;
    if (row.way == TemplateRow::Jetski) {
      EXPECT_EQ(t->Tag(), tags::Jetski);
      // Exact count, because both children are taken by position: child 0 is the hull with the
      // Rigidbody, child 1 the rider.
      ASSERT_EQ(t->ChildCount(), 2);
      EXPECT_NE(t->Child(0)->GetComponent<Rigidbody>(), nullptr) << "the hull carries a body";
      creature = t->Child(1);
      EXPECT_NE(creature->GetComponent<NavMeshAgent>(), nullptr);
      EXPECT_NE(creature->GetComponent<BoxCollider>(), nullptr);
      EXPECT_NE(creature->GetComponent<PathFollower>(), nullptr);
      EXPECT_NE(creature->GetComponent<Animator>(), nullptr);
    } else {
      EXPECT_NE(creature->GetComponent<BoxCollider>(), nullptr);
      EXPECT_NE(creature->GetComponent<Rigidbody>(), nullptr);
      // Comparing two bools tests presence and absence together. Slot 0 (Run) must have a
      // PathFollower and no NavMeshAgent; slot 1 (Free) must have the agent and no follower. A
      // creature with both, or with neither, fails.
      EXPECT_EQ(creature->GetComponent<PathFollower>() != nullptr, row.way != TemplateRow::Free);
      EXPECT_EQ(creature->GetComponent<NavMeshAgent>() != nullptr, row.way == TemplateRow::Free);
    }
    auto* ec = creature->GetComponent<EnemyController>();
    ASSERT_NE(ec, nullptr);
    EXPECT_EQ(ec->EnemyName, row.name);
    // Narrower than the Run way: slots 0, 2, 13 and 21 also follow a path, yet the flag must be
    // false for them. It is expected on the three characters at 14 to 16 alone.
    EXPECT_EQ(ec->IsRunCharacter, row.index >= 14 && row.index <= 16);
    EXPECT_EQ(ec->IsSwimCharacter, row.way == TemplateRow::Swim);
    EXPECT_GE(creature->ChildCount(), 2) << "children 0 and 1 are the body meshes";
  }
}

// The catalogue's template and carcass slots are where the scene put that kind.
TEST_F(CareerAndQuestScene, CatalogueSlotsHoldTheirKind) {
  World world;
  GameManager* gm = Load(world, 0);
  ASSERT_NE(gm, nullptr);
  // The carcasses hang off the player's mouth detector, so it is reached step by step: current
  // player, its PlayerController, then the detector object. Each step is asserted because the next
  // one dereferences it.
  Object* croc = gm->CurrentPlayer.Get();
  ASSERT_NE(croc, nullptr);
  auto* pc = croc->GetComponent<PlayerController>();
  ASSERT_NE(pc, nullptr);
  ASSERT_TRUE(pc->SmallEnemyDetectorColider);
  auto* sed = pc->SmallEnemyDetectorColider->GetComponent<SmallEnemyDetector>();
  ASSERT_NE(sed, nullptr);
  for (const CreatureRow& row : catalogue::Rows()) {
    SCOPED_TRACE(std::string(row.name));
    // Tested while still signed: cast to size_t, a slot of -1 would turn into a huge number and
    // the failure message would hide the real value.
    ASSERT_GE(row.templateSlot, 0);
    ASSERT_LT(static_cast<size_t>(row.templateSlot), gm->Enemies.size());
    Object* t = gm->Enemies[static_cast<size_t>(row.templateSlot)].Get();
    ASSERT_NE(t, nullptr);
    // Looked up on the template's root, whereas a jet-ski template has its controller on child 1.
    // A catalogue row is therefore expected to point at a plain creature slot.
    auto* ec = t->GetComponent<EnemyController>();
    ASSERT_NE(ec, nullptr);
    EXPECT_EQ(ec->EnemyName, row.name);
    // A negative carcass index means the kind has no carcass object, so its row ends here and the
    // index is never cast to an unsigned type.
    if (row.carcass < 0) continue;
    ASSERT_LT(static_cast<size_t>(row.carcass), sed->ColideObject.size());
    Object* carcass = sed->ColideObject[static_cast<size_t>(row.carcass)].Get();
    ASSERT_NE(carcass, nullptr);
    EXPECT_EQ(carcass->Name(), row.carcassName);
  }
}

TEST_F(CareerAndQuestScene, PathsAndWaypointGroupsAreLargeEnough) {
  World world;
  GameManager* gm = Load(world, 0);
  ASSERT_NE(gm, nullptr);
  // Highest start point each path can be given (a repeated draw moves one past its range).
  const int kHighestStart[] = {70, 75, 60, 60, 30, 15, 24, 23};
  // Nine entries: 0 to 7 are paths with start points, checked against the table above, and 8 is a
  // single spawn point that needs no children.
  ASSERT_GE(gm->AIWaypointPath.size(), 9u);
  for (int i = 0; i < 8; ++i) {
    Object* path = gm->AIWaypointPath[static_cast<size_t>(i)].Get();
    ASSERT_NE(path, nullptr) << i;
    // Strictly greater, because the start is a zero-based child index: path 0 may be asked for
    // child 70, so it needs at least 71 children.
    EXPECT_GT(path->ChildCount(), kHighestStart[i]) << "AIWaypointPath[" << i << "]";
  }
  EXPECT_NE(gm->AIWaypointPath[8].Get(), nullptr) << "the jet-ski spawn point";

  ASSERT_TRUE(gm->AIWayPoints);
  EXPECT_GE(gm->AIWayPoints->ChildCount(), 23);
  ASSERT_TRUE(gm->DangerEnemyAIWaypoint);
  EXPECT_GE(gm->DangerEnemyAIWaypoint->ChildCount(), 5);
  // Both groups go through the same checks, so a point in either must carry the Waypoint tag and a
  // trigger box.
  for (Object* group : {gm->AIWayPoints.Get(), gm->DangerEnemyAIWaypoint.Get()})
    for (Object* point : group->Children()) {
      EXPECT_EQ(point->Tag(), tags::Waypoint) << point->Name();
      auto* box = point->GetComponent<BoxCollider>();
      ASSERT_NE(box, nullptr) << point->Name();
      EXPECT_TRUE(box->isTrigger);
    }
  const std::vector<Object*> water = world.FindAllWithTag(tags::Water);
  // Without this an untagged lake would give an empty list, and the loop below would pass having
  // checked nothing.
  ASSERT_FALSE(water.empty());
  for (Object* w : water) {
    auto* box = w->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
  }
  // Read straight after the load, before any step, so the mesh must come from the load itself and
  // no bake may be left waiting for a later frame.
  EXPECT_TRUE(world.GetSystem<NavMeshSystem>().HasMesh()) << "baked while the scene is built";
  EXPECT_FALSE(world.GetSystem<NavMeshSystem>().BakePending());
}

// Works in two passes: each level is checked on its own while its kind and flags are tallied, then
// the tallies show that the fifteen levels together use every kind and flag. A level edit can pass
// the first part and still fail the second by removing the last user of a flag.
TEST_F(CareerAndQuestScene, FifteenLevelsCoverEveryKindAndFlag) {
  World world;
  GameManager* gm = Load(world, 2);
  ASSERT_NE(gm, nullptr);
  ASSERT_EQ(gm->Careerlevels.size(), 15u);
  std::set<EnemyCheck> kinds;
  int twoEnemies = 0, auto_ = 0, ending = 0, failScene = 0, cameraRotate = 0, twoKinds = 0;
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    Object* root = gm->Careerlevels[static_cast<size_t>(i)].Get();
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->ActiveSelf()) << "every level root starts inactive";
    auto* lm = root->GetComponent<LevelManager>();
    ASSERT_NE(lm, nullptr);
    const career_levels::LevelInfo& row = career_levels::Level(i);
    EXPECT_EQ(row.index, i);
    EXPECT_EQ(row.difficulty, i) << "difficulty rises with the level";
    EXPECT_TRUE(lm->startCutscene);
    EXPECT_TRUE(lm->CurrentPlayerSpwnPos);
    EXPECT_TRUE(lm->confeti);
    EXPECT_FALSE(lm->LevelObjective.empty());
    EXPECT_GT(lm->CurrentTime, 0);
    EXPECT_GT(lm->LevelCareerTarget, 0) << "a met target would end the level before play";
    // Par (the bot's time) uses no more of the clock after the opening than the level allows.
    const float afterOpening = row.timeLimit - career_levels::kOpeningClock;
    // Both sides leave out the opening, which uses clock but is not play. For example, with a 100
    // s limit, a 10 s opening and a share of 0.5, par may be at most 10 + 0.5 * 90 = 55 s. The
    // small term absorbs float rounding.
    EXPECT_LE(row.par - career_levels::kOpeningClock,
              career_levels::ParShare(i) * afterOpening + 1e-3f);
    // Zero-based indices of the checkpoint races. The comparison below works both ways: these
    // levels must have a CheckPoint and the others must not, so moving a race means changing this
    // line too.
    const bool race = i == 2 || i == 7 || i == 11;
    EXPECT_EQ(static_cast<bool>(lm->CheckPoint), race);
    if (race) {
      ASSERT_EQ(lm->CheckPoint->ChildCount(), 6);
      for (int c = 0; c < 6; ++c) {
        Object* gate = lm->CheckPoint->Child(c);
        EXPECT_EQ(gate->Tag(), tags::checkpoint);
        EXPECT_EQ(gate->ActiveSelf(), c == 0) << "one gate shown at a time";
      }
    } else {
      // Race levels do not count towards the kinds. That leaves 12 levels to cover the 11 kinds
      // listed below, so at most one kind can appear twice.
      kinds.insert(lm->enemychck);
    }
    // From here on each flag is paired with the references it relies on: a flag set without its
    // object fails on that level.
    if (lm->TwoEnemies) {
      ++twoEnemies;
      EXPECT_TRUE(lm->SecondEnemy);
    }
    if (lm->EnemyComeAuto) {
      ++auto_;
      EXPECT_TRUE(lm->Enemy);
    }
    if (lm->HasEndingCutScne) {
      ++ending;
      EXPECT_TRUE(lm->endingCutscene);
    }
    // Shares the endingCutscene reference with HasEndingCutScne, so a level with either flag needs
    // it filled in.
    if (lm->IslevelFailed) {
      ++failScene;
      EXPECT_TRUE(lm->endingCutscene);
    }
    cameraRotate += lm->IsCameraRotate;
    if (lm->IsTwoEnemiesEat) {
      ++twoKinds;
      EXPECT_TRUE(lm->ChickenProgressContainer);
      EXPECT_TRUE(lm->DuckProgressContainer);
      EXPECT_GT(lm->LevelCareerTarget1, 0);
    }
  }
  for (EnemyCheck k : {EnemyCheck::Chicken, EnemyCheck::duck, EnemyCheck::zebra, EnemyCheck::Human,
                       EnemyCheck::jetski, EnemyCheck::Gorilla, EnemyCheck::Dog, EnemyCheck::Wolf,
                       EnemyCheck::Crcodile, EnemyCheck::Gorilladog, EnemyCheck::Chickenduck})
    EXPECT_TRUE(kinds.count(k)) << "no level of kind " << static_cast<int>(k);
  // At least one level per flag; otherwise the matching checks inside the loop would never have
  // run.
  EXPECT_GE(twoEnemies, 1);
  EXPECT_GE(auto_, 1);
  EXPECT_GE(ending, 1);
  EXPECT_GE(failScene, 1);
  EXPECT_GE(cameraRotate, 1);
  EXPECT_GE(twoKinds, 1);
}

TEST_F(CareerAndQuestScene, InterfaceHasWhatTheManagerIndexes) {
  World world;
  GameManager* gm = Load(world, 0);
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->FireBttn);
  ASSERT_NE(gm->FireBttn->GameObject().Child(1), nullptr) << "the lock overlay";
  EXPECT_FALSE(gm->FireBttn->GameObject().Child(1)->ActiveSelf());
  ASSERT_TRUE(gm->HealthSystem);
  // Asserted, since the next line calls Child(0) on this object.
  ASSERT_NE(gm->HealthSystem->GameObject().Child(1), nullptr);
  EXPECT_NE(gm->HealthSystem->GameObject().Child(1)->Child(0), nullptr) << "the low-health warning";
  ASSERT_TRUE(gm->CareerModePanels);
  EXPECT_GE(gm->CareerModePanels->ChildCount(), 1);
  EXPECT_GE(gm->TutorialStart.size(), 2u);
  for (const Ref<Object>& t : gm->TutorialStart) EXPECT_TRUE(t);

  // Pointers to the manager's three lists, so they can be looped over by slot without copying.
  // Slot 0 here is QuestObjective1.
  const std::vector<Ref<Object>>* slots[] = {&gm->QuestObjective1, &gm->QuestObjective2,
                                             &gm->QuestObjective3};
  std::vector<std::string> descriptions[3];
  for (int s = 0; s < 3; ++s) {
    ASSERT_EQ(slots[s]->size(), 5u);
    for (const Ref<Object>& entry : *slots[s]) {
      ASSERT_TRUE(entry);
      auto* q = entry->GetComponent<Quest>();
      ASSERT_NE(q, nullptr);
      EXPECT_GT(q->TotalTarget, 0);
      EXPECT_TRUE(q->ClaimButton);
      descriptions[s].push_back(q->Description);
    }
  }
  // Matches the whole text exactly, punctuation included: "Eat 2 Zebra." is listed with its full
  // stop and "Eat 5 Zebra" without one. Rewording a quest in the scene means changing the string
  // here as well.
  auto has = [&](int slot, std::string_view d) {
    const auto& v = descriptions[slot];
    return std::find(v.begin(), v.end(), d) != v.end();
  };
  EXPECT_TRUE(has(0, "Fight With Gorilla"));
  EXPECT_TRUE(has(0, "Eat 2 Zebra."));
  EXPECT_TRUE(has(1, "Fight With Crocodile"));
  EXPECT_TRUE(has(1, "Kill The Dog"));
  EXPECT_TRUE(has(2, "Fight With Wild Wolf"));
  EXPECT_TRUE(has(2, "Eat 5 Zebra"));

  // Every single reference the manager's operations reach.
  const std::pair<const char*, bool> refs[] = {
      {"CurrentPlayer", static_cast<bool>(gm->CurrentPlayer)},
      {"LevelupContainer", static_cast<bool>(gm->LevelupContainer)},
      {"RemainingTarget", static_cast<bool>(gm->RemainingTarget)},
      {"BellIcon", static_cast<bool>(gm->BellIcon)},
      {"ObjectivePanel", static_cast<bool>(gm->ObjectivePanel)},
      {"PausePanel", static_cast<bool>(gm->PausePanel)},
      {"GameCanvas", static_cast<bool>(gm->GameCanvas)},
      {"Minimap", static_cast<bool>(gm->Minimap)},
      {"Fader", static_cast<bool>(gm->Fader)},
      {"SceneCamera", static_cast<bool>(gm->SceneCamera)},
      {"QuestModePanels", static_cast<bool>(gm->QuestModePanels)},
      {"QuestScneAI", static_cast<bool>(gm->QuestScneAI)},
      {"CareerScneAI", static_cast<bool>(gm->CareerScneAI)},
      {"RewardBttn", static_cast<bool>(gm->RewardBttn)},
      {"TaskBttnTutorial", static_cast<bool>(gm->TaskBttnTutorial)},
      {"BodyMatt", gm->BodyMatt != nullptr},
      {"EyeMatt", gm->EyeMatt != nullptr},
      {"LevelupParticle", static_cast<bool>(gm->LevelupParticle)},
      {"AttackBttn", static_cast<bool>(gm->AttackBttn)},
      {"EatSound", gm->EatSound != nullptr},
      {"LvlProgressBar", static_cast<bool>(gm->LvlProgressBar)},
      {"CurrentRemainTargetBar", static_cast<bool>(gm->CurrentRemainTargetBar)},
      {"TargetImage", static_cast<bool>(gm->TargetImage)},
      {"PlayerVCam", static_cast<bool>(gm->PlayerVCam)},
      {"TargetLevelProgressTxt", static_cast<bool>(gm->TargetLevelProgressTxt)},
      {"CurrentLevelProgressTxt", static_cast<bool>(gm->CurrentLevelProgressTxt)},
      {"CrocLevlTxt", static_cast<bool>(gm->CrocLevlTxt)},
      {"ObjectiveCareerTxt", static_cast<bool>(gm->ObjectiveCareerTxt)},
      {"HintTxt", static_cast<bool>(gm->HintTxt)},
      {"CrocLevlNumberTxt", static_cast<bool>(gm->CrocLevlNumberTxt)},
      {"AwesomeTxt", static_cast<bool>(gm->AwesomeTxt)},
      {"CashTxt", static_cast<bool>(gm->CashTxt)},
      {"TotalRemainTargetTxt", static_cast<bool>(gm->TotalRemainTargetTxt)},
      {"CurrentRemainTargetTxt", static_cast<bool>(gm->CurrentRemainTargetTxt)},
      {"TargetDiscription", static_cast<bool>(gm->TargetDiscription)},
      {"PointTxt", static_cast<bool>(gm->PointTxt)},
      {"CurrentTimeTxt", static_cast<bool>(gm->CurrentTimeTxt)},
      {"TotalTargetTxt", static_cast<bool>(gm->TotalTargetTxt)},
      {"CurrentTargetTxt", static_cast<bool>(gm->CurrentTargetTxt)},
      {"QuestObjectClaimTxt", static_cast<bool>(gm->QuestObjectClaimTxt)},
      {"EnvironmentScene", static_cast<bool>(gm->EnvironmentScene)},
      {"SceneLoading", static_cast<bool>(gm->SceneLoading)},
      {"playerSpwanposquest", static_cast<bool>(gm->playerSpwanposquest)},
      {"FirebuttonBlocker", static_cast<bool>(gm->FirebuttonBlocker)},
  };
  // EXPECT keeps going after a failure, so one run names every reference that is unset.
  for (const auto& [name, set] : refs) EXPECT_TRUE(set) << name;
  EXPECT_GT(gm->SpawnCount, 0);
}

TEST_F(CareerAndQuestScene, CrocodileCarriesItsPlayParts) {
  World world;
  GameManager* gm = Load(world, 0);
  ASSERT_NE(gm, nullptr);
  Object* croc = gm->CurrentPlayer.Get();
  ASSERT_NE(croc, nullptr);
  EXPECT_EQ(croc->Tag(), tags::Animal);
  auto* controller = croc->GetComponent<CreatureController>();
  ASSERT_NE(controller, nullptr);
  for (int mode : {1, 3, 4}) EXPECT_NE(controller->FindMode(mode), nullptr) << "mode " << mode;
  EXPECT_TRUE(controller->FindMode(4)->held) << "the fire breath lasts while the button is held";
  auto* pc = croc->GetComponent<PlayerController>();
  ASSERT_NE(pc, nullptr);
  ASSERT_TRUE(pc->FireParticle);
  Object* fireVolume = pc->FireParticle->GameObject().Child(0);
  ASSERT_NE(fireVolume, nullptr);
  ASSERT_NE(fireVolume->GetComponent<BoxCollider>(), nullptr);
  // The collider must exist but start disabled; an enabled one would let the fire volume touch
  // creatures with no flame playing.
  EXPECT_FALSE(fireVolume->GetComponent<BoxCollider>()->Enabled()) << "off until the flame plays";
  EXPECT_NE(fireVolume->GetComponent<enemyfiredetector>(), nullptr);
  ASSERT_TRUE(pc->SmallEnemyDetectorColider);
  auto* mouth = pc->SmallEnemyDetectorColider->GetComponent<BoxCollider>();
  ASSERT_NE(mouth, nullptr);
  EXPECT_TRUE(mouth->isTrigger);
  auto* sed = pc->SmallEnemyDetectorColider->GetComponent<SmallEnemyDetector>();
  ASSERT_NE(sed, nullptr);
  // Carcass indices from the catalogue point into this list, so its size and order matter as well
  // as its contents.
  EXPECT_EQ(sed->ColideObject.size(), 9u);
  EXPECT_EQ(sed->CatchaudioClips.size(), 6u);
  EXPECT_TRUE(sed->MouthHolder);
  // The link must lead back to the very controller that owns the detector, not just to some
  // controller.
  EXPECT_EQ(sed->PC.Get(), pc);
  EXPECT_TRUE(pc->DamegableObject);
  EXPECT_NE(croc->GetComponent<AttackRadius>(), nullptr);
  auto* refill = croc->GetComponent<StatModifier>();
  ASSERT_NE(refill, nullptr);
  // Guards the changes[0] reads below. The first entry is the one that must fill health.
  ASSERT_FALSE(refill->changes.empty());
  EXPECT_EQ(refill->changes[0].stat, StatTarget::Health);
  EXPECT_EQ(refill->changes[0].operation, StatOperation::Fill);
}

TEST_F(CareerAndQuestScene, SkinMaterialsOutliveTheScene) {
  World world;
  GameManager* gm = Load(world, 0);
  ASSERT_NE(gm, nullptr);
  // Holding a shared_ptr across the reload keeps the old material alive, so a new one cannot take
  // its address and the pointer comparison below really proves identity.
  std::shared_ptr<Material> body = gm->BodyMatt;
  std::shared_ptr<Texture> painted = ProceduralTexture::Solid(8, 8, Color::Red(), "skin3");
  body->mainTexture = painted;  // the menu's chosen skin
  ASSERT_TRUE(world.LoadSceneNow(scene_names::CareerAndQuestMode));
  // Looked up again because the earlier pointer belongs to the first load. The scenes need no
  // second registration, as the World is the same.
  GameManager* again = world.FindFirst<GameManager>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->BodyMatt, body) << "the same material across loads";
  EXPECT_EQ(again->BodyMatt->mainTexture, painted) << "the chosen skin is kept";
  EXPECT_TRUE(again->BodyMatt->keepAcrossLoads);
  EXPECT_TRUE(again->EyeMatt->keepAcrossLoads);
  // The library must return this same object by name, or code that looks it up there would change
  // a different material from the one the manager holds.
  EXPECT_EQ(world.GetSystem<MaterialLibrary>().Find(shared_materials::CrocodileBody), body);
}

// Every Career level and Quest play load and run 10 s (through the opening cut-scene into play)
// without a flood of warnings. -1 is Quest play.
class EveryPlay : public CareerAndQuestScene, public testing::WithParamInterface<int> {};

TEST_P(EveryPlay, LoadsAndRunsQuietly) {
  const int level = GetParam();
  // Created before the World so that warnings raised while the scene loads are counted too, not
  // just those from the 600 frames after it.
  test::LogCapture log;
  World world;
  // Turns the single parameter into a mode and a level: -1 gives mode 0 with the level clamped to
  // 0, and 3 gives mode 2 with level 3.
  GameManager* gm = Load(world, level < 0 ? 0 : 2, std::max(level, 0));
  ASSERT_NE(gm, nullptr);
  Run(world, 10);
  // Up to two warnings are tolerated. On failure the first is printed, and the empty() test keeps
  // front() from being called on an empty list.
  EXPECT_LE(log.Warnings().size(), 2u) << (log.Warnings().empty() ? "" : log.Warnings().front());
}

// The end of the range is excluded, so this runs -1 to 14: Quest play and fifteen levels, 16
// cases. Adding a Career level means raising the end.
INSTANTIATE_TEST_SUITE_P(QuestAndCareerLevels, EveryPlay, testing::Range(-1, 15),
                         [](const testing::TestParamInfo<int>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so -1 cannot be printed as it is and gets a word instead.
                           return info.param < 0 ? std::string("Quest")
                                                 : "CareerLevel" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace dc

// The real "CareerMode" scene: the stored level plays under the stand-alone Career manager.
#include <gtest/gtest.h>

#include <string>

#include "core/Keys.h"
#include "core/Scenes.h"
#include "creatures/EnemyController.h"
#include "destruction/CareerGameMnger.h"
#include "destruction/destruction_fixture.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "play/LevelManager.h"
#include "play/PlayerController.h"
#include "scenes/CareerLevels.h"
#include "scenes/FirePickup.h"
#include "scenes/GameScenes.h"

namespace dc {
namespace {

// Loads the stand-alone Career scene with a stored level and keeps its manager at hand for the
// tests.
class CareerModeScene : public test::DestructionTest {
 protected:
  void Load(int level, bool firstPlay = false) {
    Prefs::SetInt(keys::CurrentMode, 2);
    Prefs::SetInt(keys::CareerLevelSelct, level);
    // The mark of a returning player is left unset on a first play, which is what brings up the
    // tutorial.
    if (!firstPlay) Prefs::SetInt(keys::SecondTimeRun, 1);
    RegisterGameScenes(world);
    // A bare scene under the completion screen's name: it counts its loads and builds one empty
    // object.
    world.RegisterScene(std::string(scene_names::LvlCompScene), [this](World& w) {
      ++compLoads;
      w.CreateObject("CompScreen");
    });
    ASSERT_TRUE(world.LoadSceneNow(scene_names::CareerMode));
    // One frame runs before the instance is read, so that first-frame set-up has happened.
    world.Step(1.0 / 60);
    gm = CareerGameMnger::instance.Get();
    ASSERT_NE(gm, nullptr);
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.Step(1.0 / 60);
  }
  // False also when there is no mouth object, so a missing mouth reads as closed.
  bool MouthOpen() {
    Object* mouth = gm->PC->SmallEnemyDetectorColider.Get();
    return mouth && mouth->GetComponent<BoxCollider>()->Enabled();
  }

  World world;
  CareerGameMnger* gm = nullptr;
  int compLoads = 0;
};

TEST_F(CareerModeScene, TheStoredLevelPlaysItsClockAndCountsItsCatches) {
  Load(0);
  LevelManager* level = gm->CurrentLvlMnger.Get();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level, gm->Careerlevels[0]->GetComponent<LevelManager>());
  EXPECT_TRUE(gm->Careerlevels[0]->ActiveSelf());
  EXPECT_FALSE(gm->Careerlevels[1]->ActiveSelf());
  const career_levels::LevelInfo& row = career_levels::Level(0);
  ASSERT_EQ(row.kind, EnemyCheck::Chicken) << "this test feeds the first level chickens";
  // 390 frames, enough to get past the opening.
  Run(6.5);
  EXPECT_TRUE(gm->IsTimeRun) << "the clock runs once the opening has ended";
  EXPECT_LT(level->CurrentTime, row.timeLimit);

  // Feed it a chicken of its own: the manager, as play host, credits the level.
  Object* chicken = nullptr;
  // No break, so the last chicken found is the one used.
  for (EnemyController* ec : gm->Careerlevels[0]->GetComponentsInChildren<EnemyController>())
    if (ec->EnemyName == "Chicken") chicken = &ec->GameObject();
  ASSERT_NE(chicken, nullptr);
  // Checked first, since a disabled collider would catch nothing and the failure would look like a
  // crediting fault.
  ASSERT_TRUE(MouthOpen());
  chicken->SetPosition(gm->PC->SmallEnemyDetectorColider->Position() - Vec3{0, 0.3f, 0});
  Run(0.3);
  EXPECT_EQ(level->currentCareerTarget, 1);
  Run(0.1);
  Object* counter = world.FindByName("CurrentTargetTxt");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->GetComponent<Text>()->text, "1");
}

// Frames go on being stepped while the time scale is 0, so Run(7) returns even though play freezes
// part of the way through.
TEST_F(CareerModeScene, AFirstPlayWaitsBehindTheTutorialUntilItIsPassed) {
  Load(0, true);
  Run(7);
  EXPECT_EQ(world.GetTime().timeScale, 0.0f) << "the opening freezes the first play";
  Object* panel = world.FindByName("TutorialPanel");
  ASSERT_NE(panel, nullptr);
  Object* go = panel->Find("GotIt");
  ASSERT_NE(go, nullptr);
  go->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(world.GetTime().timeScale, 1.0f);
  EXPECT_EQ(Prefs::GetInt(keys::SecondTimeRun), 1);
  EXPECT_FALSE(panel->ActiveSelf());
}

// The burning level's fire jars give a spent ration back once each; one met with nothing spent
// waits for a later pass. Other levels have none.
TEST_F(CareerModeScene, AFireJarGivesASpentRationBackOnce) {
  Load(14);
  Run(6.5);
  std::vector<FirePickup*> jars;
  for (FirePickup* jar : world.FindAll<FirePickup>())
    if (jar->GameObject().ActiveInHierarchy()) jars.push_back(jar);
  ASSERT_GE(jars.size(), 2u) << "WILDFIRE has jars about its pen";
  for (FirePickup* jar : jars) EXPECT_TRUE(jar->GameObject().IsChildOf(gm->Careerlevels[14].Get()));
  Object* croc = gm->CurrentPlayer.Get();
  Button* fire = gm->FireBttn.Get();
  ASSERT_NE(fire, nullptr);

  struct Case {
    int spent;
    bool taken;
  };
  // A jar met with nothing spent stays. Otherwise it brings the count to 0 in one go: 2 spent
  // becomes 0, not 1.
  const Case cases[] = {{0, false}, {2, true}, {1, true}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("fire uses spent: " + std::to_string(cases[i].spent));
    // With just two jars the third case reuses jar 0, which the first case left untaken; with more
    // it gets a fresh one.
    FirePickup* jar = jars[i % jars.size()];
    gm->tempCount = cases[i].spent;
    // Lets the manager act on the count written directly above.
    gm->fireLimitCheck();
    jar->GameObject().SetPosition(croc->Position());
    Run(0.2);
    EXPECT_EQ(jar->GameObject().ActiveSelf(), !cases[i].taken);
    EXPECT_EQ(gm->tempCount, cases[i].taken ? 0 : cases[i].spent);
    EXPECT_TRUE(fire->interactable);
    // Moves the jar well away. The one left untaken would otherwise still be touching the
    // crocodile when the next case sets a spent count, and would refill it.
    jar->GameObject().SetPosition(croc->Position() + Vec3{30, 0, 30});
    Run(0.2);
  }
}

// Also passes if the level has no jars at all; what matters is that none is active.
TEST_F(CareerModeScene, OnlyALevelWonByBurningHasFireJars) {
  Load(0);
  Run(1);
  for (FirePickup* jar : world.FindAll<FirePickup>())
    EXPECT_FALSE(jar->GameObject().ActiveInHierarchy()) << "level 0 needs no fire";
}

}  // namespace
}  // namespace dc

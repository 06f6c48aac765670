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
#include "engine/ui/Text.h"
#include "play/LevelManager.h"
#include "play/PlayerController.h"
#include "scenes/CareerLevels.h"
#include "scenes/GameScenes.h"

namespace dc {
namespace {

class CareerModeScene : public test::DestructionTest {
 protected:
  void Load(int level, bool firstPlay = false) {
    Prefs::SetInt(keys::CurrentMode, 2);
    Prefs::SetInt(keys::CareerLevelSelct, level);
    if (!firstPlay) Prefs::SetInt(keys::SecondTimeRun, 1);
    RegisterGameScenes(world);
    world.RegisterScene(std::string(scene_names::LvlCompScene), [this](World& w) {
      ++compLoads;
      w.CreateObject("CompScreen");
    });
    ASSERT_TRUE(world.LoadSceneNow(scene_names::CareerMode));
    world.Step(1.0 / 60);
    gm = CareerGameMnger::instance.Get();
    ASSERT_NE(gm, nullptr);
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.Step(1.0 / 60);
  }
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
  Run(6.5);
  EXPECT_TRUE(gm->IsTimeRun) << "the clock runs once the opening has ended";
  EXPECT_LT(level->CurrentTime, row.timeLimit);

  // Feed it a chicken of its own: the manager, as play host, credits the level.
  Object* chicken = nullptr;
  for (EnemyController* ec : gm->Careerlevels[0]->GetComponentsInChildren<EnemyController>())
    if (ec->EnemyName == "Chicken") chicken = &ec->GameObject();
  ASSERT_NE(chicken, nullptr);
  ASSERT_TRUE(MouthOpen());
  chicken->SetPosition(gm->PC->SmallEnemyDetectorColider->Position() - Vec3{0, 0.3f, 0});
  Run(0.3);
  EXPECT_EQ(level->currentCareerTarget, 1);
  Run(0.1);
  Object* counter = world.FindByName("CurrentTargetTxt");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->GetComponent<Text>()->text, "1");
}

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

}  // namespace
}  // namespace dc

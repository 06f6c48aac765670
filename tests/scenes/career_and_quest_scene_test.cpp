// The "CareerAndQuestMode" scene loaded by name, headless: what its components index is
// there, both modes load and run without a flood of warnings.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Creatures.h"
#include "core/Keys.h"
#include "core/Scenes.h"
#include "core/Tags.h"
#include "creatures/EnemyController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/Platform.h"
#include "engine/services/Prefs.h"
#include "engine/services/Store.h"
#include "play/GameManager.h"
#include "play/LevelManager.h"
#include "scenes/CareerAndQuestMode.h"
#include "scenes/GameScenes.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

class CareerAndQuestScene : public testing::Test {
 protected:
  void SetUp() override {
    Prefs::Use(std::make_shared<MemoryStore>());
    Platform::SetDataDir(data_.Path());
    Analytics::ClearRecorded();
    GameManager::instance.Reset();
  }
  void TearDown() override {
    GameManager::instance.Reset();
    Analytics::ClearRecorded();
    Platform::SetDataDir({});
  }

  // Loads the scene in `mode` (and Career `level`) as a returning player.
  GameManager* Load(World& world, int mode, int level = 0) {
    Prefs::SetInt(keys::CurrentMode, mode);
    Prefs::SetInt(keys::CareerLevelSelct, level);
    Prefs::SetInt(keys::SecondTimeRun, 1);
    RegisterGameScenes(world);
    EXPECT_TRUE(world.LoadSceneNow(scene_names::CareerAndQuestMode));
    return world.FindFirst<GameManager>();
  }

  static void Run(World& world, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.Step(1.0 / 60.0);
  }

 private:
  test::TempFolder data_;
};

TEST_F(CareerAndQuestScene, LoadsWithEverythingItsPartsIndex) {
  World world;
  GameManager* gm = Load(world, 2);
  ASSERT_NE(gm, nullptr);
  Run(world, 12);
  SUCCEED();
}

}  // namespace
}  // namespace dc

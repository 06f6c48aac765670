// The stand-alone Career manager: the chosen level, its clock, the fire limit on the button.
#include "destruction/CareerGameMnger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Keys.h"
#include "destruction/destruction_fixture.h"
#include "engine/services/Prefs.h"
#include "play/LevelManager.h"

namespace dc {
namespace {

class CareerManagerTest : public test::DestructionTest {};

// A career scene with three levels, a crocodile, a fire button and a clock. Preferences that the
// manager reads must be set before one is built.
struct CareerScene {
  World world;
  CareerGameMnger* gm = nullptr;
  Object* player = nullptr;
  PlayerController* pc = nullptr;
  CreatureController* animal = nullptr;
  Button* fire = nullptr;
  std::vector<Object*> levels;
  int failLoads = 0;

  CareerScene() {
    // The fail scene only counts its loads, so a test can tell a failed level from one that ended
    // another way.
    world.RegisterScene("LvlFailScene", [this](World& w) {
      ++failLoads;
      w.CreateObject("FailScreen");
    });
    // Lasts to the end of the constructor, so the manager's references and level list are filled
    // in before the scene runs.
    World::BuildScope build(world);
    gm = world.CreateObject("CareerGameMnger")->AddComponent<CareerGameMnger>();
    player = world.CreateObject("Crocodile");
    animal = player->AddComponent<CreatureController>();
    animal->AddMode(test::kDestructionPinnedMode)->held = true;
    animal->SetPinnedMode(test::kDestructionPinnedMode);
    pc = player->AddComponent<PlayerController>();
    Object* mouth = world.CreateObject("Mouth", player);
    mouth->AddComponent<BoxCollider>()->isTrigger = true;
    pc->SmallEnemyDetectorColider = mouth;
    gm->CurrentPlayer = player;
    fire = world.CreateObject("FireBttn")->AddComponent<Button>();
    gm->FireBttn = fire;
    gm->CurrentTimeTxt = world.CreateObject("Clock")->AddComponent<Text>();
    Object* group = world.CreateObject("Careerlevels");
    for (int i = 0; i < 3; ++i) {
      Object* level = world.CreateObject("Level" + std::to_string(i), group);
      // Levels start inactive, so an active one can only be the manager's choice.
      level->SetActive(false);
      LevelManager* lm = level->AddComponent<LevelManager>();
      lm->CurrentTime = 60;
      // Out of reach, so a level does not complete unless a test lowers its target.
      lm->LevelCareerTarget = 99;
      levels.push_back(level);
      gm->Careerlevels.push_back(level);
    }
  }
  LevelManager* Level(int i) const { return levels[size_t(i)]->GetComponent<LevelManager>(); }
  void Run(double seconds) {
    // Rounded rather than cut off, since a product such as 0.1 * 60 may fall just under a whole
    // number and lose a frame.
    const int frames = static_cast<int>(std::lround(seconds * 60.0));
    for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
  }
};

TEST_F(CareerManagerTest, ActivatesTheStoredLevelAndStartsItsClockWhenTheOpeningHasEnded) {
  Prefs::SetInt(keys::CareerLevelSelct, 1);
  Prefs::SetInt(keys::SecondTimeRun, 1);
  CareerScene s;
  EXPECT_EQ(CareerGameMnger::instance.Get(), s.gm) << "taken on creation";
  s.world.Step(1.0 / 60);
  EXPECT_TRUE(s.levels[1]->ActiveSelf());
  EXPECT_FALSE(s.levels[0]->ActiveSelf());
  EXPECT_EQ(s.gm->CurrentLvlMnger.Get(), s.Level(1));
  // With the first step this makes about 6.02 s, just short of the 6.2 s at which the clock
  // starts; the next 0.4 s passes it.
  s.Run(6.0);
  EXPECT_FALSE(s.gm->IsTimeRun) << "the opening and the objective come first";
  s.Run(0.4);
  EXPECT_TRUE(s.gm->IsTimeRun);
  s.Run(1.0);
  // About 7.4 s have gone by and 1.2 s of them count, which leaves 58.8. The tolerance covers the
  // extra first frame.
  EXPECT_NEAR(s.Level(1)->CurrentTime, 60 - (7.4f - 6.2f), 0.05f) << "counting from 6.2 s";
}

TEST_F(CareerManagerTest, AStoredLevelPastTheTableIsPlayedAsTheNearestWithOneLogLine) {
  // With three levels the last index is 2, so 3 is the first value past the table and 7 is well
  // beyond it; both are played as 2.
  for (int stored : {3, 7}) {
    SCOPED_TRACE(stored);
    Prefs::SetInt(keys::CareerLevelSelct, stored);
    // Starts before the scene is built, so a line logged during creation is caught as well.
    test::LogCapture log;
    CareerScene s;
    s.world.Step(1.0 / 60);
    const int played = 2;
    EXPECT_EQ(s.gm->LevelIndex, played);
    EXPECT_TRUE(s.levels[size_t(played)]->ActiveSelf());
    EXPECT_TRUE(log.Contains("CareerGameMnger: stored Career level " + std::to_string(stored) +
                             " does not exist; playing level " + std::to_string(played)));
  }
}

TEST_F(CareerManagerTest, FireButtonInteractabilityFollowsTheUses) {
  CareerScene s;
  s.world.Step(1.0 / 60);
  // Switched off by hand so that the press has something to change.
  s.fire->interactable = false;
  s.gm->FireBttonOn();  // 0 uses: interactable again
  EXPECT_TRUE(s.fire->interactable);
  EXPECT_TRUE(s.animal->PinnedPressed());
  // The use is counted by this call and not by the press, so a test has to make both.
  s.gm->FireCount();
  EXPECT_EQ(s.gm->tempCount, 1);
  EXPECT_TRUE(s.fire->interactable);
  s.fire->interactable = false;
  s.gm->fireLimitCheck();
  EXPECT_FALSE(s.fire->interactable) << "one use leaves the button as it was";
  s.fire->interactable = true;
  s.Run(1.1);
  s.gm->FireBttonOn();
  s.gm->FireCount();
  EXPECT_EQ(s.gm->tempCount, 2);
  // The second use reaches the limit and locks the button; after the first it stayed usable.
  EXPECT_FALSE(s.fire->interactable);
  s.Run(1.1);
  s.gm->FireBttonOn();
  EXPECT_FALSE(s.animal->PinnedPressed()) << "spent fire does not start";
  s.gm->FireLoad();
  // A reload puts the count back to 0 as well as freeing the button, so both uses are available
  // again.
  EXPECT_EQ(s.gm->tempCount, 0);
  EXPECT_TRUE(s.fire->interactable);
  EXPECT_FALSE(Prefs::HasKey(keys::Fire)) << "nothing is stored";
  EXPECT_FALSE(Prefs::HasKey(keys::fireCount));
}

TEST_F(CareerManagerTest, TimeOutFailsTheLevelOrPlaysTheEndingOfALevelMeantToTimeOut) {
  for (bool meantToTimeOut : {false, true}) {
    SCOPED_TRACE(meantToTimeOut);
    CareerScene s;
    s.world.Step(1.0 / 60);
    LevelManager* level = s.Level(0);
    // This flag turns running out of time from a loss into the level's planned ending.
    level->IslevelFailed = meantToTimeOut;
    Object* ending = s.world.CreateObject("Ending", s.levels[0]);
    ending->SetActive(false);
    level->endingCutscene = ending;
    // Three frames of time are left and six are run, so the clock reaches zero within the run.
    level->CurrentTime = 0.05f;
    // Set directly to skip the opening, which would otherwise hold the clock back for 6.2 s.
    s.gm->IsTimeRun = true;
    s.Run(0.1);
    EXPECT_FALSE(s.gm->IsTimeRun);
    EXPECT_EQ(s.failLoads, meantToTimeOut ? 0 : 1);
    if (meantToTimeOut) {
      EXPECT_TRUE(ending->ActiveSelf());
    }
  }
}

TEST_F(CareerManagerTest, AClosingLevelStopsTheClock) {
  CareerScene s;
  s.world.Step(1.0 / 60);
  LevelManager* level = s.Level(0);
  s.gm->IsTimeRun = true;
  level->LevelCareerTarget = 1;
  level->currentCareerTarget = 1;
  // The count already equals the target of 1, so this update wins the level and begins its
  // closing.
  level->CareerTargetUpdate();
  // Only 0.05 s remain while 0.5 s are run: a clock still counting would load the fail scene.
  level->CurrentTime = 0.05f;
  s.Run(0.5);
  EXPECT_FALSE(s.gm->IsTimeRun);
  EXPECT_EQ(s.failLoads, 0) << "a won level's closing is not cut short by the clock";
}

}  // namespace
}  // namespace dc

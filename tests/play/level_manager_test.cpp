/*
 * Drives a LevelManager through its opening, target counting and closing by stepping a small
 * hand-built World frame by frame. The fixture wires up a disabled GameManager with the texts,
 * panels and cameras that the level changes, and keeps the level root inactive so that a test can
 * still alter level fields. A test then calls StartLevel, steps with Run or RunUntil, credits
 * catches by raising a counter and calling the update methods, and reads the outcome from
 * GameManager. Moments are compared in game time, and the first load of the level-complete scene
 * is kept in compLoadedAt, which also stops Run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Keys.h"
#include "core/Modes.h"
#include "core/Scenes.h"
#include "creatures/EnemyController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/camera/OrbitFollowCamera.h"
#include "engine/scene/World.h"
#include "engine/services/Prefs.h"
#include "engine/services/Store.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "play/GameManager.h"
#include "play/LevelManager.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

// The timing checks allow two of these steps, about 0.033 s, because a change can be noticed only
// at the end of a frame.
constexpr double kFrame = 1.0 / 60.0;

// A Career play fixture: the manager's interface objects, the player and one inactive level
// root. The GameManager itself stays disabled: its own load sequence is not under test here, the
// level reaches it only through its fields and operations.
class LevelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh in-memory store for each test keeps saved values from leaking into the next one.
    Prefs::Use(std::make_shared<MemoryStore>());
    // With 1 the tutorial is skipped; the first-play tests overwrite it with 0 before StartLevel,
    // while the level has not started yet.
    Prefs::SetInt(keys::SecondTimeRun, 1);
    Prefs::SetInt(keys::CurrentMode, ModeToInt(ModeType::Career));
    // The closing sequence loads this scene by name; the empty builder adds no objects to it.
    world.RegisterScene(std::string(scene_names::LvlCompScene), [](World&) {});
    world.SetSceneLoadObserver([this](const std::string& name) {
      if (name == scene_names::LvlCompScene && !compLoadedAt)
        compLoadedAt = world.GetTime().gameTime;
    });

    World::BuildScope build(world);
    Object* gmObject = world.CreateObject("GameManager");
    gm = gmObject->AddComponent<GameManager>();
    gm->SetEnabled(false);
    GameManager::instance.Set(gm);

    player = world.CreateObject("Player");
    gm->CurrentPlayer = player;
    // The stale texts let the opening test prove that the level replaces them.
    gm->ObjectiveCareerTxt = AddText("ObjectiveCareerTxt", "old objective");
    gm->HintTxt = AddText("HintTxt", "old hint");
    gm->AwesomeTxt = AddText("AwesomeTxt");
    gm->TotalTargetTxt = AddText("TotalTargetTxt");
    gm->CurrentTargetTxt = AddText("CurrentTargetTxt");
    gm->Fader = Inactive("Fader");
    gm->SceneCamera = world.CreateObject("SceneCamera");
    gm->GameCanvas = world.CreateObject("GameCanvas");
    Object* minimap = world.CreateObject("Minimap");
    minimapCanvas = minimap->AddComponent<Canvas>();
    gm->Minimap = minimap;
    gm->TutorialStart = {Inactive("Tutorial0"), Inactive("Tutorial1")};
    Object* objective = Inactive("ObjectivePanel");
    gm->ObjectivePanel = objective->AddComponent<Panel>();
    gm->PlayerVCam = world.CreateObject("PlayerVCam")->AddComponent<OrbitFollowCamera>();

    root = world.CreateObject("Level0");
    // The root is switched off before the LevelManager is added, so Start cannot run while the
    // fields below are still being filled.
    root->SetActive(false);
    level = root->AddComponent<LevelManager>();
    level->startCutscene = Inactive("StartCutscene", root);
    level->endingCutscene = Inactive("EndingCutscene", root);
    Object* confeti = Inactive("Confeti", root);
    for (int i = 0; i < 2; ++i) {
      Object* burst = world.CreateObject("Burst" + std::to_string(i), confeti);
      auto* ps = burst->AddComponent<ParticleSystem>();
      // With automatic play off, a burst found playing later must have been started by the closing
      // sequence.
      ps->playOnAwake = false;
      confettiBursts.push_back(ps);
    }
    level->confeti = confeti;
    Object* spawn = world.CreateObject("Spawn", root);
    // Position and yaw differ from the defaults, so a player left at the origin would fail the
    // opening test.
    spawn->SetPosition({10, 0, -4});
    spawn->SetEulerAngles({0, 90, 0});
    level->CurrentPlayerSpwnPos = spawn;
    level->CheckPoint = Inactive("CheckPoints", root);
    level->LevelObjective = "Eat 3 chickens before the time runs out";
    level->LevelCareerTarget = 3;
    level->CurrentTime = 120;
  }

  // The instance is static and outlives the fixture, so it is cleared before the world holding the
  // GameManager is destroyed.
  void TearDown() override { GameManager::instance.Reset(); }

  Object* Inactive(const std::string& name, Object* parent = nullptr) {
    Object* o = world.CreateObject(name, parent);
    o->SetActive(false);
    return o;
  }
  Text* AddText(const std::string& name, std::string initial = {}) {
    return world.CreateObject(name)->AddComponent<Text>(std::move(initial));
  }

  // Two-kind level: the chicken and duck containers with their own counters.
  void MakeTwoKind(int first, int second) {
    // Call this before StartLevel: the level writes both totals and both zero counts into these
    // texts when it starts.
    World::BuildScope build(world);
    level->IsTwoEnemiesEat = true;
    level->LevelCareerTarget = first;
    level->LevelCareerTarget1 = second;
    level->ChickenProgressContainer = Inactive("ChickenContainer", root);
    level->DuckProgressContainer = Inactive("DuckContainer", root);
    level->ChickenTargetTxt = AddText("ChickenTargetTxt");
    level->ChickenCurrentTargetTxt = AddText("ChickenCurrentTargetTxt");
    level->DuckTargetTxt = AddText("DuckTargetTxt");
    level->DuckCurrentTargetTxt = AddText("DuckCurrentTargetTxt");
  }

  // A beast whose controller only holds state (its own AI is not under test).
  EnemyController* MakeEnemy(const std::string& name) {
    World::BuildScope build(world);
    Object* o = Inactive(name, root);
    auto* ec = o->AddComponent<EnemyController>();
    // A change of Target then comes from the level, not from the beast's own update.
    ec->SetEnabled(false);
    return ec;
  }

  // Rounds to whole frames, so 1.1 s gives 66 steps. It returns early once the level-complete
  // scene has loaded, and because it counts frames it also ends while the time scale is 0.
  void Run(double seconds) {
    int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames && !compLoadedAt; ++i) world.Step(kFrame);
  }
  // Steps until `done` holds; the game time it first held, or nothing within `limit`.
  std::optional<double> RunUntil(const std::function<bool()>& done, double limit) {
    // The limit is in game time, which stands still at a time scale of 0, so use this only while
    // time moves or when `done` is sure to hold. The condition is tested after a step, so one that
    // already holds still costs a frame.
    double end = world.GetTime().gameTime + limit;
    while (world.GetTime().gameTime < end) {
      world.Step(kFrame);
      if (done()) return world.GetTime().gameTime;
    }
    return std::nullopt;
  }
  void StartLevel() {
    root->SetActive(true);
    world.Step(kFrame);  // Start runs on the first frame
  }
  void CreditFirst() {
    // The counter goes up first because the update shows and compares the stored value.
    ++level->currentCareerTarget;
    level->CareerTargetUpdate();
  }

  World world;
  GameManager* gm = nullptr;
  Object* player = nullptr;
  Object* root = nullptr;
  LevelManager* level = nullptr;
  Canvas* minimapCanvas = nullptr;
  std::vector<ParticleSystem*> confettiBursts;
  std::optional<double> compLoadedAt;
};

// Follows the opening's schedule: cut-scene from the first frame, fader at 5.0 s, play at 5.2 s
// and the clock at about 6.2 s.
TEST_F(LevelFixture, OpeningCutSceneThenPlayWithTheObjective) {
  StartLevel();
  EXPECT_TRUE(level->startCutscene->ActiveSelf());
  EXPECT_FALSE(player->ActiveSelf()) << "the crocodile waits behind the cut-scene";
  EXPECT_EQ(player->Position(), Vec3(10, 0, -4));
  EXPECT_NEAR(player->EulerAngles().y, 90, 1e-3);
  EXPECT_EQ(gm->ObjectiveCareerTxt->text, level->LevelObjective);
  EXPECT_EQ(gm->HintTxt->text, level->LevelObjective);
  EXPECT_EQ(gm->TotalTargetTxt->text, "3");
  EXPECT_EQ(gm->CurrentTargetTxt->text, "0");
  EXPECT_FALSE(gm->GameCanvas->ActiveSelf());
  EXPECT_FALSE(gm->SceneCamera->ActiveSelf());
  EXPECT_FALSE(minimapCanvas->Enabled());
  EXPECT_EQ(gm->PlayerVCam->xAxisValue, 0.0f) << "only IsCameraRotate turns the camera";

  auto faded = RunUntil([&] { return gm->Fader->ActiveSelf(); }, 6);
  ASSERT_TRUE(faded);
  EXPECT_NEAR(*faded, 5.0, 2 * kFrame);
  EXPECT_FALSE(level->startCutscene->ActiveSelf());
  EXPECT_FALSE(player->ActiveSelf());

  auto playing = RunUntil([&] { return player->ActiveSelf(); }, 1);
  ASSERT_TRUE(playing);
  EXPECT_NEAR(*playing, 5.2, 2 * kFrame);
  EXPECT_FALSE(gm->Fader->ActiveSelf());
  EXPECT_TRUE(gm->GameCanvas->ActiveSelf());
  EXPECT_TRUE(gm->SceneCamera->ActiveSelf());
  EXPECT_TRUE(minimapCanvas->Enabled());
  EXPECT_TRUE(level->CheckPoint->ActiveSelf());
  // SecondTimeRun is 1 here, so no tutorial page appears and time keeps running.
  for (const auto& t : gm->TutorialStart) EXPECT_FALSE(t->ActiveSelf());
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_TRUE(gm->ObjectivePanel->GameObject().ActiveSelf())
      << "the objective shows as play begins";
  EXPECT_FALSE(gm->IsTimeRun);

  auto clock = RunUntil([&] { return gm->IsTimeRun; }, 2);
  ASSERT_TRUE(clock);
  EXPECT_NEAR(*clock - *playing, 1.0, 2 * kFrame) << "the clock starts 1 s after the objective";
  // Together with the 1 s before the clock started, this puts the panel about 2.1 s after the
  // start of play, when it must be closed again.
  Run(1.1);
  EXPECT_FALSE(gm->ObjectivePanel->GameObject().ActiveSelf());
  EXPECT_FALSE(compLoadedAt);
}

TEST_F(LevelFixture, CameraRotateLevelStartsWithTheOrbitCameraTurnedRound) {
  // The angle is checked after the first frame, so the flag has to be set before StartLevel.
  level->IsCameraRotate = true;
  StartLevel();
  EXPECT_EQ(gm->PlayerVCam->xAxisValue, 180.0f);
}

// The freeze comes 0.5 s after play begins, 5.2 + 0.5 = 5.7 s. The enemy's wait is counted in game
// time, so it cannot run out while the tutorial is up.
TEST_F(LevelFixture, FirstPlayFreezesBehindTheTutorialAndTheEnemyComesAfterIt) {
  Prefs::SetInt(keys::SecondTimeRun, 0);
  EnemyController* enemy = MakeEnemy("Gorilla");
  level->Enemy = &enemy->GameObject();
  level->EnemyComeAuto = true;
  StartLevel();

  ASSERT_TRUE(RunUntil([&] { return player->ActiveSelf(); }, 6));
  for (const auto& t : gm->TutorialStart) EXPECT_TRUE(t->ActiveSelf());
  EXPECT_TRUE(enemy->GameObject().ActiveSelf());
  auto frozen = RunUntil([] { return Time::TimeScale() == 0.0f; }, 1);
  ASSERT_TRUE(frozen);
  EXPECT_NEAR(*frozen, 5.7, 2 * kFrame);

  // Run gets through its 600 frames although game time stands still; RunUntil could not reach its
  // limit here.
  Run(10);  // real time passes, game time does not
  EXPECT_FALSE(enemy->Target);

  EXPECT_FALSE(gm->IsTimeRun) << "no clock behind the tutorial";
  gm->GameObjectiveOn();  // the tutorial's button
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  double unfrozen = world.GetTime().gameTime;
  auto sent = RunUntil([&] { return enemy->Target == player; }, 3);
  ASSERT_TRUE(sent) << "the level's enemy comes by itself";
  EXPECT_NEAR(*sent - unfrozen, 2.0, 2 * kFrame);
}

// Closing the tutorial at 5.2 s must prevent the freeze due at 5.7 s; one more second of running
// passes that moment.
TEST_F(LevelFixture, TutorialFinishedWithinHalfASecondDoesNotFreezeThePlay) {
  Prefs::SetInt(keys::SecondTimeRun, 0);
  StartLevel();
  ASSERT_TRUE(RunUntil([&] { return player->ActiveSelf(); }, 6));
  gm->GameObjectiveOn();  // the tutorial's button, tapped at once
  Run(1);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

struct ClosingCase {
  const char* name;
  bool endingCutScene;
  // Game seconds from the credit that meets the target to the scene load.
  double loadAfter;
};
// googletest finds this overload by argument-dependent lookup and prints the name in failures
// instead of the struct's raw bytes.
void PrintTo(const ClosingCase& c, std::ostream* os) { *os << c.name; }

class ClosingTiming : public LevelFixture, public ::testing::WithParamInterface<ClosingCase> {};

// After the third credit the caption appears at 4.0 s and the interface goes at 5.0 s. Without an
// ending cut-scene the load follows at 5.18 s; with one, the confetti starts at 8.18 s and the
// load waits until 9.98 s.
TEST_P(ClosingTiming, MeetingTheTargetStopsTheClockAndLoadsLevelComplete) {
  level->HasEndingCutScne = GetParam().endingCutScene;
  StartLevel();
  Run(6);
  // The level would start the clock itself only at about 6.2 s, so it is set by hand to make the
  // later stop visible.
  gm->IsTimeRun = true;
  CreditFirst();
  CreditFirst();
  EXPECT_TRUE(gm->IsTimeRun);
  Run(6);
  EXPECT_FALSE(compLoadedAt) << "two of three is not enough";

  CreditFirst();
  double credited = world.GetTime().gameTime;
  EXPECT_FALSE(gm->IsTimeRun) << "the clock stops at the credit";
  EXPECT_EQ(gm->CurrentTargetTxt->text, "3");

  auto caption = RunUntil([&] { return gm->AwesomeTxt->text == "Level Complete"; }, 5);
  ASSERT_TRUE(caption);
  EXPECT_NEAR(*caption - credited, 4.0, 2 * kFrame);
  auto hidden = RunUntil([&] { return !gm->GameCanvas->ActiveSelf(); }, 2);
  ASSERT_TRUE(hidden);
  EXPECT_NEAR(*hidden - credited, 5.0, 2 * kFrame);
  EXPECT_FALSE(gm->SceneCamera->ActiveSelf());
  EXPECT_FALSE(minimapCanvas->Enabled());
  EXPECT_TRUE(gm->Fader->ActiveSelf());

  if (GetParam().endingCutScene) {
    ASSERT_TRUE(RunUntil([&] { return level->endingCutscene->ActiveSelf(); }, 1));
    EXPECT_FALSE(gm->Fader->ActiveSelf());
    auto confetti = RunUntil([&] { return level->confeti->ActiveSelf(); }, 4);
    ASSERT_TRUE(confetti);
    EXPECT_NEAR(*confetti - credited, 8.18, 2 * kFrame);
    for (ParticleSystem* ps : confettiBursts) EXPECT_TRUE(ps->IsPlaying());
  }
  bool playerShownUntilTheEnd = true;
  // Stepped by hand so that the player is sampled before each step and is not read again after the
  // load. The 12 s bound leaves room above the longest closing, 9.98 s.
  while (!compLoadedAt && world.GetTime().gameTime < credited + 12) {
    playerShownUntilTheEnd = playerShownUntilTheEnd && player->ActiveSelf();
    world.Step(kFrame);
  }
  ASSERT_TRUE(compLoadedAt);
  EXPECT_TRUE(playerShownUntilTheEnd);
  EXPECT_NEAR(*compLoadedAt - credited, GetParam().loadAfter, 2 * kFrame);
}

// The last argument builds the test names from the case names, which must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Levels, ClosingTiming,
                         ::testing::Values(ClosingCase{"Plain", false, 5.18},
                                           ClosingCase{"WithEndingCutScene", true, 9.98}),
                         [](const auto& info) { return std::string(info.param.name); });

// A target of 0 is already met when Start counts on the first frame, so the closing ends at 5.18 +
// 0.017 = 5.197 s, just before the 5.2 s at which play would begin.
TEST_F(LevelFixture, TargetMetByTheStartCountClosesBeforePlayBegins) {
  level->LevelCareerTarget = 0;
  StartLevel();
  Run(7);
  ASSERT_TRUE(compLoadedAt);
  EXPECT_NEAR(*compLoadedAt, 5.18 + kFrame, 2 * kFrame);
}

struct TwoKindCase {
  const char* name;
  int first, second;  // credits of each kind, in that order
  bool ends;
};
void PrintTo(const TwoKindCase& c, std::ostream* os) { *os << c.name; }

class TwoKindLevel : public LevelFixture, public ::testing::WithParamInterface<TwoKindCase> {};

// The totals are 2 and 1. Five of the first kind do not make up for a missing second kind, and one
// of each leaves the first short.
TEST_P(TwoKindLevel, EndsOnlyWhenBothCountsAreMet) {
  MakeTwoKind(2, 1);
  StartLevel();
  EXPECT_EQ(level->ChickenTargetTxt->text, "2");
  EXPECT_EQ(level->ChickenCurrentTargetTxt->text, "0");
  EXPECT_EQ(level->DuckTargetTxt->text, "1");
  EXPECT_EQ(level->DuckCurrentTargetTxt->text, "0");
  Run(6);
  EXPECT_TRUE(level->ChickenProgressContainer->ActiveSelf());
  EXPECT_TRUE(level->DuckProgressContainer->ActiveSelf());

  gm->IsTimeRun = true;
  // How the catching code credits a two-kind level.
  for (int i = 0; i < GetParam().first; ++i) {
    // Both updates follow each credit, so neither may close the level while the other kind is
    // still short.
    ++level->currentCareerTarget;
    level->CareerTargetUpdate();
    level->DoubleTargetUpdate();
  }
  for (int i = 0; i < GetParam().second; ++i) {
    ++level->currentCareerTarget1;
    level->CareerTargetUpdate();
    level->DoubleTargetUpdate();
  }
  // The displayed count is not capped at the total: FirstKindOnly shows 5 against a total of 2.
  EXPECT_EQ(level->ChickenCurrentTargetTxt->text, std::to_string(GetParam().first));
  EXPECT_EQ(level->DuckCurrentTargetTxt->text, std::to_string(GetParam().second));
  EXPECT_EQ(gm->IsTimeRun, !GetParam().ends);
  Run(6);
  EXPECT_EQ(compLoadedAt.has_value(), GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(Levels, TwoKindLevel,
                         ::testing::Values(TwoKindCase{"FirstKindOnly", 5, 0, false},
                                           TwoKindCase{"SecondKindOnly", 0, 3, false},
                                           TwoKindCase{"FirstShort", 1, 1, false},
                                           TwoKindCase{"Both", 2, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// AutoCome is called directly, with no timer involved; isalive alone decides whether the beast is
// given the player as Target.
TEST_F(LevelFixture, AutoComeSendsOnlyALiveSecondEnemy) {
  EnemyController* second = MakeEnemy("Dog2");
  second->GameObject().SetActive(true);
  level->SecondEnemy = &second->GameObject();
  StartLevel();

  second->isalive = false;
  level->AutoCome();
  EXPECT_FALSE(second->Target) << "a dead beast stays where it lies";
  second->isalive = true;
  level->AutoCome();
  EXPECT_EQ(second->Target, player);

  // Capturing starts just before the call without a SecondEnemy, so the matching message can only
  // come from that call.
  test::LogCapture log;
  level->SecondEnemy = nullptr;
  level->AutoCome();
  EXPECT_TRUE(log.Contains("SecondEnemy"));
}

TEST_F(LevelFixture, AutoEnemyMissingIsLoggedAndPlayGoesOn) {
  // The flag is set while Enemy stays empty; 8 s runs well past the start of play at 5.2 s, so the
  // player's state shows that the opening still finished.
  level->EnemyComeAuto = true;
  test::LogCapture log;
  StartLevel();
  Run(8);
  EXPECT_TRUE(log.Contains("no Enemy"));
  EXPECT_TRUE(player->ActiveSelf());
}

}  // namespace
}  // namespace dc

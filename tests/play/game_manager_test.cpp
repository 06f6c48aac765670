/*
 * Drives the manager of the career and quest scene through whole plays and checks what the player
 * would see and what is stored. A test usually writes stored values first, then builds a
 * PlayScene, lets world time pass with Run, Load or Step, and reads back panels, texts, stored
 * keys and recorded events. The order matters, because the mode, level and first-run flags are
 * taken from the store while the scene starts. Countdown tests take a shorter way: they set
 * CurrentLvlMnger and IsTimeRun by hand, so the clock ticks without the loading phase.
 */
#include "play/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Keys.h"
#include "core/Scenes.h"
#include "play/game_manager_fixture.h"

namespace dc {
namespace {

using test::PlayScene;

class GameManagerTest : public test::PlayTest {};

// Both run flags set to 1 keep the manager from storing first values and from showing the
// tutorial. The numbers differ from the first values (level 1, progress 0, target 300), so a start
// that wrongly overwrote them would show.
void StoreReturningPlayer(int mode) {
  Prefs::SetInt(keys::CurrentMode, mode);
  Prefs::SetInt(keys::FirstTimeRun, 1);
  Prefs::SetInt(keys::SecondTimeRun, 1);
  Prefs::SetInt(keys::CrocLvlStore, 3);
  Prefs::SetInt(keys::CurrentLevlTxt, 120);
  Prefs::SetInt(keys::TargetLevlTxt, 1200);
}

// Counts by each level's own active flag; the list must hold no null entry.
int ActiveLevels(const PlayScene& s) {
  int n = 0;
  for (Object* level : s.levels) n += level->ActiveSelf() ? 1 : 0;
  return n;
}

TEST_F(GameManagerTest, FirstPlayEverStoresFirstValuesShowsTutorialAndWaitsForIt) {
  Prefs::SetInt(keys::CurrentMode, 2);
  PlayScene s;
  // One second stays inside the 2 s of loading; Load then takes the scene past it.
  s.Run(1.0);
  EXPECT_TRUE(s.gm->SceneLoading->ActiveSelf()) << "the loading screen covers the first 2 s";
  s.Load();
  EXPECT_FALSE(s.gm->SceneLoading->ActiveSelf());
  EXPECT_EQ(Prefs::GetInt(keys::FirstTimeRun), 1);
  EXPECT_EQ(Prefs::GetInt(keys::TargetLevlTxt), 300);
  EXPECT_EQ(Prefs::GetInt(keys::CurrentLevlTxt), 0);
  EXPECT_EQ(Prefs::GetInt(keys::CrocLvlStore), 1);
  EXPECT_EQ(s.gm->LvlProgressBar->FillAmount(), 0.0f);
  for (Object* t : s.tutorial) EXPECT_TRUE(t->ActiveSelf());
  EXPECT_FALSE(s.objectivePanel->ActiveSelf());
  // The second flag stays 0 until the tutorial's button is pressed, so seeing the tutorial is not
  // enough to count as having finished it.
  EXPECT_EQ(Prefs::GetInt(keys::SecondTimeRun), 0);

  // The level's opening freezes play behind the tutorial; stand in for it.
  s.world.SetTimeScale(0);
  // With a time scale of 0, five seconds of running neither start the clock nor take anything from
  // the level's 100 s.
  s.Run(5.0);
  EXPECT_FALSE(s.gm->IsTimeRun);
  EXPECT_EQ(s.Level(0)->CurrentTime, 100.0f);

  // The button does several things in one call: it lets time run again, stores that the tutorial
  // is done, opens the objective panel and hides the second tutorial object while the first stays
  // active.
  s.gm->GameObjectiveOn();  // the tutorial's button
  EXPECT_EQ(s.world.GetTime().timeScale, 1.0f);
  EXPECT_EQ(Prefs::GetInt(keys::SecondTimeRun), 1);
  EXPECT_TRUE(s.objectivePanel->ActiveSelf());
  EXPECT_TRUE(s.tutorial[0]->ActiveSelf());
  EXPECT_FALSE(s.tutorial[1]->ActiveSelf());
  s.Run(0.9);
  EXPECT_FALSE(s.gm->IsTimeRun) << "the clock starts 1 s after the objective panel";
  // 0.9 s and 0.2 s make 1.1 s, just past the 1 s delay, so the level has lost about a tenth of a
  // second by now.
  s.Run(0.2);
  EXPECT_TRUE(s.gm->IsTimeRun);
  EXPECT_LT(s.Level(0)->CurrentTime, 100.0f);
  s.Run(1.0);
  EXPECT_FALSE(s.objectivePanel->ActiveSelf()) << "the panel closes 1 s after the clock starts";
}

// One stored career level and what it should lead to: the level index after bounding, and whether
// the first child of the career panels is hidden.
struct LevelCase {
  int stored;
  int played;
  bool raceHidesCounters;
};

TEST_F(GameManagerTest, CareerActivatesExactlyTheStoredLevel) {
  // 15 and -3 lie outside the fifteen levels and are bound to 14 and 0. Levels 2, 7 and 11 are the
  // ones listed here that hide the counters.
  const LevelCase cases[] = {{0, 0, false},   {1, 1, false},   {2, 2, true},
                             {6, 6, false},   {7, 7, true},    {11, 11, true},
                             {14, 14, false}, {15, 14, false}, {-3, 0, false}};
  for (const LevelCase& c : cases) {
    SCOPED_TRACE("stored level " + std::to_string(c.stored));
    // A fresh store and an empty event list per case keep the previous case's values from
    // satisfying this one's checks.
    Prefs::Use(std::make_shared<MemoryStore>());
    Analytics::ClearRecorded();
    StoreReturningPlayer(2);
    Prefs::SetInt(keys::CareerLevelSelct, c.stored);
    // A decoy: Career must not show the quest cash, so the text has to read 0 although 500 is
    // stored here.
    Prefs::SetInt(keys::Questcash, 500);
    // Captures the log before the scene exists, so that messages written during its start are
    // caught.
    test::LogCapture log;
    PlayScene s;
    s.Load();

    EXPECT_EQ(ActiveLevels(s), 1);
    EXPECT_TRUE(s.levels[size_t(c.played)]->ActiveSelf());
    EXPECT_EQ(s.gm->LevelIndex, c.played);
    EXPECT_EQ(s.gm->CurrentLvlMnger.Get(), s.Level(c.played));
    // A stored level outside 0..14 is said once, by the store's checked read.
    EXPECT_EQ(log.Contains("\"CareerLevelSelct\" holds"), c.stored != c.played);
    EXPECT_TRUE(s.careerPanels->ActiveSelf());
    EXPECT_FALSE(s.questPanels->ActiveSelf());
    EXPECT_TRUE(s.careerAI->ActiveSelf());
    EXPECT_FALSE(s.questAI->ActiveSelf());
    EXPECT_EQ(s.careerPanels->Child(0)->ActiveSelf(), !c.raceHidesCounters);
    EXPECT_TRUE(s.careerPanels->Child(1)->ActiveSelf());
    EXPECT_EQ(s.Str(s.gm->CashTxt), "0") << "Career shows Careercash, which nothing writes";

    // The event carries the bounded level, not the stored one: a stored 15 is reported as
    // "Level14".
    const std::string number = std::to_string(c.played);
    ASSERT_FALSE(Analytics::RecordedEvents().empty());
    const AnalyticsEvent& e = Analytics::RecordedEvents().back();
    EXPECT_EQ(e.name, "LevelProgression");
    EXPECT_EQ(e.paramName, "LevelStarted");
    EXPECT_EQ(e.paramValue, "Level" + number);
    EXPECT_TRUE(log.Contains("LevelStarted" + number));

    EXPECT_TRUE(s.objectivePanel->ActiveSelf()) << "a returning player sees the objective";
    for (Object* t : s.tutorial) EXPECT_FALSE(t->ActiveSelf());
    EXPECT_EQ(Prefs::GetInt(keys::CrocLvlStore), 3) << "no first values for a returning player";
  }
}

// Any mode tested here other than 2 takes the Quest path: no level is activated, the player is
// moved to the quest spawn and the stored quest cash goes back to 0.
TEST_F(GameManagerTest, EveryOtherModeSetsUpQuest) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    Prefs::Use(std::make_shared<MemoryStore>());
    Analytics::ClearRecorded();
    StoreReturningPlayer(mode);
    Prefs::SetInt(keys::Questcash, 500);
    // Temp1 and Temp2 choose the entry shown in the first and second slot. Temp3 is left unset,
    // which reads as 0, so the third slot shows its first entry.
    Prefs::SetInt(keys::Temp1, 2);
    Prefs::SetInt(keys::Temp2, 4);
    // 0.1 agrees with the stored progress of 120 out of 1200.
    Prefs::SetFloat(keys::FillBar, 0.1f);
    PlayScene s;
    // A turn of 90 degrees before loading lets the test tell that the spawn gives the player its
    // position but not its rotation.
    s.player->SetEulerAngles({0, 90, 0});
    s.Load();

    EXPECT_EQ(ActiveLevels(s), 0);
    EXPECT_EQ(s.gm->CurrentLvlMnger.Get(), nullptr);
    EXPECT_EQ(s.player->Position(), s.questSpawn->Position());
    EXPECT_NEAR(s.player->EulerAngles().y, 90.0f, 1e-3f) << "the rotation is kept";
    EXPECT_TRUE(s.questPanels->ActiveSelf());
    EXPECT_FALSE(s.careerPanels->ActiveSelf());
    EXPECT_TRUE(s.questAI->ActiveSelf());
    EXPECT_FALSE(s.careerAI->ActiveSelf());
    EXPECT_EQ(Prefs::GetInt(keys::Questcash), 0);
    ASSERT_FALSE(Analytics::RecordedEvents().empty());
    // Quest reports the fixed number 25, which lies outside the career levels 0 to 14.
    EXPECT_EQ(Analytics::RecordedEvents().back().paramValue, "Level25");

    EXPECT_EQ(s.gm->QuestObjectiveStore1.Get(), s.slots[0][2]);
    EXPECT_EQ(s.gm->QuestObjectiveStore2.Get(), s.slots[1][4]);
    EXPECT_EQ(s.gm->QuestObjectiveStore3.Get(), s.slots[2][0]);
    EXPECT_EQ(s.gm->CrocLvlStore, 3);
    EXPECT_EQ(s.gm->CurrentLevelProgress, 120);
    EXPECT_EQ(s.gm->TargetLevelProgress, 1200);
    EXPECT_EQ(s.Str(s.gm->CrocLevlTxt), "3");
    EXPECT_EQ(s.Str(s.gm->TargetLevelProgressTxt), "1200");
    EXPECT_FLOAT_EQ(s.gm->LvlProgressBar->FillAmount(), 0.1f);
    if (mode == 0) {
      EXPECT_EQ(s.Str(s.gm->CashTxt), "0");
    }

    // Three more seconds are well beyond the point at which a career level's clock would have
    // started.
    s.Run(3.0);
    EXPECT_FALSE(s.gm->IsTimeRun) << "Quest has no clock";
  }
}

TEST_F(GameManagerTest, CountdownShowsMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Fractions are cut off, not rounded: 125.7 s is 2 minutes and 5 seconds, and 59.9 s stays at
  // 00:59. Minutes are not carried into hours, so 6000 s reads 100:00.
  const Case cases[] = {
      {600, "10:00"}, {125.7f, "02:05"}, {59.9f, "00:59"}, {0.4f, "00:00"}, {6000, "100:00"}};
  PlayScene s;
  s.gm->CurrentLvlMnger = s.Level(0);
  s.gm->IsTimeRun = true;
  for (const Case& c : cases) {
    s.Level(0)->CurrentTime = c.seconds;
    s.world.Step(0);  // a frame without game time shows the value as it is
    EXPECT_EQ(s.Str(s.gm->CurrentTimeTxt), c.text) << c.seconds;
  }
  // The last 0.4 s already read 00:00, yet the clock goes on; reaching zero stops it, not the
  // text.
  EXPECT_TRUE(s.gm->IsTimeRun);
}

TEST_F(GameManagerTest, TimedOutLevelAsksForTheFailScene) {
  PlayScene s;
  // The scene has to be registered for the request to be able to load it. Until then the active
  // name is empty, because PlayScene fills its world without loading a named scene.
  s.world.RegisterScene(std::string(scene_names::LvlFailScene),
                        [](World& w) { w.CreateObject("FailScreen"); });
  s.gm->CurrentLvlMnger = s.Level(3);
  s.Level(3)->CurrentTime = 0.05f;
  s.gm->IsTimeRun = true;
  // Two steps use about 0.033 s of the 0.05 s left, so nothing may happen yet. The two steps
  // further down bring the total to about 0.067 s, which covers both the timeout and the scene
  // change.
  s.world.Step(1.0 / 60);
  s.world.Step(1.0 / 60);
  EXPECT_EQ(s.world.ActiveSceneName(), "");
  s.world.Step(1.0 / 60);
  s.world.Step(1.0 / 60);
  EXPECT_EQ(s.world.ActiveSceneName(), scene_names::LvlFailScene);
}

// When IslevelFailed is already set, running out of time shows the level's ending cutscene and
// stops the clock in place of asking for the fail scene.
TEST_F(GameManagerTest, TimedOutFailedLevelPlaysItsEndingInstead) {
  PlayScene s;
  // Registered although it must not load: a wrong request would then show up in the active scene
  // name.
  s.world.RegisterScene(std::string(scene_names::LvlFailScene),
                        [](World& w) { w.CreateObject("FailScreen"); });
  LevelManager* level = s.Level(4);
  level->IslevelFailed = true;
  Object* ending = s.Inactive("Ending", s.levels[4]);
  level->endingCutscene = ending;
  s.gm->CurrentLvlMnger = level;
  level->CurrentTime = 0.05f;
  s.gm->IsTimeRun = true;
  // Four times the 0.05 s left, so the clock would go below zero if it were not stopped; the text
  // must still read 00:00.
  s.Run(0.2);
  EXPECT_FALSE(s.gm->IsTimeRun);
  EXPECT_TRUE(ending->ActiveSelf());
  EXPECT_EQ(s.world.ActiveSceneName(), "");
  EXPECT_EQ(s.Str(s.gm->CurrentTimeTxt), "00:00");
}

TEST_F(GameManagerTest, CountdownWithoutALevelStopsWithALogLine) {
  PlayScene s;
  test::LogCapture log;
  s.gm->IsTimeRun = true;
  // Several frames pass, but the first one clears IsTimeRun, so the warning is not repeated on the
  // frames after it.
  s.Run(0.1);
  EXPECT_FALSE(s.gm->IsTimeRun);
  EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(GameManagerTest, LevelMetBeforeItsClockStartsKeepsTheClockStopped) {
  StoreReturningPlayer(2);
  PlayScene s;
  // Loading takes 2 s and the clock waits 1 s more, so 2.5 s falls between the two.
  s.Run(2.5);  // the objective panel is up; the clock would start at 3 s
  ASSERT_FALSE(s.gm->IsTimeRun);
  LevelManager* level = s.Level(0);
  // Bringing the count up to the target and then calling CareerTargetUpdate meets the level while
  // the delayed clock start is still pending.
  level->currentCareerTarget = level->LevelCareerTarget;
  level->CareerTargetUpdate();
  // Runs to 3.5 s, past the moment at which the pending start would have fired.
  s.Run(1.0);
  EXPECT_FALSE(s.gm->IsTimeRun) << "a closing level's clock would time out into the fail scene";
}

TEST_F(GameManagerTest, PauseFreezesTheCountdown) {
  StoreReturningPlayer(2);
  PlayScene s;
  s.Run(3.2);
  ASSERT_TRUE(s.gm->IsTimeRun);
  s.gm->Paused();
  EXPECT_TRUE(s.pausePanel->ActiveSelf());
  EXPECT_EQ(s.world.GetTime().timeScale, 0.0f);
  const float frozen = s.Level(0)->CurrentTime;
  s.Run(2.0);
  // Exact equality is right here, as no game time passes at a time scale of 0.
  EXPECT_EQ(s.Level(0)->CurrentTime, frozen);
  s.gm->Resume();
  EXPECT_FALSE(s.pausePanel->ActiveSelf());
  s.Run(1.0);
  // The tolerance leaves room for time being taken off in whole frames.
  EXPECT_NEAR(s.Level(0)->CurrentTime, frozen - 1.0f, 0.05f);
}

TEST_F(GameManagerTest, MenuAndReplayRestoreTimeBeforeLoading) {
  // Member pointers let one loop press four different buttons and name the scene each should lead
  // to.
  struct Case {
    void (GameManager::*button)();
    std::string_view scene;
  };
  const Case cases[] = {{&GameManager::GoToMenu, scene_names::MainMenu},
                        {&GameManager::Replay, scene_names::CareerAndQuestMode},
                        {&GameManager::LevelComp, scene_names::LvlCompScene},
                        {&GameManager::LevelFail, scene_names::LvlFailScene}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene));
    PlayScene s;
    s.world.RegisterScene(std::string(c.scene), [](World& w) { w.CreateObject("Next"); });
    s.world.Step(1.0 / 60);
    // Going to the menu and replaying set the time scale back to 1 themselves; the two level-end
    // buttons leave it as they find it.
    const bool restores =
        c.scene == scene_names::MainMenu || c.scene == scene_names::CareerAndQuestMode;
    // Pausing first puts the time scale at 0; otherwise a value of 1 afterwards would prove
    // nothing.
    s.gm->Paused();
    GameManager* gm = s.gm;
    (gm->*c.button)();
    EXPECT_EQ(s.world.GetTime().timeScale, restores ? 1.0f : 0.0f);
    // The buttons request a scene, and one more step gives the world the chance to switch to it.
    s.world.Step(1.0 / 60);
    EXPECT_EQ(s.world.ActiveSceneName(), c.scene);
  }
}

TEST_F(GameManagerTest, EachSceneStartTakesOverTheInstance) {
  World world;
  // Captured by reference, so it points at the newest manager after every run of the scene
  // builder.
  GameManager* built = nullptr;
  world.RegisterScene(std::string(scene_names::CareerAndQuestMode), [&](World& w) {
    built = w.CreateObject("GameManager")->AddComponent<GameManager>();
  });
  ASSERT_TRUE(world.LoadSceneNow(scene_names::CareerAndQuestMode));
  world.Step(1.0 / 60);
  GameManager* first = built;
  EXPECT_EQ(GameManager::instance.Get(), first);

  // A second manager in the same world must not take over while the first is still alive.
  Object* second = world.CreateObject("SecondManager");
  second->AddComponent<GameManager>();
  world.Step(1.0 / 60);
  EXPECT_EQ(GameManager::instance.Get(), first) << "a live manager is kept";

  // Loading the scene again ends the first manager and runs the builder anew. From here on the old
  // pointer may be compared but not followed.
  ASSERT_TRUE(world.LoadSceneNow(scene_names::CareerAndQuestMode));
  world.Step(1.0 / 60);
  EXPECT_NE(built, first);
  EXPECT_EQ(GameManager::instance.Get(), built) << "the manager of a gone scene is replaced";
}

// The warning comes on somewhere between 0.5 and 0.2 of the health bar and is not taken back when
// the health rises to 0.9.
TEST_F(GameManagerTest, LowHealthWarningStaysOnOnceShown) {
  PlayScene s;
  Slider* bar = s.gm->HealthSystem.Get();
  bar->SetValue(0.5f);
  s.Run(0.1);
  EXPECT_FALSE(s.lowHealth->ActiveSelf());
  bar->SetValue(0.2f);
  s.Run(0.05);
  EXPECT_TRUE(s.lowHealth->ActiveSelf());
  bar->SetValue(0.9f);
  s.Run(0.1);
  EXPECT_TRUE(s.lowHealth->ActiveSelf());
}

TEST_F(GameManagerTest, MissingSceneContentIsReportedOnceAtStart) {
  StoreReturningPlayer(0);
  test::LogCapture log;
  PlayScene s;
  // Both objects are removed before the first step, because the manager looks for missing content
  // when it starts.
  s.gm->TutorialStart.pop_back();
  s.lockOverlay->SetParent(nullptr);
  s.world.Step(1.0 / 60);
  const size_t atStart = log.Warnings().size();
  EXPECT_EQ(atStart, 2u);
  s.Load();
  // The stored lock value sends fireLimitCheck to the detached overlay, and GameObjectiveOn then
  // reaches for the shortened tutorial list, so both gaps are used again after the start.
  Prefs::SetString(keys::Fire, std::string(keys::fire_values::Lock));
  s.gm->fireLimitCheck();
  s.gm->GameObjectiveOn();
  EXPECT_EQ(log.Warnings().size(), atStart) << "later uses skip the missing objects quietly";
}

}  // namespace
}  // namespace dc

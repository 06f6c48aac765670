// The Destruction manager: level start, tutorial freeze, countdown and time-out, fire ration,
// bite, zoom, screens, rewards and the crocodile's death.
#include "destruction/DestructionGameMnger.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Keys.h"
#include "core/RewardReceiver.h"
#include "core/Scenes.h"
#include "play/PlayControls.h"
#include "destruction/destruction_fixture.h"
#include "engine/services/Analytics.h"
#include "engine/services/Prefs.h"

namespace dc {
namespace {

using test::DestructionScene;

class DestructionManagerTest : public test::DestructionTest {};

// Call this before constructing the scene. Mode 1 is Destruction, which the rewards also check,
// and SecondTimeRun skips the tutorial that would otherwise freeze time when loading ends. The
// level is a zero-based index into the limits and targets.
void StoreReturningPlayer(int level = 0) {
  Prefs::SetInt(keys::CurrentMode, 1);
  Prefs::SetInt(keys::SecondTimeRun, 1);
  Prefs::SetInt(keys::DestructionLevelSelct, level);
}

TEST_F(DestructionManagerTest, LevelStartBuildsTheLevelAndStartsTheClockAfterTheObjective) {
  StoreReturningPlayer(2);
  // The stored index 2 picks the third column: 90 s and 650 points. The three levels have
  // different targets, so a wrong index shows up in the labels.
  DestructionScene s({100, 100, 90}, {300, 400, 650});
  s.Run(1.0);
  EXPECT_TRUE(s.loading->ActiveSelf()) << "the cover hides the first 2 s";
  EXPECT_FALSE(s.props->ActiveSelf());
  s.Load();
  EXPECT_FALSE(s.loading->ActiveSelf());
  EXPECT_TRUE(s.props->ActiveSelf());
  EXPECT_NE(s.world.FindByName("Barn"), nullptr) << "the environment is copied in";
  EXPECT_EQ(s.player->Position(), s.spawn->Position());
  EXPECT_EQ(s.gm->LevelIndex, 2);
  EXPECT_EQ(s.Str(s.gm->DestructionTargetTxt), "650");
  EXPECT_EQ(s.Str(s.gm->CurrentTargetTxt), "0");
  EXPECT_EQ(s.Str(s.gm->CashTxt), "0");
  EXPECT_EQ(s.Str(s.gm->ObjectiveDestructTxt),
            "Get<color=green> 650  </color>DESTRUCTION POINTS BY BREAKING AS MUCH PROPS AS YOU "
            "CAN TO COMPLETE THE LEVELS.");
  EXPECT_EQ(s.Str(s.gm->HintTxt), s.Str(s.gm->ObjectiveDestructTxt));
  EXPECT_TRUE(s.objectivePanel->ActiveSelf());
  ASSERT_EQ(Analytics::RecordedEvents().size(), 1u);
  EXPECT_EQ(Analytics::RecordedEvents()[0].paramValue, "Level215");
  // This brings the total to about 5.5 s. The cover goes at 2 s and the objective about 2 s later,
  // so the clock has had over a second to fall below 90.
  s.Run(2.5);
  EXPECT_FALSE(s.objectivePanel->ActiveSelf()) << "the objective shows for 2 s";
  EXPECT_TRUE(s.gm->IsTimeRun);
  EXPECT_LT(s.Level().CurrentTime, 90.0f);
}

TEST_F(DestructionManagerTest, FirstRunWaitsFrozenBehindTheTutorialUntilGameObjectiveOn) {
  // SecondTimeRun is left unset, which is what makes this a first run.
  Prefs::SetInt(keys::CurrentMode, 1);
  DestructionScene s;
  s.Load();
  EXPECT_EQ(s.world.GetTime().timeScale, 0.0f);
  EXPECT_TRUE(s.tutorial[0]->ActiveSelf());
  EXPECT_TRUE(s.tutorial[1]->ActiveSelf());
  EXPECT_TRUE(s.gm->IsTimeRun) << "set, but the frozen clock does not move";
  s.Run(5);
  // Exact equality is fair here: with a time scale of 0 the 300 frames subtract nothing.
  EXPECT_EQ(s.Level().CurrentTime, 100.0f);

  s.gm->GameObjectiveOn();
  EXPECT_EQ(s.world.GetTime().timeScale, 1.0f);
  EXPECT_EQ(Prefs::GetInt(keys::SecondTimeRun), 1);
  EXPECT_TRUE(s.tutorial[0]->ActiveSelf()) << "only element 1 is closed";
  EXPECT_FALSE(s.tutorial[1]->ActiveSelf());
  EXPECT_TRUE(s.objectivePanel->ActiveSelf());
  // One second is enough although the objective panel is still open, because IsTimeRun was already
  // set and unfreezing alone lets the clock move.
  s.Run(1.0);
  EXPECT_LT(s.Level().CurrentTime, 100.0f);
}

TEST_F(DestructionManagerTest, ALevelWithNoTimeFailsOnItsFirstRunningFrame) {
  StoreReturningPlayer();
  DestructionScene s({0});
  // 120 frames stop just short of the end of the load sequence, so the next two steps can be told
  // apart: one sets the clock going, the other counts it down from 0 to below zero.
  s.Run(2.0);
  ASSERT_FALSE(s.gm->IsTimeRun);
  s.world.Step(1.0 / 60);  // the load sequence ends and the clock is set
  s.world.Step(1.0 / 60);  // its first running frame
  EXPECT_EQ(s.failLoads, 1);
}

TEST_F(DestructionManagerTest, ClockPassingZeroShowsZeroAndLoadsTheFailSceneInThatFrame) {
  // Less than one frame of about 0.0167 s, so a single step takes the clock to roughly -0.007,
  // which the label must still show as zero.
  DestructionScene s({0.01f});
  // The interface survives the load, so the label can be read after the frame.
  s.world.DontDestroyOnLoad(s.gm->CurrentTimeTxt->GameObject().Parent());
  // Copied before the step, because the manager that holds it does not survive the scene load.
  Ref<Text> clock = s.gm->CurrentTimeTxt;
  s.gm->IsTimeRun = true;
  s.world.Step(1.0 / 60);
  EXPECT_EQ(s.Str(clock), "00:00");
  EXPECT_EQ(s.failLoads, 1) << "the load ends the very frame the clock passed zero";
}

TEST_F(DestructionManagerTest, CountdownShowsWholeMinutesAndSeconds) {
  // Fractions are cut, not rounded: 125.7 is 125 whole seconds, or 2 * 60 + 5, and 59.99 stays at
  // 59. A value below zero is shown as zero.
  const std::pair<float, const char*> cases[] = {
      {125.7f, "02:05"}, {60, "01:00"}, {59.99f, "00:59"}, {0.5f, "00:00"}, {-0.01f, "00:00"}};
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(play_controls::CountdownText(seconds), text) << seconds;
}

TEST_F(DestructionManagerTest, TwoFireUsesLockTheFireUntilTheFireLoadReward) {
  StoreReturningPlayer();
  // Written explicitly, so the check after two uses can show that the stored number was left alone
  // while tempCount rose to 2.
  Prefs::SetInt(keys::fireCount, 0);
  DestructionScene s;
  s.Load();
  for (int use = 1; use <= 2; ++use) {
    s.gm->FireBttonOn();
    EXPECT_TRUE(s.animal->PinnedPressed()) << "use " << use;
    s.gm->FireCount();
    EXPECT_TRUE(s.pc->IsOneRun);
    EXPECT_FALSE(s.animal->PinnedPressed()) << "the breath is released at once";
    // Slightly more than the one-second busy time; without the wait the second press would be
    // ignored as coming from a busy crocodile.
    s.Run(1.1);
    EXPECT_FALSE(s.pc->IsOneRun) << "free again 1 s later";
  }
  EXPECT_EQ(s.gm->tempCount, 2);
  EXPECT_TRUE(s.badge->ActiveSelf());
  EXPECT_TRUE(s.gm->watchvideo);
  EXPECT_EQ(Prefs::GetString(keys::Fire), "Lock");
  EXPECT_EQ(Prefs::GetInt(keys::fireCount), 0) << "Destruction's uses are not stored";

  // The busy time has already run out, so it is the lock and not IsOneRun that stops this press.
  s.gm->FireBttonOn();
  EXPECT_FALSE(s.animal->PinnedPressed()) << "locked fire does nothing";
  EXPECT_FALSE(s.animal->IsModeActive());

  // A number other than zero is planted so that the reward's reset of the stored count can be
  // seen. Payment also depends on the stored mode being 1, set by StoreReturningPlayer.
  Prefs::SetInt(keys::fireCount, 5);
  ASSERT_TRUE(rewards::PayFirst(RewardKind::FireLoad));
  EXPECT_EQ(s.gm->tempCount, 0);
  EXPECT_EQ(Prefs::GetInt(keys::fireCount), 0);
  EXPECT_EQ(Prefs::GetString(keys::Fire), "Unlock");
  EXPECT_FALSE(s.badge->ActiveSelf());
  s.gm->FireBttonOn();
  EXPECT_TRUE(s.animal->PinnedPressed());
}

TEST_F(DestructionManagerTest, StoredFireStateCarriesIntoTheLevel) {
  StoreReturningPlayer();
  // No fire is used in this test, so the badge, the watchvideo flag and the count of 2 can come
  // from these stored values alone.
  Prefs::SetString(keys::Fire, "Lock");
  Prefs::SetInt(keys::fireCount, 2);
  DestructionScene s;
  s.Load();
  EXPECT_TRUE(s.badge->ActiveSelf());
  EXPECT_TRUE(s.gm->watchvideo);
  EXPECT_EQ(s.gm->tempCount, 2);
  s.gm->FireBttonOn();
  EXPECT_FALSE(s.animal->PinnedPressed());
}

TEST_F(DestructionManagerTest, BusyCrocodileIgnoresTheFireButton) {
  StoreReturningPlayer();
  DestructionScene s;
  s.Load();
  // Fire is unlocked and unused here, which leaves the busy flag as the one reason for the press
  // to be refused.
  s.pc->IsOneRun = true;
  s.gm->FireBttonOn();
  EXPECT_FALSE(s.animal->PinnedPressed());
}

TEST_F(DestructionManagerTest, EnemyAttackTwiceStartsOneAttack) {
  StoreReturningPlayer();
  DestructionScene s;
  s.Load();
  // A beast without a controller: every search that finds it says so in the log.
  Object* beast = s.world.CreateObject("Beast");
  beast->SetTag(std::string(tags::Enemy));
  beast->SetPosition(s.player->Position() + Vec3{0, 0, 1});
  beast->AddComponent<BoxCollider>();
  // Opened after loading, so warnings from the level start are not counted. From here one warning
  // stands for one search: 1 after the first bite, still 1 after the repeated call, 2 once the
  // attack was stopped and started again.
  test::LogCapture log;
  s.gm->EnemyAttack();
  EXPECT_TRUE(s.gm->Attacking);
  EXPECT_TRUE(s.pc->IsOneRun);
  EXPECT_FALSE(s.mouth->GetComponent<BoxCollider>()->Enabled());
  s.gm->EnemyAttack();
  EXPECT_EQ(log.Warnings().size(), 1u) << "one bite, one search";
  // This is what makes another bite possible: it clears Attacking and the busy flag and switches
  // the mouth box back on. Without it the next EnemyAttack would return without searching.
  s.gm->EenmyAttackStop();
  EXPECT_FALSE(s.gm->Attacking);
  EXPECT_FALSE(s.pc->IsOneRun);
  EXPECT_TRUE(s.mouth->GetComponent<BoxCollider>()->Enabled());
  s.gm->EnemyAttack();
  EXPECT_EQ(log.Warnings().size(), 2u) << "the next bite searches again";
}

TEST_F(DestructionManagerTest, ZoomPressesCycleThroughThreeFieldsOfView) {
  StoreReturningPlayer();
  DestructionScene s;
  // Set after loading to the last value of the cycle, so the first press must make a visible
  // change to 50 and the fourth shows the wrap from 30 back to 50.
  s.camera->lens.fieldOfView = 30;
  const float expected[] = {50, 40, 30, 50};
  for (float target : expected) {
    s.gm->ZoomSystem();
    // The lens eases to its new value over time, so the check waits 1.2 s and allows 0.2 degrees
    // of difference.
    s.Run(1.2);
    EXPECT_NEAR(s.camera->lens.fieldOfView, target, 0.2f);
  }
  EXPECT_TRUE(s.camera->commonLens);
}

TEST_F(DestructionManagerTest, LowHealthOfferShowsAtOneFifthAndStays) {
  DestructionScene s;
  s.world.Step(1.0 / 60);
  EXPECT_FALSE(s.lowHealth->ActiveSelf());
  // Exactly one fifth, which pins the limit as inclusive. Going back to full afterwards must not
  // hide the offer again.
  s.gm->HealthSystem->SetValue(0.2f);
  s.world.Step(1.0 / 60);
  EXPECT_TRUE(s.lowHealth->ActiveSelf());
  s.gm->HealthSystem->SetValue(1);
  s.world.Step(1.0 / 60);
  EXPECT_TRUE(s.lowHealth->ActiveSelf());
}

TEST_F(DestructionManagerTest, RewardsArePaidOnlyWhileTheStoredModeIsDestruction) {
  DestructionScene s;
  s.world.Step(1.0 / 60);
  // Takes health from 100 to 40, so the 100 read after the paid reward can only mean a refill.
  s.player->GetComponent<DamageReceiver>()->ReceiveDamage(60);
  for (int mode : {0, 2}) {
    Prefs::SetInt(keys::CurrentMode, mode);
    EXPECT_FALSE(rewards::PayFirst(RewardKind::FullHealth)) << mode;
  }
  Prefs::SetInt(keys::CurrentMode, 1);
  // Even in the right mode the manager turns down a kind of reward it does not handle, leaving it
  // for another receiver.
  EXPECT_FALSE(s.gm->PaysReward(RewardKind::TemporarySkin));
  ASSERT_TRUE(rewards::PayFirst(RewardKind::FullHealth));
  EXPECT_EQ(s.player->GetComponent<DamageReceiver>()->Health().Value(), 100.0f);
  s.gm->GetObjectPtr()->SetActive(false);
  EXPECT_FALSE(rewards::PayFirst(RewardKind::FireLoad)) << "a disabled manager left the receivers";
}

TEST_F(DestructionManagerTest, ScreensSetTheTimeScaleAndLoadTheirScenes) {
  // Pairs a screen button, as a pointer to a member function, with the scene it must load, so both
  // go through the same steps.
  struct Case {
    void (DestructionGameMnger::*button)();
    std::string_view scene;
  };
  const Case cases[] = {{&DestructionGameMnger::GoToMenu, scene_names::MainMenu},
                        {&DestructionGameMnger::Replay, scene_names::DestructionMode}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene));
    DestructionScene s;
    s.world.RegisterScene(std::string(c.scene), [](World& w) { w.CreateObject("Next"); });
    s.world.Step(1.0 / 60);
    s.gm->Paused();
    EXPECT_TRUE(s.pausePanel->ActiveSelf());
    EXPECT_EQ(s.world.GetTime().timeScale, 0.0f);
    (s.gm->*c.button)();
    // The time scale is back at once, in the button call itself, while the scene is checked after
    // the next step. Pausing first is what gives this check its meaning, since 1 is also the
    // normal value.
    EXPECT_EQ(s.world.GetTime().timeScale, 1.0f);
    s.world.Step(1.0 / 60);
    EXPECT_EQ(s.world.ActiveSceneName(), c.scene);
  }
  DestructionScene s;
  s.gm->Paused();
  s.gm->Resume();
  EXPECT_FALSE(s.pausePanel->ActiveSelf());
  EXPECT_EQ(s.world.GetTime().timeScale, 1.0f);
}

TEST_F(DestructionManagerTest, CrocodileDeathFailsTheLevelOnceAndNotAfterAWin) {
  {
    DestructionScene s;
    s.gm->IsTimeRun = true;
    s.gm->CrocodileDied();
    // The repeated call must not ask for a second load; the count is read after a step, when the
    // load has taken place.
    s.gm->CrocodileDied();
    EXPECT_FALSE(s.gm->IsTimeRun);
    s.world.Step(1.0 / 60);
    EXPECT_EQ(s.failLoads, 1);
  }
  {
    DestructionScene s;
    // The first claim succeeds and marks the level as won. A death after that must not load the
    // fail scene, and a second claim is refused.
    ASSERT_TRUE(s.gm->ClaimWin());
    s.gm->CrocodileDied();
    s.world.Step(1.0 / 60);
    EXPECT_EQ(s.failLoads, 0);
    EXPECT_FALSE(s.gm->ClaimWin()) << "won once";
  }
}

TEST_F(DestructionManagerTest, AStoredLevelPastTheTableIsPlayedAsTheLastWithALogLine) {
  StoreReturningPlayer(12);
  // Opened before the scene is built, so the line is caught whether it is written during
  // construction or in the first step.
  test::LogCapture log;
  // Two levels make index 1 the last, so the stored 12 must come down to 1.
  DestructionScene s({100, 120}, {300, 400});
  s.world.Step(1.0 / 60);
  EXPECT_EQ(s.gm->LevelIndex, 1);
  EXPECT_TRUE(log.Contains("does not exist"));
}

}  // namespace
}  // namespace dc

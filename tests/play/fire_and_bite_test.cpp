/*
 * Exercises the manager's fire breath, bite, health refill, ad rewards, zoom and eating sound in a
 * loaded play scene. The tests call the handlers that buttons and animation events would call, in
 * the same order, then run the scene for a set time to let delayed steps finish. Button state, the
 * pinned input, the crocodile's freedom to move and the stored fire count are checked together,
 * because one action changes several of them.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Keys.h"
#include "core/RewardReceiver.h"
#include "play/GameManager.h"
#include "play/game_manager_fixture.h"

namespace dc {
namespace {

using test::PlayScene;

class FireAndBiteTest : public test::PlayTest {
 protected:
  // Starts in Quest mode with no fire uses written here. Tests that need a used-up ration or a
  // stored lock write it before loading the scene.
  void SetUp() override {
    test::PlayTest::SetUp();
    Prefs::SetInt(keys::CurrentMode, 0);
    Prefs::SetInt(keys::FirstTimeRun, 1);
    Prefs::SetInt(keys::SecondTimeRun, 1);
    Prefs::SetInt(keys::TargetLevlTxt, 300);
  }
  // One fire breath as the button and the animation drive it.
  static void Breathe(PlayScene& s) {
    // The order matters: the press starts the breath, FireCount books the use and blocks the
    // crocodile, and the release ends the breath and starts the timer that frees it.
    s.gm->FireBttonOn();
    s.gm->FireCount();
    s.gm->FireBttonoff();
  }
  static bool ButtonOn(const Object* o) { return o->GetComponent<Button>()->Enabled(); }
};

TEST_F(FireAndBiteTest, FireRationLocksAfterTwoUsesAndFireLoadUnlocksIt) {
  PlayScene s;
  s.Load();

  s.gm->FireBttonOn();
  EXPECT_EQ(s.animal->ActiveMode(), test::kPinnedMode) << "the button presses the pinned input";
  s.gm->FireCount();
  EXPECT_EQ(Prefs::GetInt(keys::fireCount), 1);
  EXPECT_TRUE(s.pc->IsOneRun);
  EXPECT_TRUE(s.blocker->ActiveSelf());
  EXPECT_FALSE(ButtonOn(s.attackButton));
  EXPECT_FALSE(s.MouthOpen());
  EXPECT_FALSE(s.damage->Enabled());
  s.gm->FireBttonoff();
  EXPECT_FALSE(s.animal->IsModeActive()) << "the release ends the held breath";
  EXPECT_EQ(Prefs::GetString(keys::Fire), "Unlock");
  EXPECT_FALSE(s.lockOverlay->ActiveSelf());
  EXPECT_FALSE(s.gm->watchvideo);
  // 0.4 s and then 0.15 s straddle the 0.5 s delay, so the crocodile must still be held at the
  // first check and be free at the second.
  s.Run(0.4);
  EXPECT_TRUE(s.pc->IsOneRun) << "the crocodile is free 0.5 s after the release";
  s.Run(0.15);
  EXPECT_FALSE(s.pc->IsOneRun);
  EXPECT_TRUE(s.MouthOpen());
  EXPECT_TRUE(s.damage->Enabled());
  EXPECT_FALSE(ButtonOn(s.attackButton)) << "the bite button waits for the end of the move";
  EXPECT_TRUE(s.blocker->ActiveSelf());

  // The second use brings the count to 2, which stores the lock, shows the overlay and offers the
  // video. The first use left all three off.
  Breathe(s);
  EXPECT_EQ(Prefs::GetInt(keys::fireCount), 2);
  EXPECT_EQ(Prefs::GetString(keys::Fire), "Lock");
  EXPECT_TRUE(s.lockOverlay->ActiveSelf());
  EXPECT_TRUE(s.gm->watchvideo);
  s.Run(0.6);

  // At two uses the button still presses; past that it is spent.
  s.gm->FireBttonOn();
  EXPECT_EQ(s.animal->ActiveMode(), test::kPinnedMode);
  s.gm->FireCount();
  s.gm->FireBttonoff();
  EXPECT_EQ(s.gm->tempCount, 3);
  s.Run(0.6);
  // With the count at 3 the press no longer starts a mode, unlike the press made at 2.
  s.gm->FireBttonOn();
  EXPECT_FALSE(s.animal->IsModeActive());

  // Resets the running count as well as the stored one, and clears the lock, so the button works
  // again at once without reloading the scene.
  s.gm->FireLoad();
  EXPECT_EQ(s.gm->tempCount, 0);
  EXPECT_EQ(Prefs::GetInt(keys::fireCount), 0);
  EXPECT_EQ(Prefs::GetString(keys::Fire), "Unlock");
  EXPECT_FALSE(s.lockOverlay->ActiveSelf());
  EXPECT_FALSE(s.gm->watchvideo);
  s.gm->FireBttonOn();
  EXPECT_EQ(s.animal->ActiveMode(), test::kPinnedMode);
}

TEST_F(FireAndBiteTest, FireButtonWhileBurningAtTheLimitReleases) {
  // The count is stored before the load, so the manager begins at the limit, where one more press
  // is still accepted.
  Prefs::SetInt(keys::fireCount, 2);
  PlayScene s;
  s.Load();
  s.gm->FireBttonOn();
  s.gm->FireCount();
  ASSERT_TRUE(s.animal->PinnedPressed());
  s.gm->FireBttonOn();  // a second finger while busy at the limit
  EXPECT_FALSE(s.animal->PinnedPressed());
}

TEST_F(FireAndBiteTest, NextPlayRestoresTheFireLock) {
  struct Case {
    const char* stored;
    bool overlayInScene;
    bool overlay;
    bool watchvideo;
  };
  // The scene's own overlay state is set against the stored one: "Lock" must turn on an overlay
  // that starts off, and "Unlock" must turn off one that starts on. The stored count of 2 is kept
  // in each row.
  const Case cases[] = {{"Lock", false, true, true},
                        {"Unlock", true, false, false},
                        {"", true, true, false},
                        {"", false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("Fire \"") + c.stored + "\"");
    Prefs::SetString(keys::Fire, c.stored);
    Prefs::SetInt(keys::fireCount, 2);
    PlayScene s(c.overlayInScene);
    s.Load();
    EXPECT_EQ(s.lockOverlay->ActiveSelf(), c.overlay);
    EXPECT_EQ(s.gm->watchvideo, c.watchvideo);
    EXPECT_EQ(s.gm->tempCount, 2);
  }
}

TEST_F(FireAndBiteTest, BiteBlocksButtonsUntilTheMoveEnds) {
  PlayScene s;
  s.Load();
  // Modes 1 and 4 are switched off up front so that the checks at the end can show DeclearallBools
  // turning them back on.
  s.animal->EnableMode(1, false);
  s.animal->EnableMode(4, false);

  s.gm->AttackBtton();
  EXPECT_TRUE(s.animal->PinnedPressed());
  s.gm->EnemyAttack();
  EXPECT_TRUE(s.gm->Attacking);
  EXPECT_TRUE(s.pc->IsOneRun);
  EXPECT_TRUE(s.blocker->ActiveSelf());
  EXPECT_FALSE(ButtonOn(s.fireButton));
  EXPECT_FALSE(ButtonOn(s.attackButton));
  EXPECT_FALSE(s.MouthOpen());
  EXPECT_FALSE(s.damage->Enabled());

  s.gm->AttackBtton();  // pressed again while busy: lets go
  EXPECT_FALSE(s.animal->PinnedPressed());

  // The button is switched on by hand as a probe: if a repeated bite event ran its blocking again,
  // the button would go off. It is switched back afterwards so that the later checks start from
  // the blocked state.
  s.gm->FireBttn->SetEnabled(true);
  s.gm->EnemyAttack();
  EXPECT_TRUE(ButtonOn(s.fireButton)) << "a second bite event while attacking changes nothing";
  s.gm->FireBttn->SetEnabled(false);

  // The bite ends in two stages. This one frees the crocodile, its mouth and its damage intake,
  // while the buttons stay blocked until DeclearallBools runs.
  s.gm->EenmyAttackStop();
  EXPECT_FALSE(s.gm->Attacking);
  EXPECT_FALSE(s.pc->IsOneRun);
  EXPECT_TRUE(s.MouthOpen());
  EXPECT_TRUE(s.damage->Enabled());
  EXPECT_FALSE(ButtonOn(s.attackButton));

  s.gm->DeclearallBools();
  EXPECT_TRUE(ButtonOn(s.fireButton));
  EXPECT_TRUE(ButtonOn(s.attackButton));
  EXPECT_FALSE(s.blocker->ActiveSelf());
  EXPECT_TRUE(s.animal->IsModeEnabled(1));
  EXPECT_TRUE(s.animal->IsModeEnabled(4));
  EXPECT_TRUE(s.animal->IsModeEnabled(3));
}

TEST_F(FireAndBiteTest, HealthRefillFillsThroughTheStatModifier) {
  PlayScene s;
  s.Load();
  // Damage has to land first, or the refill to 100 would pass without doing anything.
  ASSERT_TRUE(s.damage->ReceiveDamage(70));
  s.gm->HealthFullSystem();
  EXPECT_EQ(s.damage->Health().Value(), 100.0f);

  Destroy(s.player->GetComponent<StatModifier>());
  // The step lets the destroy finish before the refill is tried again; with no StatModifier left,
  // it must warn.
  s.world.Step(1.0 / 60);
  test::LogCapture log;
  s.gm->HealthFullSystem();
  EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(FireAndBiteTest, RewardedAdsPayTheManagerItsFireRefillHealthRefillAndSkin) {
  PlayScene s;
  s.Load();
  // Two breaths use up the ration, so the paid reward has a count and a video offer to clear.
  Breathe(s);
  Breathe(s);
  ASSERT_TRUE(s.gm->watchvideo);
  EXPECT_TRUE(rewards::PayFirst(RewardKind::FireLoad));
  EXPECT_EQ(s.gm->tempCount, 0);
  EXPECT_FALSE(s.gm->watchvideo);
  s.Run(0.6);  // the crocodile takes damage again after the breath

  // The health refill is paid in Quest (0) and Career (2) only.
  for (const int mode : {0, 2}) {
    Prefs::SetInt(keys::CurrentMode, mode);
    // Each mode takes fresh damage, since the refill paid in the previous round left health full.
    ASSERT_TRUE(s.damage->ReceiveDamage(50));
    EXPECT_TRUE(rewards::PayFirst(RewardKind::FullHealth)) << "mode " << mode;
    EXPECT_EQ(s.damage->Health().Value(), 100.0f) << "mode " << mode;
  }
  Prefs::SetInt(keys::CurrentMode, 1);
  {
    test::LogCapture log;
    EXPECT_FALSE(rewards::PayFirst(RewardKind::FullHealth)) << "no refill in Destruction";
  }
  // Which rewards are its own in each mode (1 is Destruction's manager).
  struct Own {
    int mode;
    RewardKind kind;
    bool pays;
  };
  for (const Own o : {Own{0, RewardKind::FireLoad, true}, Own{2, RewardKind::FireLoad, true},
                      Own{1, RewardKind::FireLoad, false}, Own{0, RewardKind::FullHealth, true},
                      Own{2, RewardKind::FullHealth, true}, Own{1, RewardKind::FullHealth, false},
                      Own{0, RewardKind::TemporarySkin, true},
                      Own{1, RewardKind::TemporarySkin, true},
                      Own{2, RewardKind::WatchAd100, false}}) {
    // The mode is changed under a scene that is already loaded, so PaysReward must read it at the
    // time of the call and not remember it from start-up.
    Prefs::SetInt(keys::CurrentMode, o.mode);
    EXPECT_EQ(s.gm->PaysReward(o.kind), o.pays)
        << "mode " << o.mode << " " << RewardKindName(o.kind);
  }

  // Gone from the scene, the manager is paid nothing.
  Prefs::SetInt(keys::CurrentMode, 0);
  s.gm->SetEnabled(false);
  test::LogCapture log;
  EXPECT_FALSE(rewards::PayFirst(RewardKind::FireLoad));
}

TEST_F(FireAndBiteTest, ZoomStepsTheFieldOfViewByItsStartingValue) {
  struct Case {
    float from;
    float to;
  };
  // The starting values fall into bands: those from 30 to 40 go to 50, 45 and 49 go to 30, and 55
  // and 60 go to 40. 25 and 70 lie outside the bands and stay put.
  const Case cases[] = {{30, 50}, {35, 50}, {40, 50}, {45, 30}, {49, 30},
                        {55, 40}, {60, 40}, {25, 25}, {70, 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.from));
    PlayScene s;
    s.world.Step(1.0 / 60);
    s.camera->lens.fieldOfView = c.from;
    s.gm->ZoomSystem();
    EXPECT_TRUE(s.camera->commonLens);
    // 1.2 s outlasts the 1.1 s sequence, so the view is read after the zoom has finished.
    s.Run(1.2);
    EXPECT_NEAR(s.camera->lens.fieldOfView, c.to, 0.1f);
    // The step ends with its 1.1 s sequence; the view then stays where it is.
    s.camera->lens.fieldOfView = 44;
    s.Run(0.5);
    EXPECT_EQ(s.camera->lens.fieldOfView, 44.0f);
  }
}

TEST_F(FireAndBiteTest, EatSoundPlaysOnceAndStops) {
  PlayScene s;
  s.world.Step(1.0 / 60);
  AudioSource* source = s.gm->audioSource.Get();
  ASSERT_NE(source, nullptr);
  // Looping is switched on by hand so that the later check shows EatSoundStop clearing it as well
  // as stopping playback.
  source->loop = true;
  s.gm->EatSoundPlay();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->clip, nullptr);
  EXPECT_EQ(source->volume, 0.5f);
  s.gm->EatSoundStop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FALSE(source->loop);
  s.gm->EatSoundPlay();
  // The sound is started again first, so this stop is tested on a source that is playing.
  s.gm->SceneSoundStop();
  EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace dc

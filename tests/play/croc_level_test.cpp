// The crocodile's level in play: points, the bar with its saves, and level-ups.
#include <gtest/gtest.h>

#include <vector>

#include "core/Keys.h"
#include "play/GameManager.h"
#include "play/game_manager_fixture.h"

namespace dc {
namespace {

using test::PlayScene;

// The stored values are written before a test loads its PlayScene, because the manager takes its
// level, points and target from them. A test that needs another start overrides them ahead of
// Load.
class CrocLevelTest : public test::PlayTest {
 protected:
  void SetUp() override {
    test::PlayTest::SetUp();
    Prefs::SetInt(keys::CurrentMode, 0);
    Prefs::SetInt(keys::FirstTimeRun, 1);
    Prefs::SetInt(keys::SecondTimeRun, 1);
    Prefs::SetInt(keys::CrocLvlStore, 1);
    Prefs::SetInt(keys::CurrentLevlTxt, 0);
    Prefs::SetInt(keys::TargetLevlTxt, 300);
    Prefs::SetFloat(keys::FillBar, 0);
  }
  // Adds the points to the running total first, since CrocLevelCheck stores that total and decides
  // from it whether a level-up is due.
  static void Credit(PlayScene& s, int points) {
    s.gm->CurrentLevelProgress += points;
    s.gm->CrocLevelCheck();
  }
  static void ExpectStored(int level, int points, int target) {
    EXPECT_EQ(Prefs::GetInt(keys::CrocLvlStore), level);
    EXPECT_EQ(Prefs::GetInt(keys::CurrentLevlTxt), points);
    EXPECT_EQ(Prefs::GetInt(keys::TargetLevlTxt), target);
  }
};

TEST_F(CrocLevelTest, CareerCreditKeepsTheStoredLevel) {
  Prefs::SetInt(keys::CurrentMode, 2);
  Prefs::SetInt(keys::CrocLvlStore, 4);
  Prefs::SetInt(keys::CurrentLevlTxt, 100);
  Prefs::SetInt(keys::TargetLevlTxt, 2400);
  PlayScene s;
  s.Load();
  Credit(s, 50);  // a Career creature credited as Quest
  // 100 + 50 = 150 stays below 2400, so only the points may change; level 4 and its target must
  // survive the load and the credit.
  ExpectStored(4, 150, 2400);
}

TEST_F(CrocLevelTest, WhatIsSavedMidFillHoldsThePointsAndTheBarsGoal) {
  PlayScene s;
  s.Load();
  // What each save made durable: a game killed at any moment restarts from the last one.
  struct Saved {
    int points;
    float fill;
  };
  std::vector<Saved> saves;
  // The observer writes into a local vector by reference, so it has to be removed before the test
  // ends.
  Prefs::SetSaveObserver([&](std::size_t) {
    saves.push_back({Prefs::GetInt(keys::CurrentLevlTxt), Prefs::GetFloat(keys::FillBar)});
  });
  Credit(s, 200);
  s.Run(0.5);  // mid-fill
  ASSERT_FALSE(saves.empty());
  EXPECT_EQ(saves.back().points, 200);
  EXPECT_NEAR(saves.back().fill, 2.0f / 3.0f, 1e-5f) << "the bar's goal is saved with the points";
  EXPECT_LT(saves.size(), 3u) << "the filling bar is not saved every frame";
  s.Run(1.0);
  const float fill = s.gm->LvlProgressBar->FillAmount();
  EXPECT_EQ(saves.back().fill, fill) << "the fill is saved once it ends";
  EXPECT_LT(saves.size(), 5u);
  Prefs::SetSaveObserver({});
}

TEST_F(CrocLevelTest, LevelUpDoublesTargetAndStoresLevelPointsAndTarget) {
  PlayScene s;
  s.Load();
  ASSERT_EQ(s.gm->LvlProgressBar->FillAmount(), 0.0f);

  Credit(s, 200);
  ExpectStored(1, 200, 300);  // each credit is stored at once
  s.Run(1.05);
  const float fill = s.gm->LvlProgressBar->FillAmount();
  EXPECT_NEAR(fill, 2.0f / 3.0f, 0.02f);
  EXPECT_EQ(Prefs::GetFloat(keys::FillBar), fill);

  Credit(s, 150);
  // 200 + 150 = 350 is past the target of 300, yet the old level and target stay stored until the
  // delayed level-up runs.
  ExpectStored(1, 350, 300);
  s.Run(0.9);
  EXPECT_EQ(s.gm->CrocLvlStore, 1) << "the level-up waits 1 s";
  // 0.9 + 0.15 = 1.05 s brings the clock just past the 1 s wait.
  s.Run(0.15);
  EXPECT_EQ(s.gm->CrocLvlStore, 2);
  EXPECT_EQ(s.gm->CurrentLevelProgress, 0);
  // The target doubles from 300 to 600 and the points restart at 0; the 50 beyond the old target
  // are not carried over.
  EXPECT_EQ(s.gm->TargetLevelProgress, 600);
  ExpectStored(2, 0, 600);
  EXPECT_EQ(s.Str(s.gm->CrocLevlTxt), "2");
  EXPECT_EQ(s.Str(s.gm->CurrentLevelProgressTxt), "0");
  EXPECT_EQ(s.Str(s.gm->TargetLevelProgressTxt), "600");
  EXPECT_TRUE(s.awesome->ActiveSelf());
  EXPECT_TRUE(s.gm->LevelupParticle->IsPlaying());

  s.Run(1.0);
  EXPECT_LT(s.gm->LvlProgressBar->FillAmount(), 0.05f) << "the bar empties after a level-up";
  s.Run(1.05);  // 3 s after the credit
  EXPECT_EQ(s.Str(s.gm->CrocLevlNumberTxt), "2");
  EXPECT_FALSE(s.awesome->ActiveSelf());
  EXPECT_FALSE(s.gm->LevelupParticle->IsPlaying());
  EXPECT_FALSE(s.levelUpPanel->ActiveSelf());
  s.Run(1.0);  // 4 s after the credit
  EXPECT_TRUE(s.levelUpPanel->ActiveSelf());
}

TEST_F(CrocLevelTest, OneHugeCreditRaisesOneLevelAndDropsTheRest) {
  PlayScene s;
  s.Load();
  // 1000 points would pay for both the first target of 300 and the next of 600, but a single
  // credit still gives one level.
  Credit(s, 1000);
  s.Run(1.1);
  ExpectStored(2, 0, 600);
}

TEST_F(CrocLevelTest, MissingStoredTargetFallsBackToTheFirstTarget) {
  Prefs::SetInt(keys::TargetLevlTxt, 0);
  // The capture starts before Load, because the warning about the stored target is raised while
  // the scene starts.
  test::LogCapture log;
  PlayScene s;
  s.Load();
  EXPECT_EQ(s.gm->TargetLevelProgress, 300);
  EXPECT_EQ(log.Warnings().size(), 1u);
  Credit(s, 50);
  // Running past the 1 s level-up delay proves that no level-up was queued, not merely that it had
  // not happened yet.
  s.Run(1.1);
  EXPECT_EQ(s.gm->CrocLvlStore, 1) << "50 points do not make a level";
  ExpectStored(1, 50, 300);
}

}  // namespace
}  // namespace dc

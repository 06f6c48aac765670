// The real main menu: loading and screen timings, the level map, level choice and the unlock
// rewards, mode locks, settings, the back key and quit, and the per-mode cash totals.
#include <gtest/gtest.h>

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu_fixture.h"
#include "scenes/MenuArt.h"

namespace dc::test {
namespace {

using MenuFlow = MenuScene;

TEST_F(MenuFlow, LoadingTakesTwoPointSixSecondsThenTheMainScreenShows) {
  Open();
  // 2.55 s and then 0.1 s more bracket the 2.6 s mark from both sides, three frames each way, so a
  // change that comes too early fails as well as one that comes too late.
  Step(2.55);
  EXPECT_TRUE(Shown(menu->loadingPanel));
  EXPECT_FALSE(Shown(menu->menuPanel));
  Step(0.1);
  EXPECT_FALSE(Shown(menu->loadingPanel));
  EXPECT_TRUE(Shown(menu->menuPanel));
  EXPECT_TRUE(Shown(menu->_3dSceneMenuStore));
  EXPECT_FALSE(Shown(menu->_3dSceneSkinSltStore));
  EXPECT_EQ(Prefs::GetInt(keys::SkinPurchase(0)), 1);  // the starter skin is owned
}

TEST_F(MenuFlow, EachScreenMoveIsCoveredAndTakesItsTime) {
  Open();
  Loaded();
  // Main to skins: 3.6 s behind the loading panel.
  Tap("PlayBttn");
  // The same bracket as for loading: still covered at 3.55 s, open at 3.65 s.
  Step(3.55);
  EXPECT_TRUE(Shown(menu->loadingPanel));
  EXPECT_FALSE(Shown(menu->SkinSelectionPanel));
  Step(0.1);
  EXPECT_FALSE(Shown(menu->loadingPanel));
  EXPECT_TRUE(Shown(menu->SkinSelectionPanel));
  EXPECT_TRUE(Shown(menu->_3dSceneSkinSltStore));
  // Skins to modes: 3.6 s.
  Tap("SkinselctBttn");
  // Checked without a step in between, so the cover must come up with the tap itself and not a
  // frame later.
  EXPECT_TRUE(Shown(menu->loadingPanel));
  Step(3.55);
  EXPECT_FALSE(Shown(menu->ModeSelectionPanel));
  Step(0.1);
  EXPECT_TRUE(Shown(menu->ModeSelectionPanel));
  // Modes to the Career level list: 3.6 s.
  Tap("CareerMode");
  // The mode is stored at the tap, before the wait for the level list begins.
  EXPECT_EQ(Prefs::GetInt(keys::CurrentMode), 2);
  Step(3.55);
  EXPECT_FALSE(Shown(menu->levelSelectionPanel));
  Step(0.1);
  EXPECT_TRUE(Shown(menu->CareerLevelsGO));
  EXPECT_FALSE(Shown(menu->DestructionLevelsGO));
  EXPECT_FALSE(Shown(menu->loadingPanel));
  // A level: the play scene loads 3.5 s after the choice, covered all the way.
  Tap("Level0");
  // Taken before any stepping, so the difference from the recorded load time is the whole delay.
  // The 0.05 s tolerance is three frames.
  const double chosen = Now();
  EXPECT_TRUE(Shown(menu->loadingPanel));
  Step(3.7);
  ASSERT_EQ(loads_.size(), 1u);
  EXPECT_EQ(loads_[0].name, "CareerAndQuestMode");
  EXPECT_NEAR(loads_[0].at - chosen, 3.5, 0.05);
  EXPECT_EQ(Prefs::GetInt(keys::CareerLevelSelct), 0);
}

TEST_F(MenuFlow, QuestSkipsTheLevelListAndBackReturnsThroughTheScreens) {
  // A Destruction lock of 3 is what opens Quest mode; without it the QuestMode tap below would not
  // lead to play.
  Prefs::SetInt(keys::DestructionLevelLocked, 3);
  Open();
  Loaded();
  Tap("PlayBttn");
  Step(3.7);
  Tap("SkinselctBttn");
  Step(3.7);
  // Searches inside the mode panel, so a button of the same name on another screen cannot be
  // tapped by mistake.
  Tap("BackBttn", menu->ModeSelectionPanel.Get());
  Step(3.7);
  EXPECT_TRUE(Shown(menu->SkinSelectionPanel));
  EXPECT_TRUE(Shown(menu->_3dSceneSkinSltStore));
  Tap("SkinselctBttn");
  Step(3.7);
  Tap("QuestMode");
  Step(3.7);
  EXPECT_FALSE(Shown(menu->levelSelectionPanel));
  EXPECT_TRUE(Shown(menu->loadingPanel));  // covered until play loads
  // The two waits add up to 7.2 s, enough for the 3.6 s screen move followed by the 3.5 s launch
  // delay.
  Step(3.5);
  ASSERT_EQ(loads_.size(), 1u);
  EXPECT_EQ(loads_[0].name, "CareerAndQuestMode");
  EXPECT_EQ(Prefs::GetInt(keys::CurrentMode), 0);
}

// The three looks of a level button by lock value L: passed below L, designed at L, unlock by
// ad at L + 1, and the play-by-ad badge beyond.
struct MapCase {
  int lock;
};
class LevelMap : public MenuScene, public testing::WithParamInterface<MapCase> {};

TEST_P(LevelMap, ButtonsShowPassedCurrentUnlockAndPlayByAd) {
  const int L = GetParam().lock;
  Prefs::SetInt(keys::CareerLevelLocked, L);
  Open();
  Loaded();
  // One button per level of each ladder: a level added to a ladder lands on its map.
  ASSERT_EQ(menu->Careerlevels.size(), static_cast<size_t>(ladders::Career.count));
  ASSERT_EQ(menu->Destructionlevels.size(), static_cast<size_t>(ladders::Destruction.count));
  const menu_art::Art& art = menu_art::Shared();
  for (int i = 0; i < ladders::Career.count; ++i) {
    Object* b = menu->Careerlevels[static_cast<size_t>(i)].Get();
    ASSERT_NE(b, nullptr);
    const auto& sprite = b->GetComponent<Image>()->sprite;
    const bool mark = b->Child(0)->ActiveSelf(), badge = b->Child(1)->ActiveSelf();
    if (i < L) {
      EXPECT_EQ(sprite, art.levelPassed) << i;
      EXPECT_TRUE(mark) << i;
      EXPECT_FALSE(badge) << i;
    } else if (i == L) {
      EXPECT_EQ(sprite, art.levelCurrent) << i;
      EXPECT_FALSE(mark || badge) << i;
    } else if (i == L + 1) {
      EXPECT_EQ(sprite, art.levelAdUnlock) << i;
      EXPECT_FALSE(mark || badge) << i;
    } else {
      EXPECT_EQ(sprite, art.levelAdUnlock) << i;
      EXPECT_FALSE(mark) << i;
      EXPECT_TRUE(badge) << i;
      EXPECT_EQ(b->Child(1)->GetComponent<Image>()->sprite, art.adBadge) << i;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Locks, LevelMap, testing::Values(MapCase{0}, MapCase{6}, MapCase{14}));

TEST_F(MenuFlow, LevelChoicePlaysOffersTheNextByAdAndIgnoresFartherLevels) {
  Prefs::SetInt(keys::CareerLevelLocked, 4);
  Prefs::SetInt(keys::CurrentMode, 2);
  Open();
  Loaded();
  struct Case {
    int a;
    bool plays;
    int watchVideo;
  };
  // The cases share one menu, so their order matters. With the lock at 4, level 6 is too far and
  // leaves WatchVideo at 0, level 5 is next and sets it to 5, and level 4 plays and leaves that 5
  // in place.
  for (const Case c : {Case{6, false, 0}, Case{5, false, 5}, Case{4, true, 5}}) {
    // Forgets earlier loads, so each case is judged by its own.
    loads_.clear();
    menu->LevelSelected(c.a);
    Step(3.7);
    EXPECT_EQ(!loads_.empty(), c.plays) << c.a;
    EXPECT_EQ(menu->WatchVideo, c.watchVideo) << c.a;
  }
  EXPECT_EQ(Prefs::GetInt(keys::CareerLevelSelct), 4);
  // Playing the current level must not move the lock.
  EXPECT_EQ(Prefs::GetInt(keys::CareerLevelLocked), 4);
}

TEST_F(MenuFlow, TheUnlockRewardStoresLockAndLevelOnDiskAndLaunchesAfterThreeAndAHalfSeconds) {
  Prefs::SetInt(keys::CurrentMode, 2);
  Open();
  Loaded();
  menu->LevelSelected(1);  // the next locked level: a rewarded ad is offered
  ASSERT_EQ(menu->WatchVideo, 1);
  const double paid = Now();
  // Pays out the pending reward directly, so no ad has to run. The delay to the launch is counted
  // from this moment.
  ASSERT_TRUE(rewards::PayFirst(RewardKind::WatchVideoLvlUnlock));
  EXPECT_EQ(Prefs::GetInt(keys::CareerLevelLocked), 1);
  EXPECT_EQ(Prefs::GetInt(keys::CareerLevelSelct), 1);
  // Saved at once: a kill now keeps the unlock the player watched an ad for.
  EXPECT_EQ(store->SavedInt(keys::CareerLevelLocked), 1);
  Step(3.7);
  ASSERT_EQ(loads_.size(), 1u);
  EXPECT_EQ(loads_[0].name, "CareerAndQuestMode");
  EXPECT_NEAR(loads_[0].at - paid, 3.5, 0.05);
}

TEST_F(MenuFlow, PlayOnceByAdKeepsTheLockAndCenterPlayIgnoresTheNextLevelWhenBothLocksAgree) {
  Prefs::SetInt(keys::CurrentMode, 1);
  Prefs::SetInt(keys::CareerLevelLocked, 2);
  Prefs::SetInt(keys::DestructionLevelLocked, 2);
  Open();
  Loaded();
  // Level 3 is 2 + 1, the very step that LevelSelected answers with an unlock offer; here only the
  // farther level 6 gets an offer.
  menu->CenterLvlPlay(3);  // one above both locks: nothing
  EXPECT_EQ(menu->WatchVideoCentrLvl, 0);
  menu->CenterLvlPlay(6);
  EXPECT_EQ(menu->WatchVideoCentrLvl, 6);
  ASSERT_TRUE(rewards::PayFirst(RewardKind::CenterWatchVideoLvlplay));
  EXPECT_EQ(Prefs::GetInt(keys::DestructionLevelSelct), 6);
  EXPECT_EQ(Prefs::GetInt(keys::CenterLevelPlay), 1);
  // The ad buys a single play: level 6 is chosen and CenterLevelPlay is set, but the lock stays at
  // 2.
  EXPECT_EQ(Prefs::GetInt(keys::DestructionLevelLocked), 2);
  Step(3.7);
  ASSERT_EQ(loads_.size(), 1u);
  EXPECT_EQ(loads_[0].name, "DestructionMode");
}

// Destruction opens at a Career lock of 3, Quest at a Destruction lock of 3; the lock clip plays
// on the first visit only, later visits hide the lock at once.
struct LockCase {
  int career, destruction;
  bool destructionOpen, questOpen;
};
class ModeLocks : public MenuScene, public testing::WithParamInterface<LockCase> {};

TEST_P(ModeLocks, OpenByProgressAndPlayTheirClipOnce) {
  const LockCase c = GetParam();
  Prefs::SetInt(keys::CareerLevelLocked, c.career);
  Prefs::SetInt(keys::DestructionLevelLocked, c.destruction);
  Open();
  Loaded();
  // No time passes between the two visits, so a lock hidden on the second cannot be the work of a
  // clip that has finished; it must come from the key stored on the first.
  for (int visit = 0; visit < 2; ++visit) {
    menu->ModeUnlockChking();
    menu->UnlockAnima();
    for (const auto& [button, open, key] :
         {std::tuple{menu->DestructionMode, c.destructionOpen, keys::DestructionModeUnlock},
          std::tuple{menu->QuestMode, c.questOpen, keys::QuestModeUnlock}}) {
      Object* lock = button->Child(0);
      EXPECT_EQ(button->GetComponent<Button>()->interactable, open) << key;
      EXPECT_EQ(Prefs::GetInt(key), open ? 1 : 0) << key;
      if (visit == 0) {
        EXPECT_TRUE(lock->ActiveSelf()) << key;
        // The animator is enabled only for an open mode, so a closed mode's lock stays still.
        EXPECT_EQ(lock->GetComponent<Animator>()->Enabled(), open) << key;  // the clip plays
      } else {
        EXPECT_EQ(lock->ActiveSelf(), !open) << key;  // hidden at once
      }
    }
  }
}
// The last case opens Quest while Destruction stays closed, which shows that the two conditions do
// not depend on each other.
INSTANTIATE_TEST_SUITE_P(Progress, ModeLocks,
                         testing::Values(LockCase{2, 2, false, false}, LockCase{3, 2, true, false},
                                         LockCase{3, 3, true, true}, LockCase{2, 3, false, true}));

TEST_F(MenuFlow, SettingsAreAppliedAtLoadAndSavedWhenChosen) {
  Prefs::SetInt(keys::Music, 2);
  Open();
  Loaded();
  EXPECT_FALSE(Shown(menu->MusicOnTick));
  // The settings panel is still closed, so the tick's own flag is read; Shown would be false for
  // anything inside a closed panel.
  EXPECT_TRUE(menu->MusicOffTick->ActiveSelf());
  EXPECT_TRUE(menu->SoundOnTick->ActiveSelf());  // never chosen: the designed tick stays
  Tap("SettingsBttn");
  ASSERT_TRUE(Shown(menu->settingPanel));
  Tap("SOUNDOff");
  EXPECT_TRUE(Shown(menu->SoundOffTick));
  // Reads the last saved snapshot, so a value that was written but not saved would fail. As with
  // music, 2 stands for off.
  EXPECT_EQ(store->SavedInt(keys::Sound), 2);
  Tap("Sheet/Close", menu->settingPanel.Get());
  EXPECT_FALSE(Shown(menu->settingPanel));
}

TEST_F(MenuFlow, TheBackKeyOpensTheQuitPopupAndYesLoadsTheQuitScene) {
  Open();
  Loaded();
  world().GetSystem<InputSystem>().SetKey(KeyCode::Escape, true);
  Step(kFrame);
  // Released before the popup is used, so the key does not stay held through the steps that
  // follow.
  world().GetSystem<InputSystem>().SetKey(KeyCode::Escape, false);
  ASSERT_TRUE(Shown(menu->quitPanel));
  Tap("Sheet/No", menu->quitPanel.Get());
  EXPECT_FALSE(Shown(menu->quitPanel));
  // Opened by a direct call this time, because the No button has just closed it.
  menu->ShowQuitPanel();
  Tap("Sheet/Yes", menu->quitPanel.Get());
  Step(kFrame);
  ASSERT_EQ(loads_.size(), 1u);
  EXPECT_EQ(loads_[0].name, "QuitScene");
}

TEST_F(MenuFlow, TheBackKeyLeavesAMenuControllerAloneOutsideTheMenuScene) {
  // The same menu built under another scene name: the back key opens nothing there.
  World w;
  w.RegisterScene("Elsewhere", BuildMainMenu);
  ASSERT_TRUE(w.LoadSceneNow("Elsewhere"));
  auto* other = w.FindFirst<MenuMngerScpt>();
  // 200 frames are about 3.3 s, longer than the 2.6 s loading sequence, so the key is not ignored
  // merely because the menu is still loading.
  for (int i = 0; i < 200; ++i) w.Step(kFrame);
  w.GetSystem<InputSystem>().SetKey(KeyCode::Escape, true);
  w.Step(kFrame);
  EXPECT_FALSE(other->quitPanel->ActiveSelf());
}

TEST_F(MenuFlow, LoadingTheMenuTwiceKeepsOneMusicAndOneSoundManagerPlayingTheMenuMusic) {
  Open();
  Loaded();
  // Kept to compare identity later: after the reload the surviving manager must be this one, not a
  // fresh replacement.
  MusicManager* music = MusicManager::instance.Get();
  ASSERT_NE(music, nullptr);
  world().LoadScene(scene_names::MainMenu);
  // Long enough for the scene change and the second loading sequence.
  Step(3);
  EXPECT_EQ(world().FindAll<MusicManager>().size(), 1u);
  EXPECT_EQ(world().FindAll<SoundManager>().size(), 1u);
  EXPECT_EQ(MusicManager::instance.Get(), music);
  const AudioSource* source = music->GameObject().GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip, music->MainMenuSound);
  EXPECT_TRUE(source->loop);
}

TEST_F(MenuFlow, PerModeCashTotalsAreCreditedOnceAcrossMenuLoads) {
  Prefs::SetInt(keys::Questcash, 400);
  Prefs::SetInt(keys::Careercash, 50);
  Open();
  Loaded();
  // 400 from Quest and 50 from Career make 450.
  EXPECT_EQ(Prefs::GetInt(keys::cash), 450);
  EXPECT_EQ(Named("CashTxt")->GetComponent<Text>()->text, "450");
  // Builds a new World over the same stored values, as a restart would. The mode totals were
  // emptied when they were credited, so a second pass must not raise the cash to 900.
  Open();
  Loaded();
  EXPECT_EQ(Prefs::GetInt(keys::cash), 450);
  EXPECT_EQ(Prefs::GetInt(keys::Questcash), 0);
}

}  // namespace
}  // namespace dc::test

// The level-complete and level-failed screens, the splash, the quit scene and the audio
// managers, played through the real scenes with stand-ins for the scenes they lead to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "core/Keys.h"
#include "core/Rewards.h"
#include "core/Scenes.h"
#include "destruction/LoadingPercentage.h"
#include "destruction/LvlComp.h"
#include "destruction/LvlFail.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/FileStore.h"
#include "engine/services/Platform.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "menu/MenuMngerScpt.h"
#include "menu/SplashScript.h"
#include "scenes/GameScenes.h"
#include "scenes/MeterSweep.h"
#include "support/GameStateTest.h"

namespace dc {
namespace {

// One simulation step. Timings below are given in seconds and played as whole steps of this
// length.
constexpr double kFrame = 1.0 / 60;
// The values written to keys::CurrentMode. The quest case further down uses 0, which matches
// neither.
constexpr int kCareer = 2, kDestruction = 1;

// Gives each test a fresh world with the real game scenes, a mixer that can be queried, and a list
// of the scene names the world reports loading. A test writes the Prefs keys the play scene would
// have left, loads a result screen, steps the world so the screen acts on them, and then checks
// Prefs, analytics, sounds and the list. Manager instances, the quit request and the recorded
// analytics are shared beyond one world, so they have to be cleared by hand.
class ResultScreens : public test::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    ResetInstances();
    // A request left by an earlier test would make the quit scene's test pass without the scene
    // doing anything.
    Platform::ClearQuitRequest();
    world = std::make_unique<World>();
    // The fixture keeps its own reference to the mixer, so tests can ask what was started and what
    // can be heard.
    Audio::SetMixer(mixer);
    RegisterGameScenes(*world);
    // The scenes a result screen leads to are stand-ins: only the request is of interest.
    for (std::string_view s :
         {scene_names::MainMenu, scene_names::CareerAndQuestMode, scene_names::DestructionMode})
      world->RegisterScene(std::string(s), [](World&) {});
    world->SetSceneLoadObserver([this](const std::string& name) { loads.push_back(name); });
    // The last menu's controller, as a player who came through the menu leaves it.
    menu = world->CreateObject("Menu")->AddComponent<MenuMngerScpt>();
    // Eight entries. Entry 0 is the only open one, which is why the skin test counts purchases
    // over 1 to 7.
    menu->CrocChecklock.assign(8, MenuMngerScpt::CrocLockCheck{500, true});
    menu->CrocChecklock[0] = {0, false};
    MenuMngerScpt::instance.Set(menu);
  }
  void TearDown() override {
    world.reset();
    // Cleared once the world is gone, so the next test can't reach a component that this world
    // owned.
    ResetInstances();
    Platform::ClearQuitRequest();
    GameStateTest::TearDown();
  }
  static void ResetInstances() {
    MusicManager::instance.Reset();
    SoundManager::instance.Reset();
    MenuMngerScpt::instance.Reset();
  }

  // Loads a scene and forgets that load, so the list holds only what the scene itself asks for
  // afterwards. A failed ASSERT_TRUE leaves this helper only, and the calling test goes on.
  void Load(std::string_view scene) {
    loads.clear();
    ASSERT_TRUE(world->LoadSceneNow(scene));
    loads.clear();
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest step, so a quotient just under a whole number doesn't lose
    // a frame. 2.2 s gives 132 steps.
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) world->Step(kFrame);
  }
  template <class T>
  T* Find() {
    return world->FindFirst<T>();
  }
  Object* Named(std::string_view name) { return world->FindByName(name); }
  void Tap(std::string_view name) {
    Object* o = Named(name);
    ASSERT_NE(o, nullptr) << name;
    // The tap goes through the UI system at the object's centre, as a player's would, and the step
    // after it lets the world act on it.
    world->GetSystem<UiSystem>().TapCentre(*o);
    world->Step(kFrame);
  }
  // Returns matching values in the order they were recorded. Recordings pile up over a test, so a
  // test that loops over cases clears them before each one.
  std::vector<std::string> Events(std::string_view param) const {
    std::vector<std::string> out;
    for (const AnalyticsEvent& e : Analytics::RecordedEvents())
      if (e.paramName == param) out.push_back(e.paramValue);
    return out;
  }
  // A won level: the keys the play scene leaves, then the complete screen's first frame.
  LvlComp* Win(int mode, int selected, int locked) {
    // The keys must be in place before the load, because the screen pays, unlocks and reports by
    // them on starting. Any mode other than destruction writes the career keys, and the quest case
    // relies on that.
    Prefs::SetInt(keys::CurrentMode, mode);
    Prefs::SetInt(mode == kDestruction ? keys::DestructionLevelSelct : keys::CareerLevelSelct,
                  selected);
    Prefs::SetInt(mode == kDestruction ? keys::DestructionLevelLocked : keys::CareerLevelLocked,
                  locked);
    Load(scene_names::LvlCompScene);
    world->Step(kFrame);
    return Find<LvlComp>();
  }

  std::shared_ptr<HeadlessMixer> mixer = std::make_shared<HeadlessMixer>();
  std::unique_ptr<World> world;
  MenuMngerScpt* menu = nullptr;
  std::vector<std::string> loads;
};

// The unlock index moves only when the level won is the highest one open: career 3 with index 3
// gives 4, but 2 with index 5 leaves 5. It stops at 14 for career and 9 for destruction. Pay is
// the same for old and new levels. A destruction report puts 15 after the index, so level 3 is
// reported as Level315.
TEST_F(ResultScreens, AWonLevelPaysUnlocksFromTheHighestLevelOnlyAndReports) {
  struct Case {
    int mode, selected, locked;
    int lockedAfter, pay;
    const char* reported;
  };
  const Case cases[] = {
      {kCareer, 0, 0, 1, 1000, "Level0"},       {kCareer, 3, 3, 4, 1000, "Level3"},
      {kCareer, 2, 5, 5, 1000, "Level2"},      // an earlier level: no unlock
      {kCareer, 6, 5, 5, 1000, "Level6"},      // a locked level opened for one play
      {kCareer, 14, 14, 14, 1000, "Level14"},  // capped
      {kDestruction, 0, 0, 1, 500, "Level015"}, {kDestruction, 3, 3, 4, 500, "Level315"},
      {kDestruction, 1, 4, 4, 500, "Level115"}, {kDestruction, 9, 9, 9, 500, "Level915"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reported) + (c.mode == kCareer ? " career" : " destruction"));
    // A balance that isn't zero shows that the pay is added to it: 70 becomes 1070 after a career
    // win, while the screen's text shows the 1000 alone.
    Prefs::SetInt(keys::cash, 70);
    Analytics::ClearRecorded();
    LvlComp* comp = Win(c.mode, c.selected, c.locked);
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(
        Prefs::GetInt(c.mode == kCareer ? keys::CareerLevelLocked : keys::DestructionLevelLocked),
        c.lockedAfter);
    EXPECT_EQ(Prefs::GetInt(keys::cash), 70 + c.pay);
    EXPECT_EQ(comp->txt->text, std::to_string(c.pay));
    EXPECT_EQ(Events("LevelComplete"), std::vector<std::string>{c.reported});
    EXPECT_EQ(Named("CareerReward") != nullptr, c.mode == kCareer);
    EXPECT_EQ(Named("DestructionReward") != nullptr, c.mode == kDestruction);
  }
}

TEST_F(ResultScreens, TheCareerBonusPaysByTheMetersBandSharedBoundsGoingToTheLowerBand) {
  struct Case {
    float v;
    int bonus;
  };
  // Pay doesn't simply rise with the meter: going up it is 1000, 2000, 4000, 1000, then 2000. The
  // best band is in the middle, and a value outside 0 to 1 pays nothing.
  const Case bands[] = {{0, 1000},    {0.1f, 1000}, {0.2f, 2000}, {0.35f, 2000},
                        {0.5f, 4000}, {0.6f, 4000}, {0.7f, 1000}, {0.85f, 1000},
                        {0.9f, 2000}, {1.0f, 2000}, {-0.01f, 0},  {1.01f, 0}};
  for (const Case& c : bands) EXPECT_EQ(LvlComp::BonusForMeter(c.v), c.bonus) << c.v;

  // Through the screen: the meter is stopped at 0.6, the watched ad pays through the receiver.
  Prefs::SetInt(keys::cash, 0);
  LvlComp* comp = Win(kCareer, 0, 0);
  // With the sweep stopped, the meter stays at the 0.6 set next, which lies in the 4000 band.
  Find<MeterSweep>()->SetEnabled(false);
  comp->RewardSlider->SetValue(0.6f);
  ASSERT_TRUE(rewards::PayFirst(RewardKind::CareerLevlCompReward));
  EXPECT_EQ(Prefs::GetInt(keys::cash), 1000 + 4000);
  EXPECT_EQ(comp->txt->text, "5000");
  EXPECT_EQ(comp->MsgTxt->text, "YOU'VE EARNED 4000 CASH");
  // Once the bonus is paid its button is hidden, so it can't be claimed twice. The skin reward
  // below behaves differently: its button stays visible but dead.
  EXPECT_FALSE(comp->RewardedButtn->ActiveSelf());
  EXPECT_TRUE(comp->CongratsPanel->ActiveSelf());
}

// The stored progress and the drawn bar differ. The store gains 0.25 per win with no cap and
// reaches 1.25 on the fifth, while the bar stops at 1. The offer depends on the progress before
// the win is added: the fourth win fills the bar from 0.75 to 1 but offers nothing, and the fifth
// starts at 1 and does.
TEST_F(ResultScreens, TheSkinBarGrowsAQuarterPerWinAndTheFifthWinOffersTheSkin) {
  Prefs::SetFloat(keys::fillamountsave, 0.0f);
  const float stored[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.25f};
  for (int win = 0; win < 5; ++win) {
    SCOPED_TRACE("win " + std::to_string(win + 1));
    LvlComp* comp = Win(kDestruction, 0, 3);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::fillamountsave), stored[win]);
    auto* claim = comp->RewardedButtn->GetComponent<Button>();
    EXPECT_EQ(claim->interactable, win == 4) << "live only when the bar was full on entry";
    const float entry = std::min(win * 0.25f, 1.0f);
    // With the step already made in Win this is about 2.22 s, just short of the bar's move at 2.4
    // s. The next run reaches about 3.6 s, when the bar has settled.
    Run(2.2);
    EXPECT_FLOAT_EQ(comp->DestructionSkinSlider->FillAmount(), entry) << "still before 2.4 s";
    Run(1.4);
    EXPECT_NEAR(comp->DestructionSkinSlider->FillAmount(), std::min(entry + 0.25f, 1.0f), 0.01f);
  }
  // The skin reward: progress back to 0, one skin owned, the button dead but shown.
  LvlComp* comp = Find<LvlComp>();
  // A fixed seed makes the skin drawn the same on every run. The check counts owned skins, so it
  // doesn't matter which one comes up.
  Random::Seed(3);
  ASSERT_TRUE(rewards::PayFirst(RewardKind::DestructionSkinUnlockReward));
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::fillamountsave), 0.0f);
  int owned = 0;
  for (int i = 1; i < 8; ++i) owned += Prefs::GetInt(keys::SkinPurchase(i));
  EXPECT_EQ(owned, 1);
  EXPECT_EQ(comp->MsgTxt->text, "YOU'VE UNLOCKED A NEW CROCODILE.");
  EXPECT_TRUE(comp->RewardedButtn->ActiveSelf());
  EXPECT_FALSE(comp->RewardedButtn->GetComponent<Button>()->interactable);
  EXPECT_TRUE(comp->CongratsPanel->ActiveSelf());
}

TEST_F(ResultScreens, AScreenStartedWithoutTheMenuUnlocksTheSkinOrDoesNotOfferIt) {
  // No menu before it: the store alone says which skins are owned.
  MenuMngerScpt::instance.Reset();
  // Skin 3 is the only one left out, so the draw has a single possible result and needs no seed.
  for (int s : {1, 2, 4, 5, 6, 7}) Prefs::SetInt(keys::SkinPurchase(s), 1);
  Prefs::SetFloat(keys::fillamountsave, 1.0f);
  LvlComp* comp = Win(kDestruction, 0, 3);
  EXPECT_TRUE(comp->RewardedButtn->GetComponent<Button>()->interactable);
  ASSERT_TRUE(rewards::PayFirst(RewardKind::DestructionSkinUnlockReward));
  EXPECT_EQ(Prefs::GetInt(keys::SkinPurchase(3)), 1) << "the one locked skin is unlocked";
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::fillamountsave), 0.0f);

  // Every skin owned: the full bar offers nothing, and the progress is not spent.
  Prefs::SetFloat(keys::fillamountsave, 1.0f);
  comp = Win(kDestruction, 0, 3);
  EXPECT_FALSE(comp->RewardedButtn->GetComponent<Button>()->interactable);
  // Calls the handler directly, past the dead button, to show that the handler itself refuses. The
  // 1.25 below is the stored 1 plus this win's 0.25, still unspent.
  comp->DestructionGetReward();
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::fillamountsave), 1.25f);
  EXPECT_FALSE(comp->CongratsPanel->ActiveSelf());
}

// Next normally selects the level after the one just won, and wraps to 0 after the last (14 in
// career, 9 in destruction). With the one-play flag set it selects the unlock index instead: after
// playing 7 with index 4, it goes to 4. In quest mode it loads nothing and leaves the selection at
// 3.
TEST_F(ResultScreens, NextStartsTheFollowingLevelOrReturnsFromAOnePlayLevel) {
  struct Case {
    const char* what;
    int mode, center, selected, locked;
    int selectedAfter;
    std::string_view scene;  // empty: nothing loads
  };
  const Case cases[] = {
      {"career next", kCareer, 0, 3, 3, 4, scene_names::CareerAndQuestMode},
      {"career after the last", kCareer, 0, 14, 14, 0, scene_names::CareerAndQuestMode},
      {"destruction next", kDestruction, 0, 4, 6, 5, scene_names::DestructionMode},
      {"destruction after the last", kDestruction, 0, 9, 9, 0, scene_names::DestructionMode},
      {"career one-play", kCareer, 1, 7, 4, 4, scene_names::CareerAndQuestMode},
      {"destruction one-play", kDestruction, 1, 5, 2, 2, scene_names::DestructionMode},
      {"quest", 0, 0, 3, 3, 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::SetInt(keys::CenterLevelPlay, c.center);
    Win(c.mode, c.selected, c.locked);
    Tap("NextButton");
    const auto sel = c.mode == kDestruction ? keys::DestructionLevelSelct : keys::CareerLevelSelct;
    // A one-play level was locked: its win left the unlock index alone, Next goes back to it.
    EXPECT_EQ(Prefs::GetInt(sel), c.selectedAfter);
    // Next clears the one-play flag in every case, whereas Replay must keep it.
    EXPECT_EQ(Prefs::GetInt(keys::CenterLevelPlay), 0);
    if (c.scene.empty()) {
      EXPECT_TRUE(loads.empty());
    } else {
      EXPECT_EQ(loads, std::vector<std::string>{std::string(c.scene)});
    }
  }
}

TEST_F(ResultScreens, ReplayKeepsTheOnePlayFlagAndMenuLeavesForTheMenu) {
  Prefs::SetInt(keys::CenterLevelPlay, 1);
  Win(kCareer, 7, 4);
  // The time is stopped first to show that Replay sets it going again. Otherwise the level would
  // start frozen.
  world->SetTimeScale(0.0f);
  Tap("ReplayButton");
  EXPECT_EQ(loads, std::vector<std::string>{std::string(scene_names::CareerAndQuestMode)});
  EXPECT_EQ(Prefs::GetInt(keys::CenterLevelPlay), 1);
  EXPECT_EQ(Prefs::GetInt(keys::CareerLevelSelct), 7);
  EXPECT_FLOAT_EQ(world->GetTime().timeScale, 1.0f);

  Win(kDestruction, 2, 2);
  Tap("MenuButton");
  EXPECT_EQ(loads, std::vector<std::string>{std::string(scene_names::MainMenu)});
}

TEST_F(ResultScreens, TheCompleteJingleAndMusicFollowTheSetting) {
  // Never chosen is how a fresh install stores it, and means the music plays.
  for (int music :
       {keys::setting_values::Off, keys::setting_values::On, keys::setting_values::NeverChosen}) {
    SCOPED_TRACE(music);
    Prefs::SetInt(keys::Music, music);
    // Start counts add up over the test, so each setting has to begin from none.
    mixer->ClearEvents();
    Win(kCareer, 0, 0);
    // Only Off silences the screen. A value never chosen counts as on.
    const bool on = music != keys::setting_values::Off;
    EXPECT_EQ(mixer->IsAudible("jingle_complete"), on);
    Run(1.1);
    EXPECT_FALSE(mixer->IsAudible("jingle_complete"));
    EXPECT_EQ(mixer->StartCount("music_calm"), on ? 1 : 0)
        << "with music off the menu music is not started";
  }
}

TEST_F(ResultScreens, ALostLevelReportsItsIndexAndPlaysTheJingleOnlyWithMusicOn) {
  struct Case {
    int mode, music;
    bool jingle;
  };
  const Case cases[] = {{kDestruction, keys::setting_values::On, true},
                        {kCareer, keys::setting_values::Off, false},
                        {kCareer, keys::setting_values::NeverChosen, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " music " + std::to_string(c.music));
    Analytics::ClearRecorded();
    mixer->ClearEvents();
    Prefs::SetInt(keys::CurrentMode, c.mode);
    // Both modes select level 4, so one expected report serves every case. Unlike a win, a lost
    // destruction level is reported without the 15.
    Prefs::SetInt(keys::DestructionLevelSelct, 4);
    Prefs::SetInt(keys::CareerLevelSelct, 4);
    Prefs::SetInt(keys::Music, c.music);
    Load(scene_names::LvlFailScene);
    world->Step(kFrame);
    EXPECT_EQ(Events("LevelFailed"), std::vector<std::string>{"Level4"}) << "no suffix";
    EXPECT_EQ(mixer->StartCount("jingle_fail"), c.jingle ? 1 : 0);
    // Each menu toggle called clicks once; a value never chosen calls neither.
    EXPECT_EQ(mixer->StartCount("click"), c.music == keys::setting_values::NeverChosen ? 0 : 1);
    EXPECT_EQ(Prefs::GetInt(keys::Music), c.music) << "a fresh install's choice stays unmade";
    Run(1.3);
    EXPECT_FALSE(mixer->IsAudible("jingle_fail"));
    // Asks whether the music is playing, not whether it is heard, because one of the cases has the
    // music switched off.
    EXPECT_TRUE(mixer->IsPlaying("music_calm")) << "the ad sequence starts the menu music";
  }
  // The last case played was a career one, so Replay has to load the career scene.
  Tap("ReplayButton");
  EXPECT_EQ(loads, std::vector<std::string>{std::string(scene_names::CareerAndQuestMode)});
}

TEST_F(ResultScreens, LoadingScenesWithManagersAgainKeepsOneOfEachAndTheMusicGoesOn) {
  Load(scene_names::Splash);
  world->Step(kFrame);
  MusicManager::instance->playMenuMusic();
  world->Step(kFrame);
  // Remembered so the end of the test can show that the first manager survives and later ones give
  // way to it. If a later one took over, the music could break off or start again.
  MusicManager* first = MusicManager::instance.Get();
  for (std::string_view s : {scene_names::LvlFailScene, scene_names::LvlCompScene}) {
    Load(s);
    Run(0.1);
    EXPECT_EQ(world->FindAll<MusicManager>().size(), 1u) << s;
    EXPECT_EQ(world->FindAll<SoundManager>().size(), 1u) << s;
  }
  EXPECT_EQ(MusicManager::instance.Get(), first);
  // Music 0 (never chosen) leaves the music alone: the one voice started in the splash plays on.
  EXPECT_EQ(mixer->StartCount("music_calm"), 1);

  // A click while the effects are paused is not heard.
  SoundManager::instance->PauseSound();
  SoundManager::instance->soundBttn();
  world->Step(kFrame);
  // The click's voice does start. Pausing only keeps it from being heard, so the two checks
  // differ.
  EXPECT_TRUE(mixer->IsPlaying("click"));
  EXPECT_FALSE(mixer->IsAudible("click"));
}

TEST_F(ResultScreens, TheSplashOpensWithItsStingUnlessTheMusicWasTurnedOff) {
  for (int music :
       {keys::setting_values::NeverChosen, keys::setting_values::On, keys::setting_values::Off}) {
    SCOPED_TRACE(music);
    Prefs::SetInt(keys::Music, music);
    mixer->ClearEvents();
    Load(scene_names::Splash);
    world->Step(kFrame);
    world->Step(kFrame);
    EXPECT_EQ(mixer->IsAudible("sting"), music != keys::setting_values::Off);
    Run(3);
    EXPECT_FALSE(mixer->IsPlaying("sting")) << "a short sting, not a loop";
  }
  // The sting is music: the sound switch leaves it alone.
  Prefs::SetInt(keys::Music, keys::setting_values::NeverChosen);
  // This switch covers effects only, so the sting must still be heard with it on.
  Audio::SetEffectsMuted(true);
  mixer->ClearEvents();
  Load(scene_names::Splash);
  world->Step(kFrame);
  world->Step(kFrame);
  EXPECT_TRUE(mixer->IsAudible("sting"));
  // The mute isn't tied to this test's world, so it is lifted here to keep it out of later tests.
  Audio::SetEffectsMuted(false);
}

TEST_F(ResultScreens, TheQuitSceneEndsTheApplication) {
  Load(scene_names::QuitScene);
  world->Step(kFrame);
  EXPECT_TRUE(Platform::QuitRequested());
}

TEST_F(ResultScreens, ConsentIsAskedUntilAcceptedAndTheAcceptanceIsOnDiskAtOnce) {
  test::TempFolder folder;
  const auto path = folder.Path() / "prefs.dat";
  // Puts the settings in a real file, so the test can check what reaches the disk and not just
  // what is held in memory.
  Prefs::Use(std::make_shared<FileStore>(path));
  EXPECT_EQ(world->SceneNames().front(), scene_names::Splash) << "a plain start opens the splash";
  Load(scene_names::Splash);
  world->Step(kFrame);
  ASSERT_TRUE(Named("GDPRPopup"));
  // Accepting must both close the popup and write the file at once, since a killed game gets no
  // later chance to save.
  Tap("AcceptButton");
  EXPECT_EQ(Named("GDPRPopup"), nullptr);
  // A second store on the same file reads what a restart after a kill would read.
  EXPECT_EQ(std::get<std::int32_t>(FileStore(path).Values().at("GdprPopup")), 1);

  Load(scene_names::Splash);
  world->Step(kFrame);
  EXPECT_EQ(Named("GDPRPopup"), nullptr) << "accepted once: never shown again";
  Tap("TapToContinue");
  EXPECT_EQ(loads, std::vector<std::string>{std::string(scene_names::MainMenu)});
}

TEST_F(ResultScreens, TapToContinueWorksWithThePopupStillOpen) {
  Load(scene_names::Splash);
  world->Step(kFrame);
  ASSERT_TRUE(Named("GDPRPopup"));
  // Called directly, so the open popup can't get in the way of the tap.
  Find<SplashScript>()->TapToContinue();
  world->Step(kFrame);
  EXPECT_EQ(loads, std::vector<std::string>{std::string(scene_names::MainMenu)});
  // Going on without an answer isn't stored as consent, so the next splash asks again.
  EXPECT_EQ(Prefs::GetInt(keys::GdprPopup), 0);
}

// The percentage is cut, not rounded: 0.456 is 45.6 and shows 45%, and 0.999 shows 99%. So 100%
// appears only when the bar is really full.
TEST(LoadingPercentage, ShowsTheWholePercentTruncated) {
  struct Case {
    float fill;
    const char* shown;
  };
  for (const Case& c : {Case{0, "0%"}, Case{0.456f, "45%"}, Case{0.999f, "99%"}, Case{1, "100%"}})
    EXPECT_EQ(LoadingPercentage::PercentText(c.fill), c.shown) << c.fill;
}

}  // namespace
}  // namespace dc

// The whole loop through the real scenes, headless, with every move a tap routed by the
// interface: splash, consent, menu, skins, modes, the level map, a level the bot wins, the
// complete screen's pay and Next, a lost level's fail screen and Replay, and the Destruction mode
// opening after three won Career levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/runner/Autoplayer.h"
#include "app/runner/MenuPilot.h"
#include "core/Keys.h"
#include "core/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/services/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "menu/MenuMngerScpt.h"
#include "scenes/GameScenes.h"
#include "support/GameStateTest.h"

namespace dc::test {
namespace {

class FrontToBack : public GameStateTest {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    GameStateTest::SetUp();
    Random::Seed(11);
    MenuMngerScpt::instance.Reset();
    RegisterGameScenes(world);
    // A plain start begins at the first registered scene.
    ASSERT_TRUE(world.LoadSceneNow(world.SceneNames().front()));
  }
  void TearDown() override {
    MenuMngerScpt::instance.Reset();
    GameStateTest::TearDown();
  }

  std::string Scene() const { return world.ActiveSceneName(); }

  /// Steps frames with the pilot and (when given) the bot until `done` or `seconds` of game time.
  template <class Done>
  bool RunUntil(Done done, double seconds, Autoplayer* bot = nullptr) {
    const double end = world.GetTime().gameTime + seconds;
    while (world.GetTime().gameTime < end) {
      world.Step(kFrame);
      if (piloting) pilot.AfterFrame(world);
      if (bot) bot->AfterFrame();
      if (done()) return true;
    }
    return false;
  }
  bool ReachScene(std::string_view name, double seconds, Autoplayer* bot = nullptr) {
    return RunUntil([&] { return Scene() == name; }, seconds, bot);
  }
  /// Plays the Career level now loaded with the bot until the result scene opens.
  AutoplayReport Play() {
    Autoplayer bot;
    bot.Attach(world);
    RunUntil([&] { return bot.Finished(); }, 400, &bot);
    return bot.Report();
  }
  /// Taps the named button once a finger on its centre would reach it (nothing covers it).
  void TapWhenShown(std::string_view name, double within = 10) {
    ASSERT_TRUE(RunUntil(
        [&] {
          Object* o = world.FindByName(name);
          Button* b = o ? o->GetComponent<Button>() : nullptr;
          if (!b || !b->IsUsable()) return false;
          const Rect r = o->GetComponent<RectTransform>()->ScreenRect();
          const UiHit hit =
              world.GetSystem<UiSystem>().HitTest({r.x + r.width / 2, r.y + r.height / 2});
          return hit.kind == UiHit::Kind::Button && hit.button == b;
        },
        within))
        << name << " never showed in " << Scene();
    world.GetSystem<UiSystem>().TapCentre(*world.FindByName(name));
  }

  World world;
  MenuPilot pilot{0};
  bool piloting = true;
};

TEST_F(FrontToBack, FromTheSplashThroughAWonLevelToTheNextAndALostOneToItsReplay) {
  ASSERT_EQ(Scene(), scene_names::Splash);
  // Splash, consent, menu, skins, modes and the map: all the pilot's taps.
  ASSERT_TRUE(ReachScene(scene_names::CareerAndQuestMode, 60)) << "stuck in " << Scene();
  EXPECT_EQ(Prefs::GetInt(keys::GdprPopup), 1);
  EXPECT_EQ(Prefs::GetInt(keys::CurrentMode), 2);
  EXPECT_EQ(Prefs::GetInt(keys::CareerLevelSelct), 0);

  const int before = Prefs::GetInt(keys::cash);
  const AutoplayReport won = Play();
  ASSERT_EQ(won.outcome, AutoplayReport::Outcome::Won) << won.Line();
  EXPECT_EQ(won.level, 0);
  ASSERT_EQ(Scene(), scene_names::LvlCompScene);
  RunUntil([] { return false; }, 0.5);
  EXPECT_EQ(Prefs::GetInt(keys::cash), before + 1000);
  EXPECT_EQ(Prefs::GetInt(keys::CareerLevelLocked), 1);

  TapWhenShown("NextButton");
  ASSERT_TRUE(ReachScene(scene_names::CareerAndQuestMode, 5));
  EXPECT_EQ(Prefs::GetInt(keys::CareerLevelSelct), 1);

  // Level 1 left alone: its clock runs out and the fail screen offers Replay.
  ASSERT_TRUE(ReachScene(scene_names::LvlFailScene, 400)) << "stuck in " << Scene();
  TapWhenShown("ReplayButton");
  ASSERT_TRUE(ReachScene(scene_names::CareerAndQuestMode, 5));
  EXPECT_EQ(Prefs::GetInt(keys::CareerLevelSelct), 1);
}

TEST_F(FrontToBack, ThreeWonCareerLevelsOpenDestructionOnTheModeScreen) {
  ASSERT_TRUE(ReachScene(scene_names::CareerAndQuestMode, 60)) << "stuck in " << Scene();
  for (int level = 0; level < 3; ++level) {
    ASSERT_EQ(Prefs::GetInt(keys::CareerLevelSelct), level);
    // As a player would, a lost level is replayed until it is won.
    AutoplayReport r = Play();
    for (int retry = 0; retry < 4 && r.outcome == AutoplayReport::Outcome::Lost; ++retry) {
      TapWhenShown("ReplayButton");
      ASSERT_TRUE(ReachScene(scene_names::CareerAndQuestMode, 5));
      r = Play();
    }
    ASSERT_EQ(r.outcome, AutoplayReport::Outcome::Won) << r.Line();
    if (level == 2) piloting = false;  // back in the menu the test taps by itself
    TapWhenShown(level < 2 ? "NextButton" : "MenuButton");
    ASSERT_TRUE(ReachScene(level < 2 ? scene_names::CareerAndQuestMode : scene_names::MainMenu, 5));
  }
  EXPECT_EQ(Prefs::GetInt(keys::CareerLevelLocked), 3);
  // Back in the menu, to the mode screen by hand (the daily reward, still unclaimed, opens first).
  TapWhenShown("CloseBttn", 10);
  TapWhenShown("PlayBttn", 10);
  TapWhenShown("SkinselctBttn", 10);
  ASSERT_TRUE(RunUntil([&] { return world.FindByName("ModeSelectionPanel") != nullptr; }, 10));
  RunUntil([] { return false; }, 0.2);
  Object* destruction = world.FindByName("DestructionMode");
  ASSERT_NE(destruction, nullptr);
  EXPECT_TRUE(destruction->GetComponent<Button>()->interactable);
  EXPECT_TRUE(destruction->Child(0)->GetComponent<Animator>()->Enabled());  // the lock opens
  EXPECT_EQ(Prefs::GetInt(keys::DestructionModeUnlock), 1);
  TapWhenShown("DestructionMode");
  ASSERT_TRUE(RunUntil([&] { return world.FindByName("DestructionLevels") != nullptr; }, 10));
  EXPECT_EQ(Prefs::GetInt(keys::CurrentMode), 1);
}

}  // namespace
}  // namespace dc::test

// The level-complete screen's counting cash, coin sound, drawn coin, swinging needle and
// entrance, through the real scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "core/Keys.h"
#include "core/Rewards.h"
#include "core/Scenes.h"
#include "destruction/LvlComp.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menu/MenuMngerScpt.h"
#include "scenes/GameScenes.h"
#include "scenes/MeterSweep.h"
#include "scenes/ResultFlourish.h"
#include "support/GameStateTest.h"

namespace dc {
namespace {

constexpr double kFrame = 1.0 / 60;

// Steps the real result scene at a fixed sixty frames a second, so animation times are exact frame
// counts and do not depend on the machine.
class ResultFlourish : public test::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    // The manager instances are static and could still hold something from an earlier test.
    Reset();
    world = std::make_unique<World>();
    Audio::SetMixer(mixer);
    RegisterGameScenes(*world);
    // Registered after the game's own scenes so that these names lead to empty ones, and leaving
    // the result screen does not build a whole menu or level.
    for (std::string_view s :
         {scene_names::MainMenu, scene_names::CareerAndQuestMode, scene_names::DestructionMode})
      world->RegisterScene(std::string(s), [](World&) {});
    MenuMngerScpt::instance.Set(world->CreateObject("Menu")->AddComponent<MenuMngerScpt>());
  }
  void TearDown() override {
    // The world goes first, while the instances its objects may use are still set.
    world.reset();
    Reset();
    GameStateTest::TearDown();
  }
  static void Reset() {
    MusicManager::instance.Reset();
    SoundManager::instance.Reset();
    MenuMngerScpt::instance.Reset();
  }
  // The mode has to be stored before the load. The single frame starts the screen while the count
  // still reads 0 and the entrance is still under way.
  LvlComp* Win(int mode) {
    Prefs::SetInt(keys::CurrentMode, mode);
    EXPECT_TRUE(world->LoadSceneNow(scene_names::LvlCompScene));
    world->Step(kFrame);
    return world->FindFirst<LvlComp>();
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so 0.8 s gives 48 steps even if the division lands
    // just under 48.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world->Step(kFrame);
  }
  // The label `txt` holds the true total, and its child "Counting" shows the moving number.
  std::string Counting(const LvlComp& comp) {
    return comp.txt->GameObject().Find("Counting")->GetComponent<Text>()->text;
  }

  // Declared before the world, so it is destroyed after it.
  std::shared_ptr<HeadlessMixer> mixer = std::make_shared<HeadlessMixer>();
  std::unique_ptr<World> world;
};

TEST_F(ResultFlourish, TheCashCountsUpWithCoinsToTheTotalTheLabelKeepsAllAlong) {
  LvlComp* comp = Win(2);
  ASSERT_NE(comp, nullptr);
  EXPECT_EQ(comp->txt->text, "1000");
  EXPECT_EQ(Counting(*comp), "0");
  Run(0.8);
  const int midway = std::stoi(Counting(*comp));
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 1000);
  EXPECT_EQ(comp->txt->text, "1000") << "the true total never counts";
  Run(1.0);
  EXPECT_EQ(Counting(*comp), "1000");
  EXPECT_GE(mixer->StartCount("coin"), 5);

  // A paid bonus counts on from the shown total.
  world->FindFirst<MeterSweep>()->SetEnabled(false);
  // With the sweep switched off the needle stays at the middle, which fixes the bonus: the total
  // goes from 1000 to 5000.
  comp->RewardSlider->SetValue(0.5f);
  ASSERT_TRUE(rewards::PayFirst(RewardKind::CareerLevlCompReward));
  EXPECT_EQ(comp->txt->text, "5000");
  Run(0.3);
  // Staying strictly between the two totals rules out a jump straight to the new one.
  const int rising = std::stoi(Counting(*comp));
  EXPECT_GT(rising, 1000);
  EXPECT_LT(rising, 5000);
  Run(1.0);
  EXPECT_EQ(Counting(*comp), "5000");
}

TEST_F(ResultFlourish, TheCoinIsDrawnAndTheScreenPopsIn) {
  LvlComp* comp = Win(1);
  Object* box = comp->txt->GameObject().Parent();
  EXPECT_EQ(box->Find("Coin")->GetComponent<Image>()->icon, UiIcon::Coin);
  Object* title = box->Parent()->Find("Title");
  // Only one frame has run, so the pop-in must still be below full scale here. By 0.7 s it must
  // have ended at exactly 1.
  EXPECT_LT(title->LocalScale().x, 1.0f);
  EXPECT_LT(comp->DestructionReward->LocalScale().x, 1.0f);
  Run(0.7);
  EXPECT_FLOAT_EQ(title->LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(box->LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(comp->DestructionReward->LocalScale().x, 1.0f);
}

TEST_F(ResultFlourish, TheNeedleTrailsItsMotionAndSwingsThroughWhenItTurns) {
  LvlComp* comp = Win(2);
  auto* swing = world->FindFirst<NeedleSwing>();
  ASSERT_NE(swing, nullptr);
  world->FindFirst<MeterSweep>()->SetEnabled(false);
  // Rightward: the needle hung from its top trails to the left (negative lean).
  for (int i = 0; i < 30; ++i) {
    // The slider moves 1/60 a frame, reaching 29/60 after half a second, which is steady motion
    // for the needle to trail behind.
    comp->RewardSlider->SetValue(static_cast<float>(i) / 60);
    world->Step(kFrame);
  }
  EXPECT_LT(swing->Lean(), -0.05f);
  // Stopped: it swings through upright to the other side before it settles.
  float most = swing->Lean();
  // The maximum starts from the negative lean, so it passes 0.02 only if the needle really crosses
  // upright within half a second of stopping.
  for (int i = 0; i < 30; ++i) {
    world->Step(kFrame);
    most = std::max(most, swing->Lean());
  }
  EXPECT_GT(most, 0.02f);
  Run(2.0);
  EXPECT_NEAR(swing->Lean(), 0.0f, 0.01f);
}

}  // namespace
}  // namespace dc

// The scene's own helper components in the real scene: the player's controls, swimming in the
// lake, the health bar, the level's counter picture and swimmers floating on the lake.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/Creatures.h"
#include "engine/anim/Animator.h"
#include "engine/camera/OrbitFollowCamera.h"
#include "engine/creature/CreatureController.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene_play_fixture.h"
#include "scenes/CareerLevels.h"
#include "scenes/Crocodile.h"
#include "scenes/Terrain.h"
#include "scenes/WaterSense.h"

namespace dc {
namespace {

namespace cn = creature_names;
using SceneComponents = test::ScenePlay;

TEST_F(SceneComponents, KeysSteerAndPressTheButtonsLikeAFinger) {
  Load(2, 0);
  PlayLevel();
  Run(2.5);  // the objective panel has closed
  InputSystem& input = world().GetSystem<InputSystem>();
  auto* controller = Croc()->GetComponent<CreatureController>();

  // W moves along the camera's view, flattened: at the start the camera looks north (+z).
  const Vec3 start = Croc()->Position();
  input.SetKey(KeyCode::W, true);
  Run(1);
  input.SetKey(KeyCode::W, false);
  Run(0.1);
  const Vec3 moved = Croc()->Position() - start;
  EXPECT_GT(moved.z, 3.0f);
  EXPECT_LT(std::fabs(moved.x), 1.0f);

  // D turns the view and the crocodile with it, on the spot: it does not walk off sideways.
  const float view = gm->PlayerVCam->xAxisValue;
  const Vec3 stood = Croc()->Position();
  input.SetKey(KeyCode::D, true);
  Run(0.6);
  input.SetKey(KeyCode::D, false);
  Run(0.4);
  const float turned = gm->PlayerVCam->xAxisValue - view;
  EXPECT_NEAR(turned, 0.6f * 150, 4) << "the view turned right";
  const Vec3 stepped = Croc()->Position() - stood;
  EXPECT_LT(std::sqrt(stepped.x * stepped.x + stepped.z * stepped.z), 0.3f);
  float facing = Croc()->EulerAngles().y - gm->PlayerVCam->xAxisValue;
  while (facing > 180) facing -= 360;
  while (facing < -180) facing += 360;
  EXPECT_LT(std::fabs(facing), 5.0f) << "the crocodile faces along the view";

  // J bites through the bite button.
  input.SetKey(KeyCode::J, true);
  Run(1.0 / 60);
  input.SetKey(KeyCode::J, false);
  ASSERT_TRUE(RunUntil([&] { return controller->ActiveMode() == croc::kBiteMode; }, 0.2));
  ASSERT_TRUE(RunUntil([&] { return controller->ActiveMode() == 0; }, 1.5));

  // K held breathes fire until it is let go.
  input.SetKey(KeyCode::K, true);
  ASSERT_TRUE(RunUntil([&] { return controller->ActiveMode() == croc::kFireMode; }, 0.2));
  Run(0.5);
  EXPECT_EQ(controller->ActiveMode(), croc::kFireMode);
  input.SetKey(KeyCode::K, false);
  ASSERT_TRUE(RunUntil([&] { return controller->ActiveMode() == 0; }, 0.2));
  EXPECT_EQ(Prefs::GetInt(keys::fireCount), 1);

  // A finger dragged over the open view turns the follow camera; one on a button does not.
  const float yaw = gm->PlayerVCam->xAxisValue;
  input.TouchDown(3, {900, 420});
  Run(1.0 / 60);
  input.TouchMove(3, {1000, 420});
  Run(1.0 / 60);
  input.TouchUp(3, {1000, 420});
  Run(1.0 / 60);
  EXPECT_NEAR(gm->PlayerVCam->xAxisValue, yaw + 30, 0.5f);
  const Vec2 bite = CentreOf(gm->AttackBttn->GameObject());
  input.TouchDown(4, bite);
  Run(1.0 / 60);
  input.TouchMove(4, bite + Vec2{-60, 0});
  Run(1.0 / 60);
  input.TouchUp(4, bite + Vec2{-60, 0});
  Run(1.0 / 60);
  EXPECT_NEAR(gm->PlayerVCam->xAxisValue, yaw + 30, 0.5f) << "a press on the bite button";
  ASSERT_TRUE(RunUntil([&] { return controller->ActiveMode() == 0; }, 1.5));

  // C zooms, Escape pauses and resumes.
  const float fov = gm->PlayerVCam->lens.fieldOfView;
  input.SetKey(KeyCode::C, true);
  Run(1.0 / 60);
  input.SetKey(KeyCode::C, false);
  Run(1);
  EXPECT_NE(gm->PlayerVCam->lens.fieldOfView, fov);
  input.SetKey(KeyCode::Escape, true);
  Run(1.0 / 60);
  input.SetKey(KeyCode::Escape, false);
  Run(1.0 / 60);
  EXPECT_TRUE(gm->PausePanel->GameObject().ActiveSelf());
  EXPECT_EQ(world().GetTime().timeScale, 0);
  input.SetKey(KeyCode::Escape, true);
  Run(1.0 / 60);
  input.SetKey(KeyCode::Escape, false);
  Run(1.0 / 60);
  EXPECT_FALSE(gm->PausePanel->GameObject().ActiveSelf());
  EXPECT_EQ(world().GetTime().timeScale, 1);
}

TEST_F(SceneComponents, TheLakeMakesTheCrocodileSwimAtTheSurface) {
  Load(0);
  Run(3);
  auto* controller = Croc()->GetComponent<CreatureController>();
  EXPECT_FALSE(controller->InWater());
  Croc()->SetPosition({0, 0, -10});
  ASSERT_TRUE(RunUntil([&] { return controller->InWater(); }, 0.5));
  EXPECT_NEAR(Croc()->Position().y, terrain::kSwimHeight, 0.01f) << "its back shows";
  // In water it swims: the legs fold back along its flanks (the left front foot lies behind its
  // shoulder), where on land it stood on them.
  Run(0.6);
  auto* animator = Croc()->GetComponent<Animator>();
  const auto state = animator->GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(state.IsName("Float") || state.IsName("Swim"));
  Object* leg = Croc()->Find("Body")->Find("LegFL");
  ASSERT_NE(leg, nullptr);
  EXPECT_LT((leg->LocalRotation() * Vec3{-0.34f, -0.3f, 0.1f}).z, 0.0f);
  Croc()->SetPosition(terrain::OnGround(0, -60));
  ASSERT_TRUE(RunUntil([&] { return !controller->InWater(); }, 0.5));
  EXPECT_EQ(Croc()->GetComponent<WaterSense>()->VolumesInside(), 0);
}

// The bite reads on screen: the lower jaw swings open on its hinge, then snaps shut as the bite
// lands (0.3 s into the move).
TEST_F(SceneComponents, TheBiteOpensTheJawWideAndShutsItWhenTheBiteLands) {
  Load(2, 0);
  PlayLevel();
  Run(2.5);
  auto* controller = Croc()->GetComponent<CreatureController>();
  Object* jaw = Croc()->Find("Head")->Find("Jaw");
  ASSERT_NE(jaw, nullptr);
  auto opening = [&] {
    const Vec3 f = jaw->LocalRotation() * Vec3::Forward();
    return std::asin(std::clamp(-f.y, -1.0f, 1.0f)) * 180 / kPi;
  };
  ASSERT_TRUE(controller->TryActivateMode(croc::kBiteMode));
  float widest = 0, landing = 90;
  for (int frame = 1; frame <= 24; ++frame) {
    Run(1.0 / 60);
    const float t = static_cast<float>(frame) / 60;
    if (t < croc::kBiteLandsAt - 0.05f) widest = std::max(widest, opening());
    if (t >= croc::kBiteLandsAt - 0.02f) landing = std::min(landing, opening());
  }
  EXPECT_GT(widest, 30.0f) << "the mouth gapes before the bite";
  EXPECT_LT(landing, 5.0f) << "and is shut when it lands";
}

TEST_F(SceneComponents, HealthBarFollowsTheCrocodilesHealth) {
  Load(0);
  Run(3);
  auto* health = Croc()->GetComponent<DamageReceiver>();
  health->SetHealth(croc::kMaxHealth * 0.15f);
  Run(0.1);
  EXPECT_NEAR(gm->HealthSystem->Value(), 0.15f, 1e-4f);
  EXPECT_TRUE(gm->HealthSystem->GameObject().Child(1)->Child(0)->ActiveSelf())
      << "the low-health warning";
  gm->HealthFullSystem();  // the "FullHealth" reward
  Run(0.1);
  EXPECT_FLOAT_EQ(gm->HealthSystem->Value(), 1.0f);
}

TEST_F(SceneComponents, CounterAndClockShowTheLevelBeforePlay) {
  Load(2, 10);
  Run(2.5);
  Image* icon = gm->CareerModePanels->Child(0)->Find("Icon")->GetComponent<Image>();
  EXPECT_EQ(icon->sprite, kit::KindIcon(QuestEnemy::Gorilla));
  const int limit = static_cast<int>(career_levels::Level(10).timeLimit);
  char whole[32];
  std::snprintf(whole, sizeof whole, "%02d:%02d", limit / 60, limit % 60);
  EXPECT_EQ(gm->CurrentTimeTxt->text, whole) << "the whole limit until the clock runs";
}

TEST_F(SceneComponents, RivalCrocodileSwimsAtTheSurfaceAndWalksOnLand) {
  Load(2, 12);
  PlayLevel();
  Object& rival = *Level()->Enemy;
  auto* agent = rival.GetComponent<NavMeshAgent>();
  Run(0.2);
  EXPECT_GT(agent->baseOffset, 0.1f) << "lifted off the lake bed";
  EXPECT_NEAR(rival.Position().y, terrain::kWaterLevel - 0.4f, 0.05f);
  agent->Warp(terrain::OnGround(0, -60));
  Run(0.2);
  EXPECT_EQ(agent->baseOffset, 0.0f);
}

}  // namespace
}  // namespace dc

// Spray where the crocodile meets the water and the wake behind it while it swims.
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/creature/CreatureController.h"
#include "engine/scene/World.h"
#include "scenes/SplashFx.h"

namespace dc {
namespace {

// Adds up the live particles of the splash bursts, leaving out the wake, so that the test can
// follow both separately while it switches a bare crocodile in and out of water by hand.
int Spray(const SplashFx& fx) {
  int n = 0;
  for (const Ref<ParticleSystem>& b : fx.bursts) n += b->ParticleCount();
  return n;
}

TEST(SplashFx, SprayWhenTheCrocodileEntersOrLeavesWaterAndAWakeOnlyWhileItSwims) {
  World w;
  Object* croc = w.CreateObject("Croc");
  auto* move = croc->AddComponent<CreatureController>();
  SplashFx* fx = splash_fx::Add(*croc);
  // With no bursts the sum would be 0 and the dry checks would pass for nothing.
  ASSERT_FALSE(fx->bursts.empty());
  for (int i = 0; i < 10; ++i) w.Step(1 / 60.0);
  EXPECT_EQ(Spray(*fx), 0) << "standing on land";

  move->SetInWater(true);
  w.Step(1 / 60.0);
  EXPECT_GT(Spray(*fx), 10) << "a splash going in";
  move->SetMovement(Vec3{0, 0, 1});
  for (int i = 0; i < 60; ++i) w.Step(1 / 60.0);
  EXPECT_GT(fx->wake->ParticleCount(), 0) << "a wake while swimming";
  // Two seconds after entry the spray is gone although the crocodile still swims, so swimming
  // alone adds none.
  for (int i = 0; i < 60; ++i) w.Step(1 / 60.0);
  EXPECT_EQ(Spray(*fx), 0) << "the spray falls back";

  move->SetInWater(false);
  w.Step(1 / 60.0);
  EXPECT_GT(Spray(*fx), 10) << "a splash coming out";
  for (int i = 0; i < 90; ++i) w.Step(1 / 60.0);
  EXPECT_EQ(fx->wake->ParticleCount(), 0) << "no wake on land";
}

}  // namespace
}  // namespace dc

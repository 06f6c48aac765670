// The win's celebration: it fires once at the win, plays the fountain and the burst, poses the
// crocodile and lets it go again, and the caption springs in when shown.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "scenes/WinCelebration.h"
#include "support/GameStateTest.h"

namespace dc {
namespace {

constexpr float kFrame = 1.0f / 60;

// A local pitch in -180..180 degrees.
float Pitch(const Object* o) { return std::remainder(o->LocalEulerAngles().x, 360.0f); }

class WinCelebrationTest : public test::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    croc = world.CreateObject("Crocodile");
    Object* body = world.CreateObject("Body", croc);
    head = world.CreateObject("Head", croc);
    jaw = world.CreateObject("Jaw", head);
    (void)body;
    Object* f = world.CreateObject("Fountain");
    fountain = f->AddComponent<ParticleSystem>();
    fountain->playOnAwake = false;
    fountain->Stop();
    caption = world.CreateObject("Caption")->AddComponent<Text>();
    caption->GameObject().SetActive(false);
    c = AddWinCelebration(world, *croc, fountain, caption, [this] { return won; });
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Step(kFrame);
  }

  World world;
  Object *croc = nullptr, *head = nullptr, *jaw = nullptr;
  ParticleSystem* fountain = nullptr;
  Text* caption = nullptr;
  WinCelebration* c = nullptr;
  bool won = false;
};

TEST_F(WinCelebrationTest, FiresAtTheWinPosesTheCrocodileAndLetsItGo) {
  Run(0.5f);
  EXPECT_FALSE(c->Fired());
  EXPECT_FALSE(fountain->IsPlaying());
  won = true;
  world.Step(kFrame);
  EXPECT_TRUE(c->Fired());
  EXPECT_TRUE(fountain->IsPlaying());
  EXPECT_TRUE(c->burst->IsPlaying());
  Run(0.8f);
  EXPECT_FLOAT_EQ(c->PoseWeight(), 1.0f);
  EXPECT_LT(Pitch(head), -20.0f) << "the head is raised";
  EXPECT_GT(Pitch(jaw), 15.0f) << "the jaw is open";
  // Nothing animates the parts here, so a pose that piled up frame on frame would show.
  EXPECT_GT(Pitch(head), -29.0f);
  Run(1.2f);
  EXPECT_EQ(c->PoseWeight(), 0.0f);
  EXPECT_NEAR(Pitch(head), 0.0f, 0.01f) << "the crocodile is its own again";
  EXPECT_NEAR(Pitch(jaw), 0.0f, 0.01f);
}

TEST_F(WinCelebrationTest, TheCaptionSpringsInEachTimeItIsShown) {
  for (int shown = 0; shown < 2; ++shown) {
    caption->GameObject().SetActive(true);
    world.Step(kFrame);
    EXPECT_LT(caption->GameObject().LocalScale().x, 0.6f) << shown;
    Run(0.6f);
    EXPECT_FLOAT_EQ(caption->GameObject().LocalScale().x, 1.0f) << shown;
    caption->GameObject().SetActive(false);
  }
}

}  // namespace
}  // namespace dc

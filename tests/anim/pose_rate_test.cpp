// Fewer poses for models the camera cannot see, with their time, events and colliders untouched.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"

namespace dc {
namespace {

constexpr double kDt = 1.0 / 64;

struct Creature {
  Object* root;
  Object* jaw;
  int bites = 0;  // runs of the clip's event
};

// A camera at the origin looking along +Z, and creatures whose jaw moves 0..4 over a looping
// second, with an event at half a second.
class PoseRateTest : public ::testing::Test {
 protected:
  PoseRateTest() : width_(Screen::Width()), height_(Screen::Height()), turn_(Screen::Orientation()) {}
  void TearDown() override { Screen::Set(width_, height_, turn_); }
  void SetUp() override {
    Screen::Set(1280, 720, ScreenOrientation::LandscapeLeft);  // what the aspect is taken from
    Object* eye = world.CreateObject("Eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
  }

  Creature& Add(Vec3 where, bool colliderOnJaw = false) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "chew";
    clip->length = 1;
    clip->AddTrack("Jaw", AnimatedProperty::LocalPosition, {{0, {0, 0, 0}}, {1, {0, 0, 4}}});
    auto c = std::make_unique<Creature>();
    Creature* self = c.get();
    clip->AddEvent(0.5f, [self] { ++self->bites; });
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->states = {{"Chew", clip, true, 1}};
    ctrl->defaultState = "Chew";
    World::BuildScope build(world);
    c->root = world.CreateObject("Creature");
    c->root->SetPosition(where);
    c->jaw = world.CreateObject("Jaw", c->root);
    if (colliderOnJaw) c->jaw->AddComponent<BoxCollider>()->isTrigger = true;
    c->root->AddComponent<Animator>()->controller = ctrl;
    creatures.push_back(std::move(c));
    return *self;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kDt);
  }

  int width_, height_;
  ScreenOrientation turn_;
  World world;
  std::vector<std::unique_ptr<Creature>> creatures;
};

TEST_F(PoseRateTest, AnUnseenModelKeepsItsPoseButItsEventsFireWhenASeenOneDoes) {
  Creature& seen = Add({0, 0, 10});
  Creature& behind = Add({0, 0, -40});
  Creature& wide = Add({200, 0, 20});  // far outside the sides of the view
  Frames(16);                          // a quarter of the clip
  EXPECT_FLOAT_EQ(seen.jaw->LocalPosition().z, 1.0f);
  EXPECT_FLOAT_EQ(behind.jaw->LocalPosition().z, 0.0f);
  EXPECT_FLOAT_EQ(wide.jaw->LocalPosition().z, 0.0f);

  Frames(64 + 32);  // past two events
  EXPECT_EQ(seen.bites, 2);
  EXPECT_EQ(behind.bites, seen.bites);
  EXPECT_EQ(wide.bites, seen.bites);
  // The step of an event poses the model, so the event sees it as it stands at that moment.
  EXPECT_FLOAT_EQ(behind.jaw->LocalPosition().z, 2.0f);
}

TEST_F(PoseRateTest, PartsWithCollidersArePosedEveryFrameWhereverTheModelIs) {
  Creature& seen = Add({0, 0, 10});
  Creature& behind = Add({0, 0, -40}, true);
  Frames(16);
  EXPECT_FLOAT_EQ(behind.jaw->LocalPosition().z, seen.jaw->LocalPosition().z);
  Frames(5);
  EXPECT_FLOAT_EQ(behind.jaw->LocalPosition().z, seen.jaw->LocalPosition().z);
}

TEST_F(PoseRateTest, FarModelsArePosedEveryFewFramesAndEveryFrameWhenAsked) {
  Creature& far = Add({0, 0, 100});
  int writes = 0;
  float last = 0;  // the rest pose
  for (int i = 0; i < 16; ++i) {
    Frames(1);
    if (far.jaw->LocalPosition().z != last) ++writes;
    last = far.jaw->LocalPosition().z;
  }
  EXPECT_EQ(writes, 16 / AnimationSystem::PoseRate(100, true));

  world.GetSystem<AnimationSystem>().SetPoseEveryFrame(true);
  Frames(1);
  EXPECT_FLOAT_EQ(far.jaw->LocalPosition().z, 4.0f * 17 / 64);
}

TEST(PoseRate, ByDistanceAndView) {
  struct Case {
    float distance;
    bool inView;
    int rate;
  } cases[] = {{0, true, 1}, {29, true, 1}, {30, true, 2}, {59, true, 2},
               {60, true, 4}, {500, true, 4}, {5, false, 0}, {500, false, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(AnimationSystem::PoseRate(c.distance, c.inView), c.rate)
        << c.distance << (c.inView ? " in view" : " out of view");
}

}  // namespace
}  // namespace dc

/*
 * Drives the camera rig, the follow camera and the manager lookup through small Worlds built for
 * each case. Touch input is queued on the InputSystem and takes effect in the next World step, so
 * every drag case feeds touches first and steps afterwards. The follow camera is tested without
 * stepping, by calling its physics update directly. The lookup cases load a registered scene, run
 * one frame and then read what GeneralObject found.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/Scenes.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "play/CameraMovement.h"
#include "play/GameManager.h"
#include "play/GeneralObject.h"
#include "play/SmoothFollow.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The rig starts from a yaw and a position that are not zero, so a drag that overwrote either
// instead of adding to it would show up in the checks.
class CameraDrag : public ::testing::Test {
 protected:
  void SetUp() override {
    rig = world.CreateObject("CameraRig");
    rig->SetLocalEulerAngles({0, 10, 0});
    rig->SetPosition({3, 2, 1});
    rig->AddComponent<CameraMovement>();
    world.Step(kFrame);  // Start
  }
  InputSystem& Touches() { return world.GetSystem<InputSystem>(); }

  World world;
  Object* rig = nullptr;
};

TEST_F(CameraDrag, MovingFirstTouchTurnsAndSlidesTheRig) {
  // The touch gets a frame of its own before it moves; otherwise the next step would still see it
  // as newly begun, and a beginning touch does not turn the rig.
  Touches().TouchDown(1, {100, 300});
  world.Step(kFrame);
  Touches().TouchMove(1, {140, 310});
  world.Step(kFrame);
  auto* drag = rig->GetComponent<CameraMovement>();
  EXPECT_EQ(drag->fingerDelta, Vec2(40, 10));
  // Only the horizontal part of the drag turns the rig: yaw goes from 10 to 10 + 40 * 0.5 = 30
  // degrees. The 10 units of vertical travel reach fingerDelta but not the pitch.
  Vec3 e = rig->LocalEulerAngles();
  EXPECT_NEAR(e.x, 20, 1e-3) << "pitch is held at 20";
  EXPECT_NEAR(e.y, 10 + 40 * 0.5f, 1e-3);
  EXPECT_NEAR(e.z, 0, 1e-3);
  // The slide is scaled by frame time: 40 units over 1/60 s move the rig by about 0.667, from x =
  // 3 to about 2.333.
  EXPECT_NEAR(rig->Position().x, 3 - 40 * kFrame, 1e-4) << "slides against the drag on world x";
  EXPECT_NEAR(rig->Position().y, 2, 1e-6);
  EXPECT_NEAR(rig->Position().z, 1, 1e-6);
}

struct StillCase {
  const char* name;
  std::function<void(InputSystem&)> frame;  // fed before the frame that is checked
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const StillCase& c, std::ostream* os) { *os << c.name; }

// CameraDrag already derives from Test, so the parameter is mixed in through WithParamInterface
// rather than TestWithParam, which would bring in a second Test base.
class CameraDragStill : public CameraDrag, public ::testing::WithParamInterface<StillCase> {};

TEST_P(CameraDragStill, OnlyAMovingTouchTurnsTheRig) {
  Touches().TouchDown(1, {100, 300});
  // Skipping this frame for "Began" leaves the touch-down to be seen in the checked step. In the
  // other cases it is consumed here, so the checked step sees the later phase.
  if (std::string(GetParam().name) != "Began") world.Step(kFrame);
  Vec3 before = rig->LocalEulerAngles();
  Vec3 where = rig->Position();
  GetParam().frame(Touches());
  world.Step(kFrame);
  EXPECT_NEAR((rig->LocalEulerAngles() - before).Length(), 0, 1e-4);
  EXPECT_EQ(rig->Position(), where);
}

INSTANTIATE_TEST_SUITE_P(Phases, CameraDragStill,
                         ::testing::Values(StillCase{"Began", [](InputSystem&) {}},
                                           StillCase{"Stationary", [](InputSystem&) {}},
                                           StillCase{"Ended",
                                                     [](InputSystem& in) {
                                                       // The move and the lift fall within one frame, so
                                                       // the touch has travelled 60 units and still must
                                                       // not turn the rig, because it has ended by the time
                                                       // it is read.
                                                       in.TouchMove(1, {160, 300});
                                                       in.TouchUp(1, {160, 300});
                                                     }},
                                           StillCase{"Canceled",
                                                     [](InputSystem& in) { in.TouchCancel(1); }}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FollowCase {
  const char* name;
  float smoothSpeed;
  float shareCovered;  // of the way to target + offset, per physics step
};
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class FollowStep : public ::testing::TestWithParam<FollowCase> {};

TEST_P(FollowStep, CoversAFixedShareAndLooksAtTheTarget) {
  World world;
  Object* target = world.CreateObject("Crocodile");
  target->SetPosition({10, 0, 10});
  Object* cam = world.CreateObject("FollowCam");
  auto* follow = cam->AddComponent<SmoothFollow>();
  follow->target = target;
  follow->offset = {0, 5, -10};
  follow->smoothSpeed = GetParam().smoothSpeed;

  // Calling the update by hand gives exactly one physics step, however many the World would fit
  // into a frame.
  follow->FixedUpdate();
  // The goal is (10, 0, 10) + (0, 5, -10) = (10, 5, 0). The camera starts at the origin, so the
  // share covered is a plain multiple: 0.125 puts it at (1.25, 0.625, 0).
  Vec3 desired{10, 5, 0};
  Vec3 expected = desired * GetParam().shareCovered;
  EXPECT_NEAR((cam->Position() - expected).Length(), 0, 1e-4);
  Vec3 toTarget = (target->Position() - cam->Position()).Normalized();
  EXPECT_NEAR((cam->Forward() - toTarget).Length(), 0, 1e-4) << "turned toward the target";
}

// Speeds outside 0 to 1 act as the nearest end: 2 lands on the goal without overshooting, and -1
// does not back away from it.
INSTANTIATE_TEST_SUITE_P(SmoothFollow, FollowStep,
                         ::testing::Values(FollowCase{"Default", 0.125f, 0.125f},
                                           FollowCase{"AboveOneSnaps", 2.0f, 1.0f},
                                           FollowCase{"NegativeStaysStill", -1.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SmoothFollowTarget, MissingTargetIsLoggedOnceAndTheCameraStays) {
  World world;
  Object* cam = world.CreateObject("FollowCam");
  cam->SetPosition({1, 2, 3});
  auto* follow = cam->AddComponent<SmoothFollow>();
  test::LogCapture log;
  // Two updates with no target must produce one warning between them, so a missing target cannot
  // flood the log at the physics rate.
  follow->FixedUpdate();
  follow->FixedUpdate();
  EXPECT_EQ(log.Warnings().size(), 1u);
  EXPECT_EQ(cam->Position(), Vec3(1, 2, 3));
}

struct LookupCase {
  std::string_view scene;
  bool withManager;
  bool found;
};
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.scene; }

class ManagerLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ManagerLookup, FindsTheManagerOnlyInTheNamedScenes) {
  World world;
  world.RegisterScene(std::string(GetParam().scene), [&](World& w) {
    if (GetParam().withManager) {
      auto* gm = w.CreateObject("GameManager")->AddComponent<GameManager>();
      gm->SetEnabled(false);  // its own start-up is not under test
    }
    w.CreateObject("General")->AddComponent<GeneralObject>();
  });
  ASSERT_TRUE(world.LoadSceneNow(GetParam().scene));
  // GeneralObject's result is read only after a frame has run, which gives its start-up a chance
  // to look for the manager.
  world.Step(kFrame);
  GameManager* gm = world.FindFirst<GameManager>();
  ASSERT_TRUE(GeneralObject::instance);
  GeneralObject& general = *GeneralObject::instance.Get();
  EXPECT_EQ(general.GM.Get() != nullptr, GetParam().found);
  if (GetParam().found) {
    EXPECT_EQ(general.GM, gm);
    EXPECT_EQ(general.CurrentGamemnger, &gm->GameObject());
  } else {
    EXPECT_FALSE(general.CurrentGamemnger);
  }
  // The instance is shared by all the cases, so it is cleared while this World still exists and
  // the next case does not begin with a reference into a destroyed one.
  GeneralObject::instance.Reset();
}

// CareerAndQuestMode holds a manager and still expects none to be found, which shows that the
// scene's name decides and not just the manager's presence.
INSTANTIATE_TEST_SUITE_P(Scenes, ManagerLookup,
                         ::testing::Values(LookupCase{scene_names::CareerMode, true, true},
                                           LookupCase{scene_names::DestructionMode, true, true},
                                           LookupCase{scene_names::QuestMode, true, true},
                                           LookupCase{scene_names::CareerAndQuestMode, true, false},
                                           LookupCase{scene_names::DestructionMode, false, false}),
                         [](const auto& info) {
                           // DestructionMode is listed twice, and GoogleTest needs unique case
                           // names, so the suffix tells the two apart.
                           return std::string(info.param.scene) +
                                  (info.param.withManager ? "" : "WithoutManager");
                         });

}  // namespace
}  // namespace dc

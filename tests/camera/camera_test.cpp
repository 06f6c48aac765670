/*
 * Checks how a camera maps pixels to world space, and how a CameraBrain picks, cuts to and blends
 * between virtual cameras, including following, damped and orbiting ones. Each test builds its
 * objects in the fixture's World, changes priorities, targets or axes, and steps the world so that
 * the brain carries the result over to the rendered camera. Assertions then read that camera's
 * position, aim and field of view rather than the rig's alone. MakeBrain has to run before a test
 * reads cam, which is null until then. Screen size lives outside the fixture, so it is put back
 * after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/OrbitFollowCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/Screen.h"
#include "engine/scene/World.h"

namespace dc {
namespace {

// Compares each axis on its own with an absolute tolerance, so a failure names the axis that is
// off and the test still goes on.
void ExpectNear(Vec3 a, Vec3 b, float eps, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

class CameraTest : public ::testing::Test {
 protected:
  // Screen is static state shared by all tests in the process; without this the 800x600 case would
  // leak into whichever test runs next.
  void TearDown() override { Screen::Set(1280, 720, ScreenOrientation::LandscapeLeft); }

  Object* Make(const std::string& name, Vec3 pos, Vec3 euler = {}) {
    Object* o = world.CreateObject(name);
    o->SetPosition(pos);
    o->SetEulerAngles(euler);
    return o;
  }
  // The rendered camera with a brain that cuts unless told otherwise.
  CameraBrain* MakeBrain(float blend = 0) {
    Object* o = Make("Main Camera", {0, 0, 0});
    o->SetTag("MainCamera");
    cam = o->AddComponent<Camera>();
    CameraBrain* b = o->AddComponent<CameraBrain>();
    b->defaultBlend = blend;
    return b;
  }
  // Priority and lens are assigned while the build scope is still open, before any frame can pick
  // this camera.
  VirtualCamera* MakeVcam(const std::string& name, Vec3 pos, int priority, float fov = 60) {
    World::BuildScope build(world);
    VirtualCamera* v = Make(name, pos)->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->lens.fieldOfView = fov;
    return v;
  }
  // The default step is a 60 Hz frame; tests that count seconds pass 0.05, so that 20 frames make
  // one second.
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }

  World world;
  Camera* cam = nullptr;
};

TEST_F(CameraTest, ScreenPointsMapToTheViewAheadOfTheCamera) {
  struct Case {
    Vec3 pos, euler;
    int width, height;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, 1280, 720},
      {{3, 1, -2}, {0, 90, 0}, 1280, 720},
      {{0, 5, 0}, {30, -45, 0}, 800, 600},
  };
  for (const Case& c : cases) {
    Screen::Set(c.width, c.height, ScreenOrientation::LandscapeLeft);
    Object* o = Make("cam", c.pos, c.euler);
    Camera* camera = o->AddComponent<Camera>();
    const std::string what = "camera at euler y " + std::to_string(c.euler.y);
    const Vec3 fwd = o->Forward();
    // Whole pixels, as the kill cam takes them.
    const float cx = static_cast<float>(c.width / 2), cy = static_cast<float>(c.height / 2);

    // At depth 0 the whole view shrinks to the camera's own position, whatever the pixel.
    ExpectNear(camera->ScreenToWorldPoint({cx, cy, 0}), c.pos, 1e-4f, what + ", depth 0");
    ExpectNear(camera->ScreenToWorldPoint({cx, cy, 7}), c.pos + fwd * 7, 1e-4f, what);
    Ray ray = camera->ScreenPointToRay({cx, cy});
    ExpectNear(ray.direction, fwd, 1e-5f, what + ", ray");
    ExpectNear(ray.origin, c.pos + fwd * camera->nearClipPlane, 1e-4f, what + ", ray origin");
    // The ray starts on the near plane, not at the camera, so the near distance is taken off to
    // reach the point 7 units ahead of the camera.
    ExpectNear(ray.GetPoint(7 - camera->nearClipPlane), c.pos + fwd * 7, 1e-4f, what);

    // The top-left pixel lies up and to the left, on the frustum's edges.
    Vec3 corner = camera->ScreenToWorldPoint({0, 0, 5});
    Vec3 local = o->InverseTransformPoint(corner);
    // Half of the camera's 60 degree vertical field of view, which these cameras use without
    // setting it.
    const float tanHalf = std::tan(30 * kDeg2Rad);
    // Screen y grows downwards while local y grows upwards, so pixel row 0 has a positive local y.
    // At 1280x720 and depth 5 the corner is about (-5.13, 2.89, 5). The product is already a float
    // when it reaches the integer width and height, so the aspect ratio is not truncated.
    ExpectNear(local, {-5 * tanHalf * c.width / c.height, 5 * tanHalf, 5}, 1e-3f, what);
    ExpectNear(camera->WorldToScreenPoint(corner), {0, 0, 5}, 1e-2f, what + ", back to screen");
    // An off-centre pixel catches a swapped or mirrored axis that the centre would hide. Row 650
    // lies below the 800x600 screen, so the last case also shows that points outside the view are
    // not clamped.
    ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint({100, 650, 12})),
               {100, 650, 12}, 1e-2f, what + ", round trip");
  }
}

TEST_F(CameraTest, BrainShowsTheHighestPriorityLiveCamera) {
  CameraBrain* brain = MakeBrain();
  VirtualCamera* a = MakeVcam("A", {1, 0, 0}, 10, 40);
  VirtualCamera* b = MakeVcam("B", {2, 0, 0}, 30, 50);
  VirtualCamera* c = MakeVcam("C", {3, 0, 0}, 20, 70);
  VirtualCamera* d = nullptr;

  struct StepCase {
    const char* what;
    std::function<void()> act;
    // Points at the test's variable rather than at the camera, because d is still null when the
    // table is built and is filled in by its own step.
    VirtualCamera** expected;
  };
  VirtualCamera* none = nullptr;
  // The steps build on each other and must stay in this order. For example, disabling b later
  // falls back to c and not d: both have priority 20, but c was enabled last.
  const StepCase steps[] = {
      {"highest priority", [] {}, &b},
      {"live one deactivated", [&] { b->GameObject().SetActive(false); }, &c},
      {"tie goes to the newest",
       [&] {
         d = MakeVcam("D", {4, 0, 0}, 20);
       },
       &d},
      {"re-enabled counts as newest",
       [&] {
         c->GameObject().SetActive(false);
         c->GameObject().SetActive(true);
       },
       &c},
      {"higher priority back", [&] { b->GameObject().SetActive(true); }, &b},
      {"component disabled", [&] { b->SetEnabled(false); }, &c},
      {"priority raised at run time", [&] { a->priority = 99; }, &a},
  };
  for (const StepCase& s : steps) {
    s.act();
    Frames(1);
    // Fatal, since every later step starts from the state this one leaves behind.
    ASSERT_EQ(brain->ActiveVirtualCamera(), *s.expected) << s.what;
    EXPECT_TRUE((*s.expected)->IsLive()) << s.what;
    // With a blend time of 0 the view is already on the new camera in the frame of the switch, so
    // one step is enough.
    ExpectNear(cam->GameObject().Position(), (*s.expected)->GameObject().Position(), 1e-5f, s.what);
    EXPECT_FLOAT_EQ(cam->fieldOfView, (*s.expected)->lens.fieldOfView) << s.what;
  }
  EXPECT_FALSE(b->IsLive());

  // a was the live camera up to here, so its position is where the view has to stay.
  for (VirtualCamera* v : {a, b, c, d}) v->GameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), none);
  ExpectNear(cam->GameObject().Position(), a->GameObject().Position(), 1e-5f,
             "with no live camera the view stays");
}

TEST_F(CameraTest, BrainBlendsToTheNewCameraOverItsBlendTime) {
  CameraBrain* brain = MakeBrain(0.5f);
  MakeVcam("A", {0, 0, 0}, 10, 40);
  Frames(1);
  EXPECT_FALSE(brain->IsBlending()) << "the first camera cuts in";
  VirtualCamera* b = MakeVcam("B", {10, 0, 0}, 20, 80);

  // The frame that notices b only starts the blend; its 0.05 s do not count towards it.
  Frames(1, 0.05);  // the switch: still the old view
  EXPECT_TRUE(brain->IsBlending());
  // Five steps of 0.05 s are 0.25 of the 0.5 s. An ease that is symmetric passes through one half
  // there, giving x 5 between 0 and 10 and a field of view of 60 between 40 and 80.
  Frames(5, 0.05);  // half the blend; eased, so exactly halfway
  EXPECT_NEAR(cam->GameObject().Position().x, 5, 1e-3f);
  EXPECT_NEAR(cam->fieldOfView, 60, 1e-3f);
  // Five steps would end exactly on 0.5 s; the sixth keeps float rounding from deciding whether
  // the blend is over.
  Frames(6, 0.05);
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(cam->GameObject().Position(), b->GameObject().Position(), 1e-5f, "blend done");
  EXPECT_FLOAT_EQ(cam->fieldOfView, 80);
}

TEST_F(CameraTest, VirtualCameraFollowsAndLooksAtItsTargets) {
  struct Case {
    FollowBinding binding;
    float targetYaw;
    Vec3 expectedOffset;
  };
  // Both cases use the rig's default offset, 2 up and 6 back. World binding leaves it on the world
  // axes; heading binding turns it with the target, so at yaw 90, facing +X, "back" becomes -X.
  const Case cases[] = {
      {FollowBinding::World, 90, {0, 2, -6}},
      {FollowBinding::TargetHeading, 90, {-6, 2, 0}},
  };
  for (const Case& c : cases) {
    MakeBrain();
    Object* target = Make("target", {5, 0, 5}, {0, c.targetYaw, 0});
    VirtualCamera* v = MakeVcam("rig", {0, 0, 0}, 10);
    v->follow = target;
    v->lookAt = target;
    v->binding = c.binding;
    Frames(1);
    ExpectNear(v->GameObject().Position(), target->Position() + c.expectedOffset, 1e-4f, "placed");
    // The target sits at the reverse of the offset as seen from the rig, so that is the direction
    // to look in.
    ExpectNear(cam->GameObject().Forward(), (-c.expectedOffset).Normalized(), 1e-4f, "aimed");
    target->SetPosition({9, 0, 5});
    // No damping is set here, so a single frame closes the whole gap.
    Frames(1);
    ExpectNear(cam->GameObject().Position(), target->Position() + c.expectedOffset, 1e-4f,
               "keeps up");
    // Clears this case's brain, target and rig, so that the next case is not judged against
    // leftovers of the same priority.
    for (Object* o : world.Roots()) world.Destroy(o);
    Frames(1);
  }
}

TEST_F(CameraTest, DampedFollowClosesTheGapOverTime) {
  MakeBrain();
  Object* target = Make("target", {0, 0, 0});
  VirtualCamera* v = MakeVcam("rig", {0, 0, 0}, 10);
  v->follow = target;
  // With no offset the camera's x can be compared directly with the target's.
  v->followOffset = {0, 0, 0};
  v->damping = 1;
  Frames(1);
  target->SetPosition({10, 0, 0});
  // After 0.3 s the camera must have left 0 without having arrived. The wide bounds pin down
  // lagging, not one particular damping curve; 1.5 s later it has to be within 0.1 of the target.
  Frames(6, 0.05);
  const float x = cam->GameObject().Position().x;
  EXPECT_GT(x, 1);
  EXPECT_LT(x, 9);
  Frames(30, 0.05);
  EXPECT_NEAR(cam->GameObject().Position().x, 10, 0.1f);
}

TEST_F(CameraTest, OrbitCameraCirclesItsTargetAndSharesOneLensWhenAsked) {
  CameraBrain* brain = MakeBrain();
  Object* croc = Make("croc", {0, 0, 0});
  OrbitFollowCamera* orbit;
  {
    World::BuildScope build(world);
    orbit = Make("PlayerVCam", {0, 0, 0})->AddComponent<OrbitFollowCamera>();
    orbit->follow = croc;
    orbit->lookAt = croc;
    orbit->priority = 20;
    orbit->commonLens = false;
    // Differs from all three ring values, so the measured field of view tells which lens was used.
    orbit->lens.fieldOfView = 35;
    orbit->orbits[OrbitFollowCamera::kTop].fieldOfView = 40;
    orbit->orbits[OrbitFollowCamera::kMiddle].fieldOfView = 50;
    orbit->orbits[OrbitFollowCamera::kBottom].fieldOfView = 70;
  }
  // A lower-priority rival, so the orbit rig has to win the brain's choice like any other virtual
  // camera.
  MakeVcam("other", {0, 0, 0}, 10);

  struct Case {
    float x, y;
    bool common;
    Vec3 pos;
    float fov;
    float xAfter;
  };
  // y runs from the bottom ring at 0 through the middle at 0.5 to the top at 1. At 0.75 the result
  // is halfway between the upper two: height (2.5 + 4.5) / 2 = 3.5, radius (3 + 1.75) / 2 = 2.375,
  // lens (50 + 40) / 2 = 45.
  const Case cases[] = {
      {0, 0.5f, false, {0, 2.5f, -3}, 50, 0},         // behind, middle ring, middle rig's lens
      {180, 0.5f, false, {0, 2.5f, 3}, 50, 180},      // turned round
      {90, 0.5f, false, {-3, 2.5f, 0}, 50, 90},       // from the side, looking along +X
      {540, 1.0f, false, {0, 4.5f, 1.75f}, 40, 180},  // wraps; top ring
      {0, 0.75f, false, {0, 3.5f, -2.375f}, 45, 0},   // between middle and top
      {0, 0.75f, true, {0, 3.5f, -2.375f}, 35, 0},    // one lens for all rigs
      {0, 0.0f, true, {0, 0.4f, -1.3f}, 35, 0},
  };
  for (const Case& c : cases) {
    orbit->xAxisValue = c.x;
    orbit->yAxisValue = c.y;
    orbit->commonLens = c.common;
    Frames(1);
    const std::string what = "x " + std::to_string(c.x) + " y " + std::to_string(c.y);
    ASSERT_EQ(brain->ActiveVirtualCamera(), orbit) << "an orbit rig is a virtual camera";
    ExpectNear(cam->GameObject().Position(), c.pos, 1e-3f, what);
    ExpectNear(cam->GameObject().Forward(), (croc->Position() - c.pos).Normalized(), 1e-3f,
               what + ", aims at the target");
    EXPECT_NEAR(cam->fieldOfView, c.fov, 1e-3f) << what;
    // The rig writes the wrapped angle back into its own field: 540 reads 180 after the frame.
    EXPECT_NEAR(orbit->xAxisValue, c.xAfter, 1e-3f) << what;
  }

  // The zoom reads the lens, makes it common and moves it; the view follows.
  orbit->commonLens = true;
  // 35 from the set-up plus 10 gives the 45 expected below.
  orbit->lens.fieldOfView += 10;
  Frames(1);
  EXPECT_NEAR(cam->fieldOfView, 45, 1e-4f);
}

}  // namespace
}  // namespace dc

/*
 * Checks the slow-motion shot from firing to impact: launching the bullet, swapping cameras,
 * holding the time scale, setting the bullet's speed and ending on the creature. Tests step the
 * world once so its objects start, call Fire, and step again when they need the slow motion in
 * force. Most impacts are handed straight to the bullet through Hit, and one test lets physics
 * find the creature. The current bullet, the manager instances and the time scale are static state
 * shared between tests, so TearDown has to put them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "core/Tags.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "play/CutsceneManager.h"
#include "play/KillCamManager.h"
#include "play/RotateBullet.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

// One frame at 60 Hz, the same frame length that the bullet speeds are tuned for.
constexpr double kFrame = 1.0 / 60.0;

// The kill-cam set-up: the shooting camera, the play camera and scope, the bullet template, the
// cut-scene with its three virtual cameras, the end camera rig, and a hit-able creature whose
// "Animal" body sits under a root with its cry and a model child with its clip.
class KillCamFixture : public ::testing::Test {
 protected:
  // Wires the scene by hand so that everything a shot changes starts in the opposite state: play
  // camera and scope shown, cut-scene and its end camera hidden, the fall clip and the cry silent.
  void SetUp() override {
    World::BuildScope build(world);
    Object* shooterObject = world.CreateObject("NormalCamera");
    // The start of the shot follows from this place: a bullet fired along z begins at (0, 1, 1.5).
    shooterObject->SetPosition({0, 1, 0});
    shooter = shooterObject->AddComponent<Camera>();
    mainCamera = world.CreateObject("MainCamera");
    scope = world.CreateObject("Scope");
    endingCamera = world.CreateObject("EndingCamera");

    Object* bulletTemplate = world.CreateTemplate("Bullet");
    bulletTemplate->AddComponent<RotateBullet>();
    bulletTemplate->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    // Without gravity the bullet keeps a straight line, and its velocity is just what the speed
    // calls set.
    bulletTemplate->AddComponent<Rigidbody>()->useGravity = false;

    cutScene = world.CreateObject("KillCamCutScene");
    cutScene->SetActive(false);
    cut = cutScene->AddComponent<CutsceneManager>();
    cut->StartVcam = world.CreateObject("StartVcam", cutScene)->AddComponent<VirtualCamera>();
    cut->MidVcam = world.CreateObject("MidVcam", cutScene)->AddComponent<VirtualCamera>();
    Object* endVcam = world.CreateObject("EndVcam", cutScene);
    // Hidden until a hit, so its active flag tells whether the ending was reached.
    endVcam->SetActive(false);
    cut->EndVcam = endVcam->AddComponent<VirtualCamera>();

    killCam = world.CreateObject("KillCam")->AddComponent<KillCamManager>();
    killCam->NormalCamera = shooter;
    killCam->Bullets = bulletTemplate;
    killCam->CutScene = cutScene;
    killCam->Maincamera = mainCamera;
    killCam->EndingCamera = endingCamera;
    killCam->cutManager = cut;
    killCam->Scope = scope;

    Object* creature = world.CreateObject("Deer");
    cry = creature->AddComponent<AudioSource>();
    cry->clip = std::make_shared<AudioClip>("cry", 0, std::vector<float>(44100, 0.1f));
    // The animation sits on the root's first child and the body is the second. Creating the body
    // first would make it child 0, and a search of the first child would find no clip.
    Object* model = world.CreateObject("Model", creature);
    fall = model->AddComponent<Animation>();
    // Keeps the clip from playing by itself, so a playing animation proves that a hit started it.
    fall->playAutomatically = false;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Fall";
    clip->length = 1;
    fall->AddClip(clip);
    body = world.CreateObject("Body", creature);
    body->SetTag(std::string(tags::Animal));
    // The end camera's expected place is worked out from here: (5, 0, 40) plus an offset of (2, 3,
    // -12) gives (7, 3, 28).
    body->SetPosition({5, 0, 40});
    bodyCollider = body->AddComponent<BoxCollider>();
  }

  // These statics outlive the test's world. A reference or a halved time scale left behind would
  // reach the next test, and they are cleared here while the world still exists.
  void TearDown() override {
    KillCamManager::instance.Reset();
    KillCamManager::bullet = nullptr;
    SoundManager::instance.Reset();
    Time::SetTimeScale(1);
  }

  // The coroutine runs up to the launch at once, so the bullet can be read right after this call
  // without a step.
  void Fire() { killCam->StartCoroutine(killCam->bulletDelay()); }
  // Delivers a collision without moving anything, which keeps position and speed out of the hit
  // tests. The collider may be null. A bullet destroyed by the hit is checked after the next Step,
  // not straight after this call.
  void Hit(Object& bullet, Object& other, Collider* collider) {
    Collision c;
    c.gameObject = &other;
    c.collider = collider;
    bullet.SendCollisionEnter(c);
  }

  World world;
  Camera* shooter = nullptr;
  Object* mainCamera = nullptr;
  Object* scope = nullptr;
  Object* endingCamera = nullptr;
  Object* cutScene = nullptr;
  CutsceneManager* cut = nullptr;
  KillCamManager* killCam = nullptr;
  AudioSource* cry = nullptr;
  Animation* fall = nullptr;
  Object* body = nullptr;
  BoxCollider* bodyCollider = nullptr;
};

// Goes through one full kill cam. The time scale is set to 0.5 on the step after firing and set
// again on later steps, so a change made by other code lasts less than a frame. When the cut-scene
// flag is cleared, the next step restores the earlier scale of 1, and after that the manager
// leaves the scale alone.
TEST_F(KillCamFixture, ShotFromTheScreenCentreIsFollowedInSlowMotion) {
  world.Step(kFrame);
  Fire();
  Object* shot = KillCamManager::bullet.Get();
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(shot->GetComponent<RotateBullet>());
  EXPECT_NEAR((shot->Position() - Vec3(0, 1, 1.5f)).Length(), 0, 1e-4f)
      << "the screen centre at depth 0 is the camera itself, then 1.5 along world z";
  EXPECT_EQ(cut->Bullet, shot);
  EXPECT_TRUE(killCam->IsCutSceneOn);
  EXPECT_FALSE(mainCamera->ActiveSelf());
  EXPECT_FALSE(scope->ActiveSelf());
  EXPECT_TRUE(cutScene->ActiveSelf());
  EXPECT_EQ(cut->StartVcam->lookAt, shot);
  EXPECT_EQ(cut->MidVcam->lookAt, shot);
  EXPECT_EQ(cut->MidVcam->follow, shot);

  world.Step(kFrame);
  EXPECT_EQ(Time::TimeScale(), 0.5f);
  Time::SetTimeScale(1);
  world.Step(kFrame);
  EXPECT_EQ(Time::TimeScale(), 0.5f) << "the hold wins over other code while the kill cam runs";

  killCam->IsCutSceneOn = false;  // what the cut-scene's content does when it is over
  world.Step(kFrame);
  EXPECT_EQ(Time::TimeScale(), 1.0f) << "the pace of before the shot comes back";
  Time::SetTimeScale(0.8f);
  world.Step(kFrame);
  EXPECT_EQ(Time::TimeScale(), 0.8f) << "no hold once the kill cam is over";
}

// With a sound manager present the hit plays the creature's cry; without one the cry stays silent,
// but the rest of the ending must happen all the same.
struct HitCase {
  const char* name;
  bool soundManager;
  bool cryPlays;
};
// The test library finds this overload by its name and argument type and prints the case's name in
// failure messages instead of its raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class KillCamHit : public KillCamFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(KillCamHit, HitOnAnAnimalEndsOnTheCreature) {
  if (GetParam().soundManager)
    SoundManager::instance.Set(world.CreateObject("Sound")->AddComponent<SoundManager>());
  world.Step(kFrame);
  Fire();
  world.Step(kFrame);
  Object* shot = KillCamManager::bullet.Get();
  ASSERT_NE(shot, nullptr);

  Hit(*shot, *body, bodyCollider);
  EXPECT_TRUE(fall->IsPlaying()) << "the root has no clip, so its first child's plays";
  EXPECT_NEAR((endingCamera->Position() - Vec3(7, 3, 28)).Length(), 0, 1e-4f);
  // The camera looks at the tagged body that was hit, not at the root that holds the cry.
  EXPECT_EQ(cut->EndVcam->lookAt, body);
  EXPECT_TRUE(cut->EndVcam->GameObject().ActiveSelf());
  EXPECT_EQ(Time::TimeScale(), 0.5f);
  EXPECT_EQ(cry->IsPlaying(), GetParam().cryPlays);
  world.Step(kFrame);
  EXPECT_FALSE(KillCamManager::bullet) << "the bullet is gone after the hit";
}

// The last argument turns the case name into the test's name, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(KillCam, KillCamHit,
                         ::testing::Values(HitCase{"WithSoundManager", true, true},
                                           HitCase{"WithoutSoundManager", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pairs one of the manager's speed calls with its tuned speed. The call is a plain function
// pointer, so the lambdas that fill it cannot capture anything.
struct SpeedCase {
  const char* name;
  void (*call)(KillCamManager&);
  float speed;
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class BulletSpeed : public KillCamFixture, public ::testing::WithParamInterface<SpeedCase> {};

// The expected velocity is speed / 60 times the time scale. With the scale at 0.5, a speed of 300
// gives 2.5, 1000 gives about 8.33 and 3000 gives 25. The step after firing is needed, since it is
// what brings the scale down to 0.5.
TEST_P(BulletSpeed, TimelineSetsTheBulletsForwardSpeedOfOneTunedFrame) {
  // Turns the camera from z to x before the shot, so a bullet that ignored the camera's direction
  // would fail the last check.
  shooter->GameObject().SetEulerAngles({0, 90, 0});
  world.Step(kFrame);
  Fire();
  world.Step(kFrame);
  Object* shot = KillCamManager::bullet.Get();
  ASSERT_NE(shot, nullptr);
  GetParam().call(*killCam);
  // One 60 Hz frame's worth at the kill cam's slow motion, whatever this frame's length.
  Vec3 expected = shot->Forward() * GetParam().speed * (1.0f / 60) * Time::TimeScale();
  EXPECT_NEAR((shot->GetComponent<Rigidbody>()->velocity - expected).Length(), 0, 1e-3f);
  EXPECT_NEAR(shot->Forward().x, 1, 1e-4f) << "the bullet flies where the camera looks";
}

INSTANTIATE_TEST_SUITE_P(
    KillCam, BulletSpeed,
    ::testing::Values(SpeedCase{"Start", [](KillCamManager& k) { k.StartBlletSpeed(); }, 300},
                      SpeedCase{"Mid", [](KillCamManager& k) { k.MidBulletSpeed(); }, 1000},
                      SpeedCase{"Final", [](KillCamManager& k) { k.FinalBulletSpeed(); }, 3000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KillCamFixture, BulletInFlightHitsTheCreatureThroughPhysics) {
  // Puts the creature straight in the line of fire at the camera's height. With the 4-unit box set
  // on the next line its near face is at z = 8, which leaves 6.5 units from the bullet's start at
  // 1.5.
  body->SetPosition({0, 1, 10});
  bodyCollider->size = {4, 4, 4};
  world.Step(kFrame);
  Fire();
  bool hit = false;
  // The speed is set anew before every step, and the loop ends as soon as the bullet reference
  // becomes empty. The limit of 120 frames turns a miss into a failed check instead of an endless
  // loop.
  for (int i = 0; i < 120 && !hit; ++i) {
    killCam->FinalBulletSpeed();
    world.Step(kFrame);
    hit = !KillCamManager::bullet;
  }
  EXPECT_TRUE(hit) << "the bullet reaches the creature and is destroyed";
  EXPECT_TRUE(cut->EndVcam->GameObject().ActiveSelf());
  EXPECT_EQ(cut->EndVcam->lookAt, body);
}

// The rock has no Animal tag. The step after the hit matters, because a destroyed bullet would be
// gone by then.
TEST_F(KillCamFixture, BulletFliesOnThroughAnythingButAnAnimal) {
  world.Step(kFrame);
  Fire();
  world.Step(kFrame);
  Object* shot = KillCamManager::bullet.Get();
  ASSERT_NE(shot, nullptr);
  Object* rock = world.CreateObject("Rock");
  Hit(*shot, *rock, rock->AddComponent<BoxCollider>());
  world.Step(kFrame);
  EXPECT_EQ(KillCamManager::bullet.Get(), shot);
  EXPECT_FALSE(fall->IsPlaying());
  EXPECT_FALSE(cut->EndVcam->GameObject().ActiveSelf());
}

TEST_F(KillCamFixture, HitOnACreatureWithoutAClipIsLoggedAndStillEnds) {
  // A bare object with the right tag but no animation, no children and no sound. The hit logs the
  // missing clip, then still aims the end camera and removes the bullet.
  Object* lone = world.CreateObject("Lone");
  lone->SetTag(std::string(tags::Animal));
  world.Step(kFrame);
  Fire();
  world.Step(kFrame);
  test::LogCapture log;
  Hit(*KillCamManager::bullet.Get(), *lone, nullptr);
  EXPECT_TRUE(log.Contains("no clip"));
  EXPECT_EQ(cut->EndVcam->lookAt, lone);
  world.Step(kFrame);
  EXPECT_FALSE(KillCamManager::bullet);
}

// The missing camera is found before anything is switched, so the player keeps the normal view.
// The speed call with no bullet must do nothing, and the time scale stays at 1 because no kill cam
// is running.
TEST_F(KillCamFixture, ShotWithoutACameraKeepsThePlayCameraShown) {
  killCam->NormalCamera = nullptr;
  world.Step(kFrame);
  test::LogCapture log;
  Fire();
  EXPECT_TRUE(log.Contains("not fired"));
  EXPECT_FALSE(killCam->IsCutSceneOn);
  EXPECT_TRUE(mainCamera->ActiveSelf());
  EXPECT_TRUE(scope->ActiveSelf());
  killCam->StartBlletSpeed();  // nothing to speed up
  world.Step(kFrame);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace dc

/*
 * Runs the small visual scripts in worlds built in code and checks what they leave on their
 * objects. Most cases call a script's method directly and read the result, while the Rotater spin
 * cases step the world by hand, because their outcome depends on time. The skin cases share a
 * fixture that publishes a GameManager through its static instance and clears it again, so one
 * test's manager does not reach the next. There the zone writes textures into the manager's
 * materials, and the renderers show them because they hold those same materials.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "core/Anim.h"
#include "creatures/AnimaDisable.h"
#include "creatures/CheckScript.h"
#include "creatures/Rotater.h"
#include "creatures/materialChangerscpt.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/services/Random.h"
#include "play/GameManager.h"
#include "tests/support/TestSupport.h"

namespace dc {
namespace {

// Makes a texture of a single opaque pixel in red, green, blue, alpha order, so 200 gives the
// bytes 200, 0, 0, 255. The tests compare texture pointers, so the shade matters less than having
// a separate texture per call.
std::shared_ptr<Texture> Solid(uint8_t r, const char* name) {
  std::vector<uint8_t> px = {r, 0, 0, 255};
  return Texture::FromRGBA(1, 1, px, name);
}

// Rotation about the object's own vertical axis by `deg`, applied after its starting tilt.
Quat Spun(Quat start, float deg) { return (start * Quat::AngleAxis(deg, Vec3::Up())).Normalized(); }

TEST(Rotater, SpinsFortyDegreesPerGameSecondAboutItsOwnVerticalAxis) {
  // Several frame steps: the spin follows the physics steps, not the frame rate.
  for (double frame : {1.0 / 60.0, 1.0 / 25.0, 1.0 / 144.0}) {
    SCOPED_TRACE(frame);
    World world;
    Object* o = world.CreateObject("spinner");
    const Quat tilt = Quat::Euler(90, 0, 0);
    o->SetLocalRotation(tilt);
    o->AddComponent<Rotater>();
    world.Step(frame);  // Start runs; no spin before it
    const Quat before = o->LocalRotation();
    // The expected angle is worked out from fixedTime, not gameTime: the last frame can leave a
    // remainder that no physics step has used yet, and counting it would predict too much spin.
    const double fixedBefore = world.GetTime().fixedTime;
    while (world.GetTime().gameTime < 2.5) world.Step(frame);
    const float spun = static_cast<float>(world.GetTime().fixedTime - fixedBefore) * 40.0f;
    // About 2.5 s at 40 degrees per second is near 100 degrees, so this bound catches a run in
    // which too few physics steps happened for the comparison below to mean much.
    EXPECT_GT(spun, 90.0f);
    const Quat expected = Spun(before, spun);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped; a magnitude of 1 means the two match.
    EXPECT_NEAR(std::fabs(Dot(o->LocalRotation(), expected)), 1.0f, 1e-5f);
    // Turning about its own axis keeps that axis where the tilt put it.
    EXPECT_LT(Distance(o->LocalRotation() * Vec3::Up(), tilt * Vec3::Up()), 1e-4f);
  }
}

TEST(Rotater, StandsStillWhileTimeIsFrozen) {
  World world;
  Object* o = world.CreateObject("spinner");
  o->AddComponent<Rotater>();
  world.Step(1.0 / 60.0);
  // Frozen after one normal step, so Start has already run and standing still cannot be put down
  // to a script that had not begun.
  world.SetTimeScale(0);
  const Quat before = o->LocalRotation();
  for (int i = 0; i < 60; ++i) world.Step(1.0 / 60.0);
  EXPECT_EQ(o->LocalRotation(), before);
}

TEST(Rotater, DisableAnimaSwitchesOffItsOwnAnimator) {
  World world;
  Object* o = world.CreateObject("spinner");
  auto* animator = o->AddComponent<Animator>();
  auto* rotater = o->AddComponent<Rotater>();
  rotater->disableAnima();
  EXPECT_FALSE(animator->Enabled());
  // The component goes off but its object stays visible, unlike Animadisable in the AnimaDisable
  // test, which hides the object as well.
  EXPECT_TRUE(o->ActiveSelf());

  Object* bare = world.CreateObject("no animator");
  bare->AddComponent<Rotater>()->disableAnima();  // nothing to switch off, nothing breaks
}

TEST(CheckScript, PicksEveryIdleOneToThreeAndNothingElse) {
  World world;
  Object* model = world.CreateObject("model");
  auto* animator = model->AddComponent<Animator>();
  auto* check = model->AddComponent<CheckScript>();
  check->PlayerAnima = animator;
  // A fixed seed makes the 300 draws repeat from run to run. Comparing the whole set then checks
  // both ends: 1 and 3 must turn up, 0 and 4 must not.
  Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) {
    check->ChangeAnimation();
    seen.insert(animator->GetInteger(anim_names::IdleAnimation));
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));

  model->AddComponent<CheckScript>()->ChangeAnimation();  // no animator set: skipped
}

TEST(AnimaDisable, SwitchesOffTheAnimatorThenHidesTheObject) {
  World world;
  Object* o = world.CreateObject("effect");
  auto* animator = o->AddComponent<Animator>();
  auto* off = o->AddComponent<AnimaDisable>();
  off->Animadisable();
  EXPECT_FALSE(animator->Enabled());
  EXPECT_FALSE(o->ActiveSelf());
}

class MaterialChangerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::BuildScope build(world);
    Object* managerObject = world.CreateObject("GameManager");
    gm = managerObject->AddComponent<GameManager>();
    gm->SetEnabled(false);  // only its fields are used here
    gm->BodyMatt = std::make_shared<Material>("CrocBody");
    gm->EyeMatt = std::make_shared<Material>("CrocEye");
    GameManager::instance.Set(gm);
    zone = world.CreateObject("SkinZone")->AddComponent<materialChangerscpt>();
  }
  // The static instance outlives this fixture, so it is cleared here, before the world member and
  // the manager inside it are destroyed.
  void TearDown() override { GameManager::instance.Reset(); }

  World world;
  GameManager* gm = nullptr;
  materialChangerscpt* zone = nullptr;
};

// Body and tail are given the same material pointer, so one texture written to it reaches both.
// Giving a renderer its own copy of the material would leave that part in the old skin.
TEST_F(MaterialChangerTest, NewSkinShowsOnEveryPartSharingTheCrocodileMaterials) {
  auto body =
      world.CreateObject("body")->AddComponent<MeshRenderer>(PrimitiveShape::Box, gm->BodyMatt);
  auto tail =
      world.CreateObject("tail")->AddComponent<MeshRenderer>(PrimitiveShape::Capsule, gm->BodyMatt);
  auto eye =
      world.CreateObject("eye")->AddComponent<MeshRenderer>(PrimitiveShape::Sphere, gm->EyeMatt);
  zone->Bodytexture = Solid(200, "gold body");
  zone->Eyetexture = Solid(100, "gold eye");
  zone->MaterialChanged();
  EXPECT_EQ(body->SharedMaterial()->mainTexture, zone->Bodytexture);
  EXPECT_EQ(tail->SharedMaterial()->mainTexture, zone->Bodytexture);
  EXPECT_EQ(eye->SharedMaterial()->mainTexture, zone->Eyetexture);
}

TEST_F(MaterialChangerTest, ZoneWithoutATextureKeepsTheCurrentSkinAndSaysSo) {
  auto current = Solid(50, "current eye");
  gm->EyeMatt->mainTexture = current;
  // The eye texture is left unset on purpose: the body must still change, which shows that the two
  // halves of the skin are applied independently.
  zone->Bodytexture = Solid(200, "gold body");
  test::LogCapture log;
  zone->MaterialChanged();
  EXPECT_EQ(gm->BodyMatt->mainTexture, zone->Bodytexture);
  EXPECT_EQ(gm->EyeMatt->mainTexture, current);
  EXPECT_TRUE(log.Contains("no eye texture"));
}

TEST_F(MaterialChangerTest, WithoutAManagerNothingIsTouched) {
  play_host::Unregister(*gm);  // the scene has no play host
  zone->Bodytexture = Solid(200, "gold body");
  test::LogCapture log;
  zone->MaterialChanged();
  // The body material starts with no texture, so a null here means that the zone's texture was not
  // written.
  EXPECT_EQ(gm->BodyMatt->mainTexture, nullptr);
}

}  // namespace
}  // namespace dc

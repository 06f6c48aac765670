#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics/PhysicsFixture.h"

namespace dc {
namespace {

using test::AddBody;
using test::AddBox;
using test::EventLog;
using test::Frame;
using Kinds = std::vector<std::string>;

// Simulated time is n times 0.02 s, so 50 frames make one second.
void Frames(World& w, int n) {
  for (int i = 0; i < n; ++i) Frame(w);
}

TEST(Bodies, KinematicBodyPushingADynamicPropHitsOnceEachSide) {
  World world;
  // Centre -0.5 and height 1 put the top face at y = 0, so the unit prop centred at 0.5 starts
  // exactly resting on it.
  AddBox(world, "ground", {0, -0.5f, 0}, {20, 1, 20});
  Object* prop = AddBox(world, "prop", {0, 0.5f, 0})->GetObjectPtr();
  AddBody(prop, false);
  auto* propLog = prop->AddComponent<EventLog>();
  // The mover skims the ground: kinematic against static makes no contact and no event.
  Object* mover = AddBox(world, "mover", {-3, 0.45f, 0})->GetObjectPtr();
  AddBody(mover, true);
  auto* moverLog = mover->AddComponent<EventLog>();
  // Gives the prop time to report the ground before the mover arrives; the order of the expected
  // events depends on it.
  Frames(world, 10);

  // 0.05 units per 0.02 s step is 2.5 units a second. The facing sides start 2 units apart, so
  // they meet near step 40, and the last five steps push the prop about 0.25 along.
  for (int i = 1; i <= 45; ++i) {
    mover->SetPosition({-3 + 0.05f * i, 0.45f, 0});
    Frame(world);
  }
  // A second with the mover standing still: a contact that broke and began again would add a
  // second hit to the logs.
  Frames(world, 50);

  // The prop rests on the ground the whole time: its contact began once, with no flicker.
  EXPECT_EQ(propLog->Kinds(), (Kinds{"hit ground", "hit mover"}));
  EXPECT_EQ(moverLog->Kinds(), (Kinds{"hit prop"}));
  ASSERT_EQ(propLog->entries.size(), 2u);
  // The relative velocity is the other side's minus the listener's own, so the prop at rest reads
  // +2.5 and the mover reads the same meeting as -2.5.
  EXPECT_NEAR(propLog->entries[1].relativeVelocity.x, 2.5f, 0.1f) << "the mover's sweep";
  EXPECT_NEAR(moverLog->entries[0].relativeVelocity.x, -2.5f, 0.1f);
  EXPECT_GT(prop->Position().x, 0.1f) << "pushed along";
  EXPECT_NEAR(prop->Position().y, 0.5f, 0.05f) << "still on the ground";
}

// A kinematic body's velocity comes from how it moved in the last step: a platform that has
// stopped carries nothing, one still moving carries what lands on it, also when the crate only
// comes after the platform has moved for a while with no free body in the world.
TEST(Bodies, CrateLandingOnAKinematicPlatformMeetsItsVelocityOfThatStep) {
  struct Case {
    const char* name;
    int movingSteps;  // steps the platform moves at 1.5 units a second, then it stands
    int crateFrom;    // the frame the crate is made (0: there from the start)
    float relativeX;  // the platform's velocity the crate meets when it lands
  };
  for (const Case& c : {Case{"stands", 0, 0, 0.0f}, Case{"stopped before the landing", 10, 0, 0.0f},
                        Case{"moving at the landing", 1000, 0, 1.5f},
                        Case{"moving before and after the crate comes", 1000, 20, 1.5f},
                        Case{"stopped before the crate comes", 10, 20, 0.0f},
                        Case{"stops as the crate comes", 20, 20, 0.0f}}) {
    World world;
    Object* platform = AddBox(world, "platform", {0, 0, 0}, {6, 0.2f, 6})->GetObjectPtr();
    AddBody(platform, true);
    EventLog* log = nullptr;
    for (int i = 1; i <= 90; ++i) {
      if (i - 1 == c.crateFrom) {
        Object* crate = AddBox(world, "crate", {0, 3, 0}, {0.5f, 0.5f, 0.5f})->GetObjectPtr();
        AddBody(crate, false);
        log = crate->AddComponent<EventLog>();
      }
      if (i <= c.movingSteps) platform->SetPosition({0.03f * static_cast<float>(i), 0, 0});
      Frame(world);
    }
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(log->Kinds(), (Kinds{"hit platform"})) << c.name;
    EXPECT_NEAR(log->entries[0].relativeVelocity.x, c.relativeX, 0.05f) << c.name;
    EXPECT_GT(log->entries[0].relativeVelocity.y, 5.0f) << c.name << ": the crate's fall";
  }
}

TEST(Bodies, FastBulletHitsACreatureInsteadOfPassingThrough) {
  World world;
  Object* animal = AddBox(world, "animal", {0, 0, 0})->GetObjectPtr();
  AddBody(animal, true);
  auto* animalLog = animal->AddComponent<EventLog>();
  Object* bullet = AddBox(world, "bullet", {0, 0, -10}, {0.1f, 0.1f, 0.3f})->GetObjectPtr();
  Rigidbody* rb = AddBody(bullet, false, false);
  rb->mass = 0.05f;
  // From z = -10 the step ends would be -4 and 2, on either side of the animal's -0.5 to 0.5, so
  // checking overlap only at step ends would miss it.
  rb->velocity = {0, 0, 300};  // 6 units a step: the animal is 1 wide
  Frames(world, 10);
  EXPECT_EQ(animalLog->Kinds(), (Kinds{"hit bullet"}));
  EXPECT_LT(bullet->Position().z, 0.0f) << "stopped at the animal";
}

TEST(Bodies, GravityAndKinematicTogglesTakeEffectAtTheNextStep) {
  World world;
  // No collider is added, so nothing but gravity and the toggles can affect the motion.
  Object* o = world.CreateObject("bullet");
  o->SetPosition({0, 10, 0});
  Rigidbody* rb = AddBody(o, false, false);
  Frames(world, 25);
  EXPECT_FLOAT_EQ(o->Position().y, 10.0f) << "no gravity: stays";
  EXPECT_EQ(rb->velocity, Vec3{});

  rb->useGravity = true;
  Frames(world, 25);
  EXPECT_LT(o->Position().y, 9.0f) << "falls";
  // 25 steps are 0.5 s, which gives 9.81 * 0.5, about 4.9 units a second downwards.
  EXPECT_NEAR(rb->velocity.y, -9.81f * 0.5f, 0.05f);

  rb->isKinematic = true;
  // The height to hold is read after one step with the new setting, so the fall before the switch
  // does not count.
  Frames(world, 1);
  float held = o->Position().y;
  Frames(world, 10);
  EXPECT_EQ(o->Position().y, held) << "kinematic: follows its transform only";
  o->SetPosition({3, 5, 0});
  Frames(world, 2);
  EXPECT_EQ(o->Position(), (Vec3{3, 5, 0}));

  rb->isKinematic = false;
  // Starts the fall from rest, so the drop below 5 comes from gravity and not from leftover speed.
  rb->velocity = Vec3{};
  Frames(world, 10);
  EXPECT_LT(o->Position().y, 5.0f) << "dynamic again: falls";

  // Gravity is still on, so only the constraint can keep the height.
  rb->constraints = RigidbodyConstraints::FreezePositionY;
  rb->velocity = Vec3{};
  float frozen = o->Position().y;
  Frames(world, 10);
  EXPECT_NEAR(o->Position().y, frozen, 1e-4f) << "a frozen axis does not move";
}

TEST(Bodies, RelativeForceAndTorqueActInTheBodysOwnAxes) {
  World world;
  Object* chunk = world.CreateObject("chunk");
  chunk->SetRotation(Quat::Euler(0, 90, 0));  // own forward is world +X
  chunk->AddComponent<BoxCollider>();
  Rigidbody* rb = AddBody(chunk, false, false);
  rb->angularDrag = 0;
  Frame(world);

  rb->AddRelativeForce({0, 0, -200});
  rb->AddRelativeTorque({0, 0, -10});
  Frame(world);
  // Force over one step of 0.02 s on 1 kg: 4 units per second, backwards along own forward.
  EXPECT_NEAR(rb->velocity.x, -4.0f, 1e-3f);
  EXPECT_NEAR(rb->velocity.z, 0.0f, 1e-3f);
  // A unit cube of 1 kg has inertia 1/6, so torque 10 over 0.02 s gives about 1.2 radians a
  // second, negative like the torque.
  EXPECT_LT(rb->angularVelocity.x, -1.0f) << "spins about own forward, world X";
  EXPECT_NEAR(rb->angularVelocity.y, 0.0f, 1e-3f);
  EXPECT_NEAR(rb->angularVelocity.z, 0.0f, 1e-3f);

  Frame(world);
  EXPECT_NEAR(rb->velocity.x, -4.0f, 1e-3f) << "a force lasts one step";

  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  // The body was still moving at about 4 units a second when put to sleep, so an unchanged
  // position shows that sleep stops it.
  Vec3 at = chunk->Position();
  Frames(world, 5);
  EXPECT_EQ(chunk->Position(), at);
  rb->WakeUp();
  rb->velocity = {1, 0, 0};
  Frames(world, 5);
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_GT(chunk->Position().x, at.x);
}

TEST(Bodies, CopiesOfATemplateGetTheirOwnBodies) {
  World world;
  Object* tmpl = world.CreateTemplate("duck");
  AddBody(tmpl, true);
  tmpl->AddComponent<BoxCollider>();
  Object* a = world.Instantiate(*tmpl, {0, 0, 0}, Quat{});
  Object* b = world.Instantiate(*tmpl, {5, 0, 0}, Quat{});
  auto& physics = world.GetSystem<PhysicsWorld>();
  Frame(world);
  EXPECT_EQ(physics.BodyCount(), 2) << "the template is never live";
  world.Destroy(a);
  // The count is read after a step here too, so the removal has been taken up by then.
  Frame(world);
  EXPECT_EQ(physics.BodyCount(), 1);
  // The copy's collider must point at the copy's own body, not at the template's or the other
  // copy's.
  EXPECT_EQ(b->GetComponent<Collider>()->AttachedRigidbody(), b->GetComponent<Rigidbody>());
  EXPECT_EQ(Physics::OverlapSphere({5, 0, 0}, 0.1f).size(), 1u);
}

}  // namespace
}  // namespace dc

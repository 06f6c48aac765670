#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics/PhysicsFixture.h"
#include "support/TestSupport.h"

namespace dc {
namespace {

using test::AddBody;
using test::AddBox;
using test::Frame;
using test::Names;
using Strings = std::vector<std::string>;

// Colliders around the origin whose creation order differs from their distance and position
// order, with a few that must not be found.
void BuildBiteScene(World& w) {
  AddBox(w, "far", {9, 0, 0});
  AddBox(w, "gorilla", {2.5f, 0, 0});                          // nearest face at 2.0
  AddBox(w, "waypoint", {0, 0, 1}, {1, 1, 1}, true);           // a trigger volume
  Object* dog = AddBox(w, "dog", {-1, 0, 0})->GetObjectPtr();  // kinematic creature
  AddBody(dog, true);
  AddBox(w, "dogHead", {-1.8f, 0, 0}, {0.5f, 0.5f, 0.5f}, false, dog);  // hangs under the dog
  AddBox(w, "off", {0, 0, -1})->SetEnabled(false);
  AddBox(w, "asleep", {0, 1, 0})->GetObjectPtr()->SetActive(false);
  AddBox(w, "corner", {2.7f, 2.7f, 0});  // in the sphere's bounds, its corner 3.11 away
  Object* wolf = AddBox(w, "wolf", {0, -3.4f, 0})->GetObjectPtr();  // face at 2.9
  wolf->AddComponent<BoxCollider>()->center = {0, 0.2f, 0};         // a second box, at 2.7
  AddBox(w, "ring", {0, 0, 3.0f}, {1, 1, 1}, true);                 // face at 2.5
}

TEST(Queries, OverlapSphereListsTouchingCollidersInCreationOrder) {
  World first;
  BuildBiteScene(first);
  Frame(first);
  Strings expected{"gorilla", "waypoint", "dog", "dogHead", "wolf", "wolf", "ring"};
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 3)), expected);

  // The same scene in another world answers the same, and so does a second ask.
  {
    World second;
    BuildBiteScene(second);
    Frame(second);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 3)), expected);
    Frame(second);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 3)), expected);
  }

  // A collider moved since the last step is found where it is now; a destroy request drops one
  // at once; a copy made now comes last.
  Object* far = first.FindByName("far");
  far->SetPosition({0, 0, -2});
  first.Destroy(first.FindByName("gorilla"));
  Object* copy = first.Instantiate(*far, {0, 2, 0}, Quat{});
  copy->SetName("copy");
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 3)),
            (Strings{"far", "waypoint", "dog", "dogHead", "wolf", "wolf", "ring", "copy"}));
}

TEST(Queries, OverlapSphereTestsTheRotatedBoxNotItsBounds) {
  World world;
  // On the diagonal: upright, a corner is 2.83 away; turned 45 degrees, a face is 3.04 away
  // while the turned box's bounds still reach into the sphere's.
  Object* o = AddBox(world, "crate", {2.5f, 2.5f, 0})->GetObjectPtr();
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.9f).size(), 1u);
  o->SetRotation(Quat::Euler(0, 0, 45));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 2.9f).empty());
  // On the axis: upright, a face is 2.7 away; turned, a corner points in at 2.49.
  o->SetPosition({3.2f, 0, 0});
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.6f).size(), 1u);
  o->SetRotation(Quat{});
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 2.6f).empty());
}

TEST(Queries, RaycastFindsTheNearestSolidUnlessTriggersAreAsked) {
  World world;
  AddBox(world, "zone", {0, 0, -5}, {2, 2, 2}, true);
  AddBox(world, "near", {0, 0, 0});
  AddBox(world, "back", {0, 0, 5});
  AddBox(world, "around", {0, 0, -10}, {3, 3, 3});  // holds the ray's origin: not hit
  struct Row {
    float maxDistance;
    bool triggers;
    const char* hit;
    float distance;
  } rows[] = {{100, false, "near", 9.5f}, {100, true, "zone", 4}, {9, false, nullptr, 0}};
  for (const Row& r : rows) {
    RaycastHit hit;
    bool got = Physics::Raycast({0, 0, -10}, {0, 0, 2}, r.maxDistance, hit, r.triggers);
    ASSERT_EQ(got, r.hit != nullptr) << r.maxDistance << " " << r.triggers;
    if (!got) continue;
    EXPECT_EQ(hit.collider->GameObject().Name(), r.hit);
    EXPECT_NEAR(hit.distance, r.distance, 1e-4f);
    EXPECT_NEAR(hit.point.z, -10 + r.distance, 1e-4f);
    EXPECT_EQ(hit.normal, (Vec3{0, 0, -1}));
  }
}

TEST(Queries, BadInputGetsALogLineAndASafeResult) {
  World world;
  BoxCollider* box = AddBox(world, "box", {5, 0, 0});
  Frame(world);
  test::LogCapture log;
  RaycastHit hit;
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1).empty());
  EXPECT_TRUE(Physics::OverlapSphere({NAN, 0, 0}, 1).empty());
  EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 0}, 10, hit));
  EXPECT_EQ(hit.collider, nullptr);
  EXPECT_EQ(log.All().size(), 3u);

  // A lost object keeps its last place in the world rather than poisoning it.
  box->GameObject().SetPosition({NAN, 0, 0});
  box->size = {1, INFINITY, 1};
  Frame(world);
  Frame(world);
  EXPECT_EQ(log.All().size(), 5u) << "one line for the place, one for the size";
  EXPECT_EQ(Physics::OverlapSphere({5, 0, 0}, 0.1f).size(), 1u);
}

}  // namespace
}  // namespace dc
